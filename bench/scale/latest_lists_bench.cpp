// Opening the three lists that open on their last row, on the shop's ten years of data: the latest
// cash-book movements ("Ultimos Lançamentos", over the whole cash book), the delivery control and
// the job analysis (over every order). Each opening (built, shown, its events run) beside the
// statements it runs taken alone, reading the rows the window read. Prints the ratios and each
// opening's wall time (target: every window opens in at most 0.3 s).

#include "Figures.h"

#include "accounts_payables/U_Altlanc.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "reports/U_Check.h"
#include "reports/U_Relobra.h"
#include "scale/ShopData.h"
#include "scale/ShopSession.h"
#include "scale/Steps.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>

namespace {

const scale::ShopSizes kSizes = scale::ShopSizes::fromEnvironment();

using scale::measure;
using scale::runStatement;

scale::ShopSession& fixture() { return scale::sharedSession(kSizes); }
db::Database& database() { return scale::sharedDatabase(kSizes); }

// What a window's list read while it opened: its statement, the rows it holds, the row it stands on.
struct Held {
    QString sql;
    int rows = 0;
    QVariant order;   // the delivery control's current order, whose items it read
    QVariant architect;
    QVariant customer;
};
std::map<std::string, Held> held;

Held heldBy(db::Query& list) {
    Held h;
    h.sql = list.sqlText();
    h.rows = list.recordCount();
    return h;
}

// The window built, shown and its events run; closed again untimed.
template <class Window, class Read>
void open(benchmark::State& state, const std::string& name, Read read) {
    fixture();
    std::unique_ptr<Window> w;
    Held h;
    measure(
        state, name,
        [&] {
            w = std::make_unique<Window>();
            w->show();
            QCoreApplication::processEvents();
            h = read(*w);
        },
        [&] {
            w->close();
            w.reset();
            QCoreApplication::processEvents();
        });
    held[name] = h;
    std::printf("%s: %d rows held\n", name.c_str(), h.rows);
}

// The list's statement alone, reading as many rows as the window held.
void openBare(benchmark::State& state, const std::string& name, const QStringList& more = {}) {
    const Held& h = held[name];
    db::Transaction tr(database());
    db::Statement list(tr, h.sql);
    std::vector<std::unique_ptr<db::Statement>> others;
    for (const QString& sql : more)
        others.push_back(std::make_unique<db::Statement>(tr, sql));
    measure(state, name + "_bare", [&] {
        runStatement(list, {}, h.rows);
        for (auto& st : others) {
            QVariantMap values;
            for (const QString& p : st->paramNames())
                values.insert(p, p == QLatin1String("CODIGO") ? h.order
                                 : p == QLatin1String("A")    ? h.architect
                                                              : h.customer);
            runStatement(*st, values, 1 << 30);
        }
    });
}

void BM_OpenLatestMovements(benchmark::State& state) {
    open<TF_Altlanc>(state, "latest", [](TF_Altlanc& w) { return heldBy(w.Qy_Caixa()); });
}
void BM_OpenLatestMovementsBare(benchmark::State& state) { openBare(state, "latest"); }

void BM_OpenDeliveryControl(benchmark::State& state) {
    open<TF_Check>(state, "delivery", [](TF_Check& w) {
        Held h = heldBy(w.Qy_Movimento());
        h.order = w.Qy_Movimento().fieldByName(QStringLiteral("CODIGO")).value();
        h.architect = w.Qy_Movimento().fieldByName(QStringLiteral("ARQUITETO")).value();
        h.customer = w.Qy_Movimento().fieldByName(QStringLiteral("CODCLI")).asString().trimmed().toInt();
        return h;
    });
}
void BM_OpenDeliveryControlBare(benchmark::State& state) {
    // The current order's items, its architect and its customer, as the window shows them.
    openBare(state, "delivery",
             {QStringLiteral("SELECT ROMANEIO, COD_PRODUTO, DESCRICAO, QTDE, COMPRIMENTO, LARGURA, QTDE_M2, "
                             "TOTAL_VISTA, AMBIENTE, UM, N_VENDAS, I_VENDAS, GRUPO, TIPO_ITEM, DATA, CODCLI "
                             "FROM MOVIMENTO1 WHERE N_VENDAS = :CODIGO ORDER BY N_VENDAS, I_VENDAS"),
              QStringLiteral("SELECT FIRST 1 DESCRICAO || ASCII_CHAR(10) || COALESCE(TELEFONE, '') || "
                             "ASCII_CHAR(10) || COALESCE(CELULAR, '') FROM ARQUITETO WHERE DESCRICAO = :A"),
              QStringLiteral("SELECT CLI_NOME || ASCII_CHAR(10) || COALESCE(CLI_TELEFONE, '') || ASCII_CHAR(10) || "
                             "COALESCE(CLI_CELULAR, '') FROM CLIENTES WHERE CLI_NUMERO = :N")});
}

void BM_OpenJobAnalysis(benchmark::State& state) {
    open<TF_Relobra>(state, "jobs", [](TF_Relobra& w) { return heldBy(w.Qy_Movimento()); });
}
void BM_OpenJobAnalysisBare(benchmark::State& state) { openBare(state, "jobs"); }

BENCHMARK(BM_OpenLatestMovements)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_OpenLatestMovementsBare)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_OpenDeliveryControl)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_OpenDeliveryControlBare)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_OpenJobAnalysis)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_OpenJobAnalysisBare)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

int main(int argc, char** argv) {
    return scale::runWindowBenchmarks(
        argc, argv, [] { fixture(); },
        [] {
            const scale::Timings& t = scale::timings();
            const std::vector<scale::Timings::Step> steps = {
                {"latest", QStringLiteral("open the latest movements")},
                {"delivery", QStringLiteral("open the delivery control")},
                {"jobs", QStringLiteral("open the job analysis")}};
            t.printRatios(QStringLiteral("%1; opening each list on its last row beside its statements alone (thread CPU "
                                         "time):")
                              .arg(kSizes.describe()),
                          steps, benchfigures::kNoGoal);
            for (const scale::Timings::Step& s : steps) {
                if (t.wall(s.name) <= 0)
                    continue;
                std::printf("  %s in %.1f ms of wall time, %.1f ms of thread CPU time (target <= 300 ms)\n",
                            s.caption.toUtf8().constData(), t.wall(s.name) * 1e3, t.cpu(s.name) * 1e3);
                benchfigures::figure(s.caption.toStdString() + ", wall time", t.wall(s.name) * 1e3, "ms", 300);
            }
            QStringList plans;
            for (const auto& [name, h] : held)
                plans << h.sql;
            scale::printPlans(database(), plans);
        },
        [] {});
}
