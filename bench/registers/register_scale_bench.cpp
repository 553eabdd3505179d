// The customer register and its search on the shop's ten years of data, each step beside the
// statements it runs, taken alone through the statement wrapper, in the same run. Prints the
// ratios at the end (target: each <= 2x; the chosen customer shown in under 50 ms), the rows and
// memory each window holds, and the plans of the search statements.

#include "Figures.h"

#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Edit.h"
#include "registers/U_Clientes.h"
#include "registers/U_Pesqcli.h"
#include "scale/ShopData.h"
#include "scale/ShopSession.h"
#include "scale/Steps.h"

#include <benchmark/benchmark.h>

#include <QDialog>
#include <QSignalBlocker>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

namespace {

// The shop's ten years (bench/scale); TARVO_SCALE_CUSTOMERS and the other sizes change it, so that
// a run on a few hundred customers shows which part of each step does not grow with the tables.
const scale::ShopSizes kSizes = scale::ShopSizes::fromEnvironment();
const int kCustomers = kSizes.customers;
const QString kLateName = scale::lateCustomerName();

using scale::measure;
using scale::runStatement;

struct Fixture : scale::ShopSession {
    std::unique_ptr<TF_Clientes> window;

    Fixture() : ShopSession(kSizes) {
        window = std::make_unique<TF_Clientes>();
        window->show();
        QCoreApplication::processEvents();
    }
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

const QString kRecordSql = QStringLiteral("select * from clientes\nwhere CLI_NUMERO = :KEY");
const QString kListSql =
    QStringLiteral("Select CLI_NUMERO, CLI_NOME, CLI_TELEFONE, CLI_CELULAR from clientes Order By CLI_NOME");
const QString kFilterSql = QStringLiteral(
    "SELECT CLI_NUMERO, CLI_NOME, CLI_TELEFONE, CLI_CELULAR FROM CLIENTES \nWHERE UPPER(Cli_Nome) LIKE :N\nOrder By CLI_NOME");

// ---- opening the register: its dataset opened and closed as the window's first show does
void BM_OpenRegister(benchmark::State& state) {
    db::Query& q = fixture().window->Query1();
    measure(state, "open_register", [&] {
        q.close();
        q.setParam(QStringLiteral("KEY"), QVariant());
        q.open();
        q.close();
    });
}
void BM_OpenRegisterBare(benchmark::State& state) {
    db::Transaction tr(DM()->IBDatabase1());
    db::Statement st(tr, kRecordSql);
    measure(state, "open_register_bare", [&] { runStatement(st, {{QStringLiteral("KEY"), QVariant()}}, 1); });
}

// ---- the search button: the search lists by name, closes on its first row (the customer
// numbered last) and the register shows that customer
int heldByChoice = 1;

void BM_ChooseLateCustomer(benchmark::State& state) {
    Fixture& f = fixture();
    measure(state, "choose_late", [&] {
        f.modal.expect(QStringLiteral("F_Pesqcli"),
                       [](QDialog& d) { heldByChoice = dynamic_cast<TF_Pesqcli&>(d).Query1().recordCount(); });
        f.window->bt_pesquisaClick();
    });
    if (f.window->Query1().fieldByName(QStringLiteral("CLI_NOME")).asString() != kLateName)
        state.SkipWithError("the late customer was not shown");
}
void BM_ChooseLateCustomerBare(benchmark::State& state) {
    db::Transaction tr(DM()->IBDatabase1());
    db::Statement list(tr, kListSql);
    db::Statement record(tr, kRecordSql);
    measure(state, "choose_late_bare", [&] {
        runStatement(list, {}, heldByChoice);   // the rows the search's list read
        runStatement(record, {{QStringLiteral("KEY"), kCustomers}}, 1);
    });
}

// ---- "Incluir" on the customer shown, then cancelled (not measured)
void BM_Include(benchmark::State& state) {
    Fixture& f = fixture();
    measure(state, "include", [&] { f.window->bt_incluiClick(); }, [&] { f.window->Query1().cancel(); });
}
// The statement of the record the register holds.
void BM_IncludeBare(benchmark::State& state) {
    db::Transaction tr(DM()->IBDatabase1());
    db::Statement st(tr, kRecordSql);
    measure(state, "include_bare", [&] { runStatement(st, {{QStringLiteral("KEY"), kCustomers}}, 1); });
}

// ---- keys typed into the search: the first and the third of "sil"
struct SearchOpen {
    TF_Pesqcli search;
    SearchOpen() {
        search.show();
        QCoreApplication::processEvents();
    }
    int type(const QString& text) {
        search.Edit1()->setText(text);
        QCoreApplication::processEvents();
        return search.Query1().recordCount();
    }
};

int heldBySearch = 0;

// Each run types the text's last key into a search that shows the text before it.
void keystroke(benchmark::State& state, const char* name, const QString& text) {
    fixture();
    SearchOpen open;
    measure(state, name, [&] { heldBySearch = open.type(text); }, [&] {
        const QSignalBlocker quiet(open.search.Edit1());
        open.search.Edit1()->setText(text.left(text.size() - 1));
    });
}
void keystrokeBare(benchmark::State& state, const char* name, const QString& text) {
    fixture();
    db::Transaction tr(DM()->IBDatabase1());
    db::Statement st(tr, kFilterSql);
    const int rows = std::max(heldBySearch, 1);
    measure(state, name, [&] { runStatement(st, {{QStringLiteral("N"), QStringLiteral("%%1%").arg(text)}}, rows); });
}
void BM_FirstKey(benchmark::State& state) { keystroke(state, "key1", QStringLiteral("S")); }
void BM_FirstKeyBare(benchmark::State& state) { keystrokeBare(state, "key1_bare", QStringLiteral("S")); }
void BM_ThirdKey(benchmark::State& state) { keystroke(state, "key3", QStringLiteral("SIL")); }
void BM_ThirdKeyBare(benchmark::State& state) { keystrokeBare(state, "key3_bare", QStringLiteral("SIL")); }

BENCHMARK(BM_OpenRegister)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_OpenRegisterBare)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_ChooseLateCustomer)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_ChooseLateCustomerBare)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_Include)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_IncludeBare)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_FirstKey)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_FirstKeyBare)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_ThirdKey)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_ThirdKeyBare)->Unit(benchmark::kMillisecond)->Iterations(20);

void printPlans() {
    scale::printPlans(DM()->IBDatabase1(), {
        kListSql,
        kFilterSql,
        QStringLiteral("SELECT CLI_NUMERO, CLI_NOME FROM CLIENTES WHERE UPPER(CLI_NOME) STARTING WITH :N ORDER BY CLI_NOME"),
        QStringLiteral("SELECT CLI_NUMERO, CLI_NOME FROM CLIENTES WHERE UPPER(CLI_NOME) LIKE 'SIL%'"),
        QStringLiteral("SELECT MIN(CLI_NUMERO) FROM CLIENTES WHERE CLI_NUMERO > :K"),
        QStringLiteral("SELECT MAX(CLI_NUMERO) FROM CLIENTES WHERE CLI_NUMERO < :K"),
        kRecordSql,
    });
}

} // namespace

int main(int argc, char** argv) {
    long rssBefore = 0, rssLoaded = 0;
    return scale::runWindowBenchmarks(
        argc, argv,
        [&] {
            rssBefore = scale::residentKb();
            fixture();
            rssLoaded = scale::residentKb();
        },
        [&] {
            const scale::Timings& t = scale::timings();
            t.printRatios(QStringLiteral("%1; each step beside its statements alone (thread CPU time), target <= 2x:")
                              .arg(kSizes.describe()),
                          {{"open_register", QStringLiteral("open the register")},
                           {"choose_late", QStringLiteral("choose a late customer in the search")},
                           {"include", QStringLiteral("\"Incluir\" on a customer shown")},
                           {"key1", QStringLiteral("first key of a search")},
                           {"key3", QStringLiteral("third key of a search")}},
                          2.0);
            std::printf("  the chosen customer shown in %.1f ms of wall time (target < 50 ms)\n",
                        t.wall("choose_late") * 1e3);
            if (t.wall("choose_late") > 0)
                benchfigures::figure("the chosen customer shown, wall time", t.wall("choose_late") * 1e3, "ms", 50);
            Fixture& f = fixture();
            f.window->Query1().fetchAll();
            std::printf("\nheld: the register %d row(s), the search's list %d row(s) when chosen from, %d after its "
                        "third key; resident memory %ld kB before the database, %ld kB with the windows open, %ld kB at "
                        "the end\n",
                        f.window->Query1().recordCount(), heldByChoice, heldBySearch, rssBefore, rssLoaded,
                        scale::residentKb());
            printPlans();
        },
        [] { fixture().window.reset(); });
}
