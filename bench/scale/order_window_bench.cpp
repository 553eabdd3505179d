// Opening the two order windows on the shop's ten years of data as the main window opens them
// (built by the window registry, shown, painted once), each beside the statements its opening
// runs taken alone through the statement wrapper. Prints the ratios and each opening's wall time,
// and that of each window's first opening in the process (target: every window opens in at most
// 0.3 s).

#include "Figures.h"

#include "order_printing/OrderPrintingWindows.h"
#include "orders_products/OrderWindows.h"
#include "orders_products/VendasVariables.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "scale/ShopData.h"
#include "scale/ShopSession.h"
#include "scale/Steps.h"
#include "shell/WindowRegistry.h"

#include <benchmark/benchmark.h>

#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>

#include <cstdio>
#include <map>
#include <memory>

namespace {

const scale::ShopSizes kSizes = scale::ShopSizes::fromEnvironment();

using scale::measure;
using scale::runStatement;

// A copy of the shop's data that syncs every commit to the disk, as the shop's own database does
// (the generated file does not, to be built quickly): a window that writes while it opens waits
// for the disk.
QString syncedCopy() {
    const QString dir = qEnvironmentVariableIsEmpty("TARVO_SCALE_DIR") ? QStringLiteral("/tmp/tarvo-scale")
                                                                         : qEnvironmentVariable("TARVO_SCALE_DIR");
    const QString path = scale::copyOfShopDatabase(kSizes, QDir(dir).filePath(QStringLiteral("order-window-copy.fdb")));
    if (QProcess::execute(QStringLiteral("gfix"), {QStringLiteral("-write"), QStringLiteral("sync"), path}) != 0)
        std::fprintf(stderr, "gfix could not make %s sync its writes\n", path.toUtf8().constData());
    return path;
}

struct Fixture : scale::ShopSession {
    Fixture() : ShopSession(syncedCopy()) {
        orders_products::registerWindows();
        order_printing::registerWindows();
    }
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

db::Database& database() { return fixture().dm->IBDatabase1(); }

// Wall time of each window's first opening in the process, which pays for what Qt and the
// window's classes set up once.
std::map<std::string, double> firstOpening;

// The window opened as the toolbar opens it, and closed again untimed; the first opening is timed
// apart.
void open(benchmark::State& state, const char* className, const std::string& name) {
    fixture();
    std::unique_ptr<QDialog> w;
    auto opening = [&] {
        w.reset(shell::createWindow(QString::fromLatin1(className), nullptr));
        w->show();
        QCoreApplication::processEvents();
    };
    auto closing = [&] {
        w->close();
        w.reset();
        orders_products::resetVendasVariables();
        QCoreApplication::processEvents();
    };
    QElapsedTimer clock;
    clock.start();
    opening();
    firstOpening[name] = static_cast<double>(clock.nsecsElapsed()) * 1e-9;
    closing();
    measure(state, name, opening, closing);
}

// What both windows read when they open: the parameters and texts, the sellers, architects and
// modalities of their lists, the payment forms, the latest dollar and euro.
const QStringList kOpeningSelects{
    QStringLiteral("SELECT FIRST 1 * FROM PARAM"),
    QStringLiteral("SELECT FIRST 1 COND_PGTO FROM TEXTOS"),
    QStringLiteral("SELECT CODIGO, NOME FROM FUNCIONARIOS WHERE SETOR = '1' ORDER BY NOME"),
    QStringLiteral("SELECT CODIGO, DESCRICAO FROM ARQUITETO ORDER BY DESCRICAO"),
    QStringLiteral("SELECT CODIGO, DESCRICAO FROM AMBIENTES ORDER BY DESCRICAO"),
    QStringLiteral("SELECT CODIGO, DESCRI FROM TABDESH WHERE PLCON = 'X' ORDER BY CODIGO"),
    QStringLiteral("SELECT CODIGO, DESCRI, PLCONC FROM TABDESH WHERE PLCON IS NULL ORDER BY CODIGO"),
    QStringLiteral("SELECT FIRST 1 VALOR FROM DOLAR ORDER BY DATA DESC, CODIGO DESC"),
    QStringLiteral("SELECT FIRST 1 VALOR FROM EURO ORDER BY DATA DESC, CODIGO DESC"),
};

// The statements alone, each prepared (a window opened prepares its own), run or read to its end,
// in one transaction.
void openBare(benchmark::State& state, const QStringList& statements, const std::string& name) {
    const QVariantMap user{{QStringLiteral("USUARIO"), 1}};
    measure(state, name + "_bare", [&] {
        db::Transaction tr(database());
        for (const QString& sql : statements) {
            db::Statement st(tr, sql);
            runStatement(st, st.paramNames().isEmpty() ? QVariantMap() : user, 1 << 30);
        }
        tr.commit();
    });
}

void BM_OpenProductOrders(benchmark::State& state) { open(state, "TF_Vendas", "products"); }
void BM_OpenProductOrdersBare(benchmark::State& state) {
    openBare(state, kOpeningSelects + QStringList{QStringLiteral("SELECT CODIGO, DESCRICAO, OP, UM, INDICE FROM SERVICO ORDER BY DESCRICAO")},
             "products");
}
void BM_OpenSlabOrders(benchmark::State& state) { open(state, "TF_Vendasd", "slabs"); }
void BM_OpenSlabOrdersBare(benchmark::State& state) {
    // The slab window opens idle: the user's work rows emptied and their lists read again.
    openBare(state,
             kOpeningSelects + QStringList{QStringLiteral("DELETE FROM X_MOVITEMP WHERE USUARIO = :USUARIO"),
                                           QStringLiteral("DELETE FROM X_PARCETEMP WHERE USUARIO = :USUARIO"),
                                           QStringLiteral("SELECT * FROM X_MOVITEMP WHERE USUARIO = :USUARIO "
                                                          "ORDER BY AMBIENTE, JUNTA, COD1"),
                                           QStringLiteral("SELECT * FROM X_PARCETEMP WHERE USUARIO = :USUARIO "
                                                          "ORDER BY PARCELA")},
             "slabs");
}

// The slab window first: its first opening is the process's first, as when a user starts the
// program and opens it.
BENCHMARK(BM_OpenSlabOrders)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_OpenSlabOrdersBare)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_OpenProductOrders)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_OpenProductOrdersBare)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv) {
    return scale::runWindowBenchmarks(
        argc, argv, [] { fixture(); },
        [] {
            const scale::Timings& t = scale::timings();
            t.printRatios(QStringLiteral("%1; opening each order window beside its statements alone (thread CPU time):")
                              .arg(kSizes.describe()),
                          {{"products", QStringLiteral("open the product order window")},
                           {"slabs", QStringLiteral("open the slab order window")}},
                          benchfigures::kNoGoal);
            for (const auto& [name, caption] : {std::pair{"slabs", "open the slab order window"},
                                                std::pair{"products", "open the product order window"}}) {
                if (t.wall(name) <= 0)
                    continue;
                std::printf("  %s in %.1f ms of wall time, the first time %.1f ms (target <= 300 ms)\n", caption,
                            t.wall(name) * 1e3, firstOpening[name] * 1e3);
                benchfigures::figure(std::string(caption) + ", wall time", t.wall(name) * 1e3, "ms", 300);
                benchfigures::figure(std::string(caption) + " the first time, wall time", firstOpening[name] * 1e3, "ms", 300);
            }
        },
        [] {});
}
