// The sales breakdown over a year of the shop's ten years of data, beside the statements it runs
// taken alone through the statement wrapper in the same run: its run (the product rows, the best
// sellers, the costs, the cash book's expenses, the free slabs and the chart) and its printout.
// Prints the ratios (target <= 2x, and the run under 2 s) and the plans of the statements.
//
// It writes work rows, so it runs on a copy of the generated database, to which it adds what the
// generator does not make: a chart of expense accounts, ten years of cash entries on them, and quotes.

#include "Figures.h"

#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/report/PageModel.h"
#include "platform/report/PrintForm.h"
#include "platform/ui/MaskEdit.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Modal.h"
#include "platform/ui/ScriptedMessages.h"
#include "platform/ui/ScriptedModal.h"
#include "reports/PeriodReport.h"
#include "reports/SalesBreakdown.h"
#include "reports/U_Relvenp.h"
#include "reports/WorkRows.h"
#include "scale/ShopData.h"
#include "scale/Steps.h"
#include "shell/Session.h"
#include "shell/U_DM.h"

#include <benchmark/benchmark.h>

#include <QDate>
#include <QDir>
#include <QPushButton>

#include <cstdio>
#include <memory>
#include <random>

namespace {

const scale::ShopSizes kSizes = scale::ShopSizes::fromEnvironment();

using scale::measure;
using scale::runStatement;

// The last year of the data.
const QDate kTo = QDate::currentDate();
const QDate kFrom = kTo.addYears(-1).addDays(1);

// Cash entries of ten years on twelve expense accounts, half of them fixed costs, and a quote of
// the dollar and the euro each month.
void addCashBook(db::Database& database) {
    db::Transaction tr(database);
    db::Statement account(tr, QStringLiteral("INSERT INTO TABDES (CODIGO, DESCRI, PLCON, CL) VALUES (:K, :D, :P, :CL)"));
    for (int k = 1; k <= 12; ++k) {
        account.bind(QStringLiteral("K"), k);
        account.bind(QStringLiteral("D"), QStringLiteral("DESPESA %1").arg(k));
        account.bind(QStringLiteral("P"), QString::number(3000 + k));
        account.bind(QStringLiteral("CL"), k % 2 ? QVariant(QStringLiteral("X")) : QVariant());
        account.execute();
    }
    std::mt19937 random(kSizes.seed);
    const QDate first = kTo.addYears(-10);
    // The shop's data has a cash book of its own: these rows take their keys from its counter.
    db::Statement cash(tr, QStringLiteral("INSERT INTO CAIXA (CODIGO, CONTA, DTLAN, PLCON, HIST, DEBIT, CREDI) "
                                          "VALUES (GEN_ID(GEN_CAIXA_ID, 1), '1', :D, :P, 'DESPESA', :DEBIT, :CREDI)"));
    const int entries = 80000;
    for (int n = 0; n < entries; ++n) {
        cash.bind(QStringLiteral("D"), first.addDays(static_cast<qint64>(n) * first.daysTo(kTo) / entries));
        cash.bind(QStringLiteral("P"), QString::number(3001 + static_cast<int>(random() % 12)));
        const bool credit = random() % 20 == 0;
        const double amount = static_cast<double>(random() % 200000) / 100.0;
        cash.bind(QStringLiteral("DEBIT"), credit ? 0.0 : amount);
        cash.bind(QStringLiteral("CREDI"), credit ? amount : 0.0);
        cash.execute();
    }
    for (const char* table : {"DOLAR", "EURO"}) {
        db::Statement quote(tr, QStringLiteral("INSERT INTO %1 (CODIGO, DATA, VALOR) VALUES (:K, :D, :V)").arg(QLatin1String(table)));
        for (int m = 0; m < 120; ++m) {
            quote.bind(QStringLiteral("K"), m + 1);
            quote.bind(QStringLiteral("D"), first.addMonths(m));
            quote.bind(QStringLiteral("V"), 3.0 + m / 40.0);
            quote.execute();
        }
    }
    db::Statement param(tr, QStringLiteral("UPDATE PARAM SET INDICE_COLOCACAO = 20"));
    param.execute();
    tr.commit();
}

// The program on the copy: the data module, a user with every right, the scripted hosts.
struct Fixture {
    QString path;
    std::unique_ptr<TDM> dm;
    ui::ScriptedMessages messages;
    ui::ScriptedModal modal;
    Fixture() {
        const QString dir = qEnvironmentVariableIsEmpty("TARVO_SCALE_DIR") ? QStringLiteral("/tmp/tarvo-scale")
                                                                             : qEnvironmentVariable("TARVO_SCALE_DIR");
        path = scale::copyOfShopDatabase(kSizes, QDir(dir).filePath(QStringLiteral("sales-analysis-copy.fdb")));
        {
            auto database = db::Database::attach(path, db::ConnectOptions{});
            addCashBook(*database);
        }
        dm = std::make_unique<TDM>(path, db::ConnectOptions{});
        setDM(dm.get());
        shell::setCurrentUser({QStringLiteral("00001"), QStringLiteral("OPERADOR"), QString(140, QLatin1Char('S')),
                               QStringLiteral("N")});
        ui::Messages::setHost(&messages);
        ui::setModalHost(&modal);
    }
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

db::Database& database() { return fixture().dm->IBDatabase1(); }

// The window opened on the year.
struct Open {
    TF_Relvenp w;
    Open() {
        fixture();
        w.show();
        QCoreApplication::processEvents();
        w.MaskEdit1()->setText(kFrom.toString(QStringLiteral("dd/MM/yyyy")));
        w.MaskEdit2()->setText(kTo.toString(QStringLiteral("dd/MM/yyyy")));
    }
};
std::unique_ptr<Open>& open() {
    static std::unique_ptr<Open> o;
    if (!o)
        o = std::make_unique<Open>();
    return o;
}

int productRows = 0;

void BM_Breakdown(benchmark::State& state) {
    TF_Relvenp& w = open()->w;
    measure(
        state, "breakdown",
        [&] {
            w.BitBtn2Click();
            QCoreApplication::processEvents();
        },
        [&] { w.BitBtn2()->setEnabled(true); });   // as leaving the end date does
    db::Transaction tr(database());
    productRows = reports::selectValue(tr, QStringLiteral("SELECT COUNT(*) FROM X_MOVITEMP WHERE USUARIO = 1")).toInt();
}

// The values a statement takes, of those given.
QVariantMap valuesOf(const db::Statement& st, const QVariantMap& values) {
    QVariantMap own;
    for (const QString& name : st.paramNames())
        own.insert(name, values.value(name));
    return own;
}

// The same statements in one transaction, committed, and the chart's rows read.
void BM_BreakdownBare(benchmark::State& state) {
    db::Transaction tr(database());
    const QVariantMap period{{QStringLiteral("D1"), kFrom}, {QStringLiteral("D2"), kTo}, {QStringLiteral("USUARIO"), 1}};
    std::vector<std::unique_ptr<db::Statement>> statements;
    for (const QString& sql : reports::BreakdownStatements::all())
        statements.push_back(std::make_unique<db::Statement>(tr, sql));
    db::Statement clearRows(tr, QStringLiteral("DELETE FROM X_MOVITEMP WHERE USUARIO = :USUARIO"));
    db::Statement clearBest(tr, QStringLiteral("DELETE FROM X_MOVITEMP1 WHERE USUARIO = :USUARIO"));
    db::Statement chart(tr, QStringLiteral("SELECT N_VENDAS, DESCRICAO, TOTAL_VISTA FROM X_MOVITEMP1 "
                                           "WHERE USUARIO = :USUARIO ORDER BY N_VENDAS"));
    measure(state, "breakdown_bare", [&] {
        QVariantMap values = period;
        db::Statement& quotes = *statements[0];
        quotes.openCursor();
        quotes.fetch();
        values.insert(QStringLiteral("DOLAR"), quotes.value(0));
        values.insert(QStringLiteral("EURO"), quotes.value(1));
        quotes.closeCursor();
        runStatement(*statements[1], valuesOf(*statements[1], values), 1);
        runStatement(clearRows, valuesOf(clearRows, values), 0);
        runStatement(clearBest, valuesOf(clearBest, values), 0);
        for (size_t i = 2; i < statements.size(); ++i)
            runStatement(*statements[i], valuesOf(*statements[i], values), 1);
        tr.commit();
        runStatement(chart, {{QStringLiteral("USUARIO"), 1}}, 20);
        tr.commit();
    });
}

void BM_Print(benchmark::State& state) {
    TF_Relvenp& w = open()->w;
    // "Imprimir": the product rows read again in the printed order, the report laid out into the
    // preview, which the scripted host closes.
    measure(state, "print", [&] {
        fixture().modal.expect(QStringLiteral("ReportPreview"));
        w.BitBtn3Click();
        QCoreApplication::processEvents();
    });
}

void BM_PrintBare(benchmark::State& state) {
    db::Transaction tr(database());
    db::Statement rows(tr, QStringLiteral("SELECT COD_PRODUTO, DESCRICAO, LINHA, QTDE, QTDE_M2, UM, TOTAL_VISTA FROM X_MOVITEMP "
                                          "WHERE USUARIO = :USUARIO ORDER BY DESCRICAO, COD1"));
    measure(state, "print_bare", [&] { runStatement(rows, {{QStringLiteral("USUARIO"), 1}}, 1 << 30); });
}

BENCHMARK(BM_Breakdown)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_BreakdownBare)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Print)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_PrintBare)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv) {
    return scale::runWindowBenchmarks(
        argc, argv, [] { fixture(); },
        [] {
            scale::timings().printRatios(
                QStringLiteral("%1; the sales breakdown of %2 to %3 beside its statements alone (thread CPU time), "
                               "target <= 2x and under 2 s:")
                    .arg(kSizes.describe(), kFrom.toString(QStringLiteral("dd/MM/yyyy")),
                         kTo.toString(QStringLiteral("dd/MM/yyyy"))),
                {{"breakdown", QStringLiteral("sales breakdown: a year's run")},
                 {"print", QStringLiteral("sales breakdown: its printout")}},
                2.0);
            std::printf("\nwall time of a run: %.0f ms; product rows %d\n", scale::timings().wall("breakdown") * 1000,
                        productRows);
            if (scale::timings().wall("breakdown") > 0)
                benchfigures::figure("sales breakdown: a year's run, wall time", scale::timings().wall("breakdown"), "s", 2.0);
            QStringList plans = reports::BreakdownStatements::all();
            scale::printPlans(database(), plans);
        },
        [] { open().reset(); });
}
