// The receivables report's main run over a year of the shop's ten years (every instalment due in
// the year, by due date), beside the statements it issues taken alone through the statement
// wrapper: the special customers' marking, the selection read to its end, the user's work rows
// removed and written again (a row per instalment, a row per payment form), one commit, and the
// two work-row datasets read back. The detailed printout of the same rows is laid out apart.
// Prints the ratio (target <= 1.5x) and the plans of the statements.

#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/report/PageModel.h"
#include "platform/ui/MaskEdit.h"
#include "receivables/ReceivablesReport.h"
#include "receivables/U_Ctarec.h"
#include "receivables/U_Ctarec1.h"
#include "reports/PeriodReport.h"
#include "scale/ShopData.h"
#include "scale/ShopSession.h"
#include "scale/Steps.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDate>
#include <QRadioButton>

#include <cstdio>
#include <memory>

namespace {

const scale::ShopSizes kSizes = scale::ShopSizes::fromEnvironment();
// The last whole year of the data.
const QDate kFrom(QDate::currentDate().year() - 1, 1, 1);
// Both ends come from the clock when the program starts: a run in 2025 covers 01/01/2024 to
// 31/12/2024.
const QDate kTo(QDate::currentDate().year() - 1, 12, 31);

using scale::measure;
using scale::runStatement;

scale::ShopSession& fixture() { return scale::sharedSession(kSizes); }
db::Database& database() { return scale::sharedDatabase(kSizes); }

// Must pick the same instalments as the fields set in ReportOpen, otherwise the bare run times
// another selection than the window's. main also takes the SQL for the printed plan from it.
receivables::ReceivablesFilter yearFilter() {
    receivables::ReceivablesFilter f;
    f.period = {kFrom, kTo};
    f.condition = receivables::Condition::All;
    return f;
}

// The window with the year typed and "Todas" chosen.
struct ReportOpen {
    TF_Ctarec w;
    ReportOpen() {
        fixture();
        w.show();
        QCoreApplication::processEvents();
        w.MaskEdit1()->setText(reports::dayText(kFrom));
        w.MaskEdit2()->setText(reports::dayText(kTo));
        // The window's counterpart of Condition::All in yearFilter(); change the two together.
        w.RadioButton6()->setChecked(true);
    }
};
// Built at the first call and shared by BM_MainRun and BM_DetailedPages, so the printout finds the
// window as the run left it. main's last callback resets it, which destroys the window before
// static objects go; a later call would build a new one.
std::unique_ptr<ReportOpen>& open() {
    static std::unique_ptr<ReportOpen> r;
    if (!r)
        r = std::make_unique<ReportOpen>();
    return r;
}

// Set by BM_MainRun after its timing and used by BM_MainRunBare as its number of row inserts. If
// the main run is filtered out it stays 0 and the bare run inserts no instalment rows.
int instalments = 0;
int forms = 0;

void BM_MainRun(benchmark::State& state) {
    TF_Ctarec& w = open()->w;
    measure(state, "main_run", [&] {
        // Handling the events inside the timed step charges to the run the work it leaves queued.
        w.runMain();
        QCoreApplication::processEvents();
    });
    instalments = w.Qy_Contasr().recordCount();
    // Outside the timed step, so fetching the remaining report rows is not counted in main_run.
    w.Qy_Relctar().fetchAll();
}

void BM_MainRunBare(benchmark::State& state) {
    // The transaction and all the statements are made before measure(), so preparing them is not
    // timed. The statements are declared after the transaction and so are destroyed before it.
    db::Transaction tr(database());
    const receivables::ReceivablesFilter f = yearFilter();
    const receivables::BoundSql selection = receivables::selectionOf(f);
    // IS DISTINCT FROM also matches rows whose T_ESP is null, which a plain <> would pass over,
    // and leaves out those already marked, so a repeated pass does not update them again.
    db::Statement mark(tr, QStringLiteral("UPDATE CONTASR SET T_ESP = 'X' WHERE DTVEN >= :D1 AND DTVEN <= :D2 AND "
                                          "T_ESP IS DISTINCT FROM 'X' AND C_CLIENTE IN (SELECT CLI_NUMERO FROM CLIENTES "
                                          "WHERE T_ESP = 'X' AND CLI_NOME IS NOT NULL)"));
    db::Statement select(tr, selection.sql);
    db::Statement removeRows(tr, QStringLiteral("DELETE FROM X_RELCTAR WHERE USUARIO = :USUARIO"));
    db::Statement removeForms(tr, QStringLiteral("DELETE FROM X_MOVDESP1 WHERE USUARIO = :USUARIO"));
    db::Statement row(tr, QStringLiteral("INSERT INTO X_RELCTAR (CODIGO, C_VENDA, CLIENTE, DT_VENDA, DT_VENCIMENTO, "
                                         "DT_PAGAMENTO, VL_PARCELA, VL_PAGO, ABERTO, USUARIO, FPGTO) "
                                         "VALUES (GEN_ID(GEN_X_RELCTAR_ID, 1), :C_VENDA, :CLIENTE, :DT_VENDA, :DT_VENCIMENTO, "
                                         ":DT_PAGAMENTO, :VL_PARCELA, :VL_PAGO, :ABERTO, :USUARIO, :FPGTO)"));
    db::Statement tabdesh(tr, QStringLiteral("SELECT CODIGO, DESCRI FROM TABDESH ORDER BY CODIGO"));
    db::Statement form(tr, QStringLiteral("INSERT INTO X_MOVDESP1 (COD1, COD_PRODUTO, DESCRICAO, PRECO_VISTA, USUARIO) "
                                          "VALUES (GEN_ID(GEN_X_MOVDESP1_ID, 1), :COD, :DESCRICAO, :VALOR, :USUARIO)"));
    db::Statement formRows(tr, receivables::kPaymentFormTotalsSelect);
    db::Statement reportRows(tr, receivables::spreadsheetSelect(false));
    const QVariantMap user{{QStringLiteral("USUARIO"), 1}};
    // One made-up row stands for every instalment: only the number of inserts follows the real
    // run, not the contents.
    const QVariantMap values{{QStringLiteral("C_VENDA"), QStringLiteral("123456")},
                             {QStringLiteral("CLIENTE"), QStringLiteral("CLIENTE 12345")},
                             {QStringLiteral("DT_VENDA"), QStringLiteral("01/02/2024")},
                             {QStringLiteral("DT_VENCIMENTO"), QStringLiteral("01/03/2024")},
                             {QStringLiteral("DT_PAGAMENTO"), QStringLiteral("01/03/2024")},
                             {QStringLiteral("VL_PARCELA"), 123.45}, {QStringLiteral("VL_PAGO"), 123.45},
                             {QStringLiteral("ABERTO"), 0.0}, {QStringLiteral("USUARIO"), 1},
                             {QStringLiteral("FPGTO"), QStringLiteral("BOLETO")}};
    const QVariantMap formValues{{QStringLiteral("COD"), QStringLiteral("1")}, {QStringLiteral("DESCRICAO"), QStringLiteral("FORMA")},
                                 {QStringLiteral("VALOR"), 10.0}, {QStringLiteral("USUARIO"), 1}};
    measure(state, "main_run_bare", [&] {
        runStatement(mark, {{QStringLiteral("D1"), kFrom}, {QStringLiteral("D2"), kTo}}, 0);
        // The marking is committed apart from the work rows, so a pass commits twice. Retaining
        // keeps the transaction open for the statements prepared on it.
        tr.commitRetaining();
        runStatement(select, selection.values, 1 << 30);
        // Removing user 1's rows before inserting keeps the work tables from growing with each
        // pass.
        runStatement(removeRows, user, 0);
        runStatement(removeForms, user, 0);
        for (int i = 0; i < instalments; ++i)
            runStatement(row, values, 0);
        forms = runStatement(tabdesh, {}, 1 << 30);
        // The bound is inclusive: with 12 forms read, i goes from 0 to 12 and 13 rows are written;
        // with none, one row.
        for (int i = 0; i <= forms; ++i)
            runStatement(form, formValues, 0);
        tr.commitRetaining();
        runStatement(formRows, user, 1 << 30);
        runStatement(reportRows, user, 1 << 30);
    });
    // The retaining commits leave the transaction open; this one ends it.
    tr.commit();
}

// The detailed printout's pages alone, laid out from the rows the run left.
void BM_DetailedPages(benchmark::State& state) {
    // Needs BM_MainRun to have run in this process: otherwise open() gives a window with the dates
    // typed but no run behind it.
    TF_Ctarec& w = open()->w;
    // Built outside the timed step, so only run() is measured.
    TF_Ctarec1 printout(w);
    measure(state, "detailed_pages", [&] { benchmark::DoNotOptimize(printout.run()); });
}

// The order matters: the main run comes first because it supplies the instalment count to the bare
// run and the rows to the printout.
BENCHMARK(BM_MainRun)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_MainRunBare)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_DetailedPages)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace

int main(int argc, char** argv) {
    return scale::runWindowBenchmarks(
        argc, argv, [] { fixture(); },
        [] {
            scale::timings().printRatios(
                QStringLiteral("%1; the receivables report's main run beside its statements alone (thread CPU time), "
                               "target <= 1.5x:")
                    .arg(kSizes.describe()),
                {{"main_run", QStringLiteral("main run, every instalment due %1 to %2")
                                  .arg(reports::dayText(kFrom), reports::dayText(kTo))}},
                1.5);
            // The run is given in wall time but the pages in CPU time, so the two figures are not
            // directly comparable.
            std::printf("\ninstalments listed: %d; payment forms: %d; wall time of a run: %.3f s; the detailed "
                        "printout's pages: %.3f s\n",
                        instalments, forms, scale::timings().wall("main_run"), scale::timings().cpu("detailed_pages"));
            // Only the selection's plan is printed, from the same filter the bare run uses.
            scale::printPlans(database(), {receivables::selectionOf(yearFilter()).sql});
        },
        [] { open().reset(); });
}
