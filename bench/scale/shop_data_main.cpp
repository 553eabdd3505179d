// Builds the scale database for the sizes of the environment (or finds it built) and prints where
// it is, how long the build took and how many rows each table holds; then checks that its money
// agrees, that every counter stands beyond its table's keys, and says what does not.

#include "Figures.h"

#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "scale/ShopData.h"
#include "scale/ShopMoney.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const scale::ShopSizes sizes = scale::ShopSizes::fromEnvironment();
    double seconds = 0;
    const QString path = scale::shopDatabase(sizes, &seconds);
    std::printf("%s\n%s\n", sizes.describe().toUtf8().constData(), path.toUtf8().constData());
    if (seconds > 0)
        std::printf("built in %.1f s\n", seconds);
    std::printf("file size %.1f MB\n", static_cast<double>(QFileInfo(path).size()) / 1e6);
    db::ConnectOptions options;
    auto database = db::Database::attach(path, options);
    db::Transaction tr(*database);
    for (const char* table : {"CLIENTES", "MOVIMENTO", "MOVIMENTO1", "CHAPA", "CONTASR", "ENTRADA", "PRODUTOS",
                              "FUNCIONARIOS", "ARQUITETO", "FORNECEDORES", "CONTAS", "CAIXA", "LANCRE", "LANDEB",
                              "CONTASP", "PRED", "CHEQUES", "CENTROCUSTO", "PAGARCENTROCUSTO", "COMISSOES", "COMIARQ", "MOVIPRO",
                              "MOVIPRO1", "MOVENTREGA", "MOVENTREGA1", "TERCERIZADO", "COMICOLO"}) {
        db::Statement st(tr, QStringLiteral("SELECT COUNT(*) FROM %1").arg(QString::fromLatin1(table)));
        st.openCursor();
        st.fetch();
        std::printf("  %-13s %9lld rows\n", table, st.value(0).toLongLong());
        st.closeCursor();
    }
    tr.commit();
    const scale::ShopCheck check = scale::checkShopData(*database);
    for (const auto& [name, value] : check.figures)
        std::printf("  %-70s %15.2f\n", name.toUtf8().constData(), value);
    for (const QString& broken : check.broken)
        std::printf("BROKEN: %s\n", broken.toUtf8().constData());
    std::printf("%s\n", check.broken.isEmpty() ? "every invariant holds" : "invariants broken");
    benchfigures::figure("the shop's data: invariants broken", static_cast<double>(check.broken.size()), "", 0);
    return check.broken.isEmpty() ? 0 : 1;
}
