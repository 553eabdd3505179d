// The statement of the main bank account over a year and the financial situation over a year, on
// the shop's ten years with their cash book, each beside the statements it issues taken alone
// through the statement wrapper (same text, same values, the same rows read), in the same run.
// The statement's step includes laying out every page of its printout, which the statements
// alone do not do; its layout is also timed apart, beside the report benchmark's list report laid
// out in the same rounds. Prints the ratios (target <= 2x; the statement's work besides its layout
// <= 1.5x its statements, its layout per page within 1.2x of the list report's) and the plans.

#include "Figures.h"

#include "accounts_payables/SituationFigures.h"
#include "accounts_payables/StatementFigures.h"
#include "accounts_payables/U_Extcon.h"
#include "accounts_payables/U_Extcon1.h"
#include "accounts_payables/U_Situacao.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/report/PageModel.h"
#include "platform/report/Preview.h"
#include "platform/report/TextMetrics.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/DbComboBox.h"
#include "report/ListReport.h"
#include "scale/CashBook.h"
#include "scale/ShopData.h"
#include "scale/ShopSession.h"
#include "scale/Steps.h"

#include <benchmark/benchmark.h>

#include <QCheckBox>
#include <QDate>
#include <QPushButton>

#include <cstdio>
#include <memory>

namespace {

namespace ap = accounts_payables;

const scale::ShopSizes kSizes = scale::ShopSizes::fromEnvironment();
const QDate kTo = QDate::currentDate();
const QDate kFrom = kTo.addYears(-1).addDays(1);

using scale::measure;
using scale::runStatement;

scale::ShopSession& fixture() { return scale::sharedSession(kSizes); }
db::Database& database() { return scale::sharedDatabase(kSizes); }

// The statement window with the year typed and the main account chosen.
struct StatementOpen {
    TF_Extcon w;
    StatementOpen() {
        fixture();
        w.show();
        QCoreApplication::processEvents();
        w.MaskEdit1()->setDate(kFrom);
        w.MaskEdit2()->setDate(kTo);
        w.CaixaGeral()->setChecked(false);
        w.DBLookupComboBox1()->setKeyValue(scale::mainAccount());
    }
};
std::unique_ptr<StatementOpen>& openStatement() {
    static std::unique_ptr<StatementOpen> s;
    if (!s)
        s = std::make_unique<StatementOpen>();
    return s;
}

int statementRows = 0;
int statementPages = 0;
int listPages = 0;

// Each statement and layout below is timed as a first one: the widths of the texts measured by the last are
// forgotten.
void forgetWidths() { report::detail::TextMetrics::instance().forgetWidths(); }

// The statement printed from its window, its statements alone and its pages laid out alone, one
// after the other in each round: this machine's pace changes from one second to the next, and the
// figures compare the three, so a slower second slows all three alike. The pages are laid out from
// the rows the window read.
void BM_Statement(benchmark::State& state) {
    TF_Extcon& w = openStatement()->w;
    auto print = [&] {
        fixture().modal.expect(QStringLiteral("ReportPreview"), [](QDialog& d) {
            statementPages = dynamic_cast<report::PreviewDialog&>(d).document().pageCount();
        });
        w.imprimirClick();
        QCoreApplication::processEvents();
    };
    print();   // the first print of a process loads fonts and fills the style's caches
    statementRows = w.Qy_Caixa().recordCount();

    db::Transaction tr(database());
    db::Statement totals(tr, ap::cashBookTotalsSql(true));
    db::Statement rows(tr, ap::statementRowsSql(true));
    const QVariantMap period{{QStringLiteral("D1"), kFrom}, {QStringLiteral("D2"), kTo},
                             {QStringLiteral("CONTA"), scale::mainAccount()}};
    auto bare = [&] {
        runStatement(totals, period, 1);
        runStatement(rows, period, statementRows);
    };
    StatementSheet sheet;
    sheet.generalCash = false;
    sheet.account = scale::mainAccount();
    TF_Extcon1 printout(sheet, w.Qy_Caixa(), nullptr, nullptr, tr);
    auto layOut = [&] { statementPages = printout.run().pageCount(); };
    // The report benchmark's list report: the pace a page of plain rows is laid out at.
    benchreport::ListReport list;
    list.rows->open();
    list.rows->fetchAll();
    auto layOutList = [&] { listPages = list.report.run().pageCount(); };
    bare();
    layOut();
    layOutList();

    scale::Rounds rounds;
    for (auto _ : state) {
        forgetWidths();
        rounds.time("statement", print);
        rounds.time("statement_bare", bare);
        forgetWidths();
        rounds.time("statement_pages", layOut);
        forgetWidths();
        rounds.time("list_pages", layOutList);
    }
    rounds.record(static_cast<long long>(state.iterations()));
}

// The financial situation of the same year, opened from the statement window.
struct SituationOpen {
    TF_Situacao w{&openStatement()->w};
    SituationOpen() {
        w.show();
        QCoreApplication::processEvents();
    }
};

void BM_Situation(benchmark::State& state) {
    SituationOpen s;
    measure(state, "situation", [&] {
        s.w.processarClick();
        QCoreApplication::processEvents();
    });
}
void BM_SituationBare(benchmark::State& state) {
    db::Transaction tr(database());
    const ap::SituationStatements& sql = ap::situationStatements();
    db::Statement juros(tr, QStringLiteral("SELECT FIRST 1 JUROS FROM PARAM"));
    db::Statement recPeriod(tr, sql.receivablesOfPeriod), rec(tr, sql.receivables), payPeriod(tr, sql.payablesOfPeriod),
        paid(tr, sql.paidInPeriod), pay(tr, sql.payables), accounts(tr, sql.accounts);
    const QVariant from = kFrom, to = kTo, today = QDate::currentDate(), rate = 0.0;
    measure(state, "situation_bare", [&] {
        runStatement(juros, {}, 1);
        runStatement(recPeriod, {{QStringLiteral("D1"), from}, {QStringLiteral("D2"), to}, {QStringLiteral("HOJE"), today},
                                 {QStringLiteral("JUROS"), rate}}, 1);
        runStatement(rec, {{QStringLiteral("HOJE"), today}, {QStringLiteral("JUROS"), rate}}, 1);
        runStatement(payPeriod, {{QStringLiteral("D1"), from}, {QStringLiteral("D2"), to}, {QStringLiteral("HOJE"), today}}, 1);
        runStatement(paid, {{QStringLiteral("D1"), from}, {QStringLiteral("D2"), to}}, 1);
        runStatement(pay, {{QStringLiteral("HOJE"), today}}, 1);
        runStatement(accounts, {}, 1);
    });
}

// Rounds enough for a steady figure on a small database, fewer on the full one.
BENCHMARK(BM_Statement)->Unit(benchmark::kMillisecond)->Iterations(kSizes.cashRows <= 50000 ? 20 : 5);
BENCHMARK(BM_Situation)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_SituationBare)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

int main(int argc, char** argv) {
    return scale::runWindowBenchmarks(
        argc, argv, [] { fixture(); },
        [] {
            scale::timings().printRatios(
                QStringLiteral("%1; each step beside its statements alone (thread CPU time), target <= 2x:")
                    .arg(kSizes.describe()),
                {{"statement", QStringLiteral("statement of %1 over a year, with its pages").arg(scale::mainAccount()),
                  benchfigures::kNoGoal},
                 {"situation", QStringLiteral("financial situation over a year")}},
                2.0);
            const double pages = scale::timings().cpu("statement_pages");
            const double rest = scale::timings().cpu("statement") - pages;
            const double bare = scale::timings().cpu("statement_bare");
            std::printf("\nstatement: %d rows on %d pages; laying the pages out %.2f ms; the rest %.2f ms, %.2fx its "
                        "statements\n",
                        statementRows, statementPages, pages * 1e3, rest * 1e3, bare > 0 ? rest / bare : 0.0);
            if (pages > 0 && bare > 0)
                benchfigures::ratio("statement: its work besides the page layout / statements", rest / bare, 1.5);
            const double list = scale::timings().cpu("list_pages");
            if (pages > 0 && statementPages > 0 && list > 0 && listPages > 0) {
                const double perPage = pages / statementPages, listPerPage = list / listPages;
                std::printf("a page laid out: the statement's %.2f ms, the list report's %.2f ms (%d pages)\n",
                            perPage * 1e3, listPerPage * 1e3, listPages);
                benchfigures::ratio("statement: layout per page / the list report's", perPage / listPerPage, 1.2);
            }
            scale::printPlans(database(),
                              {ap::positionSql(), ap::cashBookTotalsSql(true), ap::statementRowsSql(true),
                               ap::situationStatements().receivablesOfPeriod, ap::situationStatements().receivables,
                               ap::situationStatements().payablesOfPeriod, ap::situationStatements().paidInPeriod,
                               ap::situationStatements().payables,
                               QStringLiteral("SELECT CODIGO, CONTA, DTLAN, HIST1, DEBIT, CREDI FROM CAIXA "
                                              "ORDER BY DTLAN DESC, CODIGO DESC")});
        },
        [] { openStatement().reset(); });
}
