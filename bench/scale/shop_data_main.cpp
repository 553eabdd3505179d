// Builds the scale database for the sizes of the environment (or finds it built) and prints where
// it is, how long the build took and how many rows each table holds.

#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "scale/ShopData.h"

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
                              "CONTASP", "PRED"}) {
        db::Statement st(tr, QStringLiteral("SELECT COUNT(*) FROM %1").arg(QString::fromLatin1(table)));
        st.openCursor();
        st.fetch();
        std::printf("  %-13s %9lld rows\n", table, st.value(0).toLongLong());
        st.closeCursor();
    }
    return 0;
}
