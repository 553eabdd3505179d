// The result statement over a year of the shop's ten years, beside the statements it issues taken
// alone through the statement wrapper (the same selects read to their end, the same delete and
// line inserts, one commit). The shop's data has no cash book: a copy of it gets ten years of one,
// sixty expense accounts in eight groups, before the run. Prints the ratio (target <= 2x) and the
// plans of the selects.

#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/MaskEdit.h"
#include "reports/PeriodReport.h"
#include "reports/ResultStatement.h"
#include "reports/U_Result_dre.h"
#include "scale/ShopData.h"
#include "scale/Steps.h"
#include "shell/Session.h"
#include "shell/U_DM.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Modal.h"
#include "platform/ui/ScriptedMessages.h"
#include "platform/ui/ScriptedModal.h"

#include <benchmark/benchmark.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QPushButton>
#include <QRandomGenerator>

#include <cstdio>
#include <memory>

namespace {

const scale::ShopSizes kSizes = scale::ShopSizes::fromEnvironment();
// The last whole year of the data.
const QDate kFrom(QDate::currentDate().year() - 1, 1, 1);
const QDate kTo(QDate::currentDate().year() - 1, 12, 31);
// Over ten years this makes about 91,000 cash rows.
constexpr int kCashRowsPerDay = 25;

using scale::measure;
using scale::runStatement;

// Ten years of cash rows over sixty accounts: receipts under codes below 5000, payments above.
void addCashBook(db::Database& database) {
    // A single transaction holds the groups, accounts and cash rows, so the load pays for one
    // commit and not one per row.
    db::Transaction tr(database);
    {
        db::Statement group(tr, QStringLiteral("INSERT INTO TABDES_GRU (CODIGO, DESCRICAO, DA) VALUES (:K, :D, :DA)"));
        // Groups 1 to 3 get DA '0', groups 4 to 8 get 'X'.
        for (int g = 1; g <= 8; ++g)
            runStatement(group, {{QStringLiteral("K"), g}, {QStringLiteral("D"), QStringLiteral("GRUPO %1").arg(g)},
                                 {QStringLiteral("DA"), g <= 3 ? QStringLiteral("0") : QStringLiteral("X")}},
                         0);
        db::Statement account(tr, QStringLiteral("INSERT INTO TABDES (CODIGO, DESCRI, PLCON, CL, RT, EADRE, COD_GRU) "
                                                 "VALUES (:K, :D, :P, :CL, :RT, :OUT, :G)"));
        // The remainders spread the flags, and an unset flag is bound as null. Account 60 gets
        // code 5600, CL and RT set, EADRE null and group (59 % 8) + 1 = 4; account 29 gets code
        // 5290, only EADRE set, and group 5. EADRE falls on accounts 29 and 58 alone.
        for (int a = 1; a <= 60; ++a)
            runStatement(account, {{QStringLiteral("K"), a}, {QStringLiteral("D"), QStringLiteral("CONTA %1").arg(a)},
                                   {QStringLiteral("P"), QString::number(5000 + a * 10)},
                                   {QStringLiteral("CL"), a % 3 == 0 ? QVariant(QStringLiteral("X")) : QVariant()},
                                   {QStringLiteral("RT"), a % 20 == 0 ? QVariant(QStringLiteral("X")) : QVariant()},
                                   {QStringLiteral("OUT"), a % 29 == 0 ? QVariant(QStringLiteral("X")) : QVariant()},
                                   {QStringLiteral("G"), (a - 1) % 8 + 1}},
                         0);
    }
    db::Statement cash(tr, QStringLiteral("INSERT INTO CAIXA (CODIGO, DTLAN, CONTA, PLCON, CREDI, DEBIT, HIST) "
                                          "VALUES (GEN_ID(GEN_CAIXA_ID, 1), :D, '001', :P, :C, :DB, 'MOVIMENTO')"));
    // The fixed seed repeats the same sequence of accounts and amounts on each run, so timings can
    // be compared between runs.
    QRandomGenerator random(20161213);
    const QDate first = kTo.addYears(-10);
    for (QDate day = first; day <= kTo; day = day.addDays(1))
        for (int i = 0; i < kCashRowsPerDay; ++i) {
            // i = 0, 3, ... 24 are receipts: 9 of a day's 25 rows, leaving 16 payments.
            const bool receipt = i % 3 == 0;
            // The upper bound is exclusive: amounts go from 0.01 to 4999.99.
            const double amount = random.bounded(1, 500000) / 100.0;
            // A payment draws 1 to 60, giving codes 5010 to 5600 in tens, exactly those of the
            // accounts inserted above; change the two ranges together. Receipts all go under 1010,
            // and each row fills one of CREDI and DEBIT and puts zero in the other.
            runStatement(cash, {{QStringLiteral("D"), day},
                                {QStringLiteral("P"), receipt ? QStringLiteral("1010")
                                                              : QString::number(5000 + random.bounded(1, 61) * 10)},
                                {QStringLiteral("C"), receipt ? amount : 0.0}, {QStringLiteral("DB"), receipt ? 0.0 : amount}},
                         0);
        }
    tr.commit();
}

// Owns the data module and the scripted hosts, which are registered elsewhere by address, so it
// has to outlive every window that uses them.
struct Session {
    std::unique_ptr<TDM> dm;
    ui::ScriptedMessages messages;
    ui::ScriptedModal modal;
    Session() {
        const QString path = scale::copyOfShopDatabase(kSizes, QDir::tempPath() + QStringLiteral("/tarvo-result-statement.fdb"));
        dm = std::make_unique<TDM>(path, db::ConnectOptions{});
        setDM(dm.get());
        shell::setCurrentUser({QStringLiteral("00001"), QStringLiteral("OPERADOR"), QString(140, QLatin1Char('S')),
                               QStringLiteral("N")});
        ui::Messages::setHost(&messages);
        ui::setModalHost(&modal);
        // Comes after the data module is made, since the cash book is written through its
        // connection.
        addCashBook(dm->IBDatabase1());
    }
};

// Built once, at the first call, and kept until the process ends; the cash book is therefore added
// once per process.
Session& session() {
    static Session s;
    return s;
}

// Taken from the window's last run and used as the number of inserts in the bare run, which writes
// no lines if BM_ResultStatement did not run.
int linesWritten = 0;

void BM_ResultStatement(benchmark::State& state) {
    // Called for its effect: the data module, user and hosts must be set before the window is
    // constructed.
    session();
    TF_Result_dre w;
    w.show();
    w.MaskEdit1()->setText(reports::dayText(kFrom));
    w.MaskEdit2()->setText(reports::dayText(kTo));
    w.CheckBox1()->setChecked(true);
    QCoreApplication::processEvents();
    measure(state, "statement", [&] {
        // The button's handler is called directly; the events it leaves queued are handled within
        // the timing.
        w.BitBtn2Click();
        QCoreApplication::processEvents();
    });
    linesWritten = static_cast<int>(w.Qy_Demoresul().recordCount());
}

void BM_ResultStatementBare(benchmark::State& state) {
    db::Transaction tr(session().dm->IBDatabase1());
    const QVariantMap period = {{QStringLiteral("D1"), kFrom}, {QStringLiteral("D2"), kTo}};
    // Prepared once, ahead of measure(), so the timed passes only execute them. Declared after the
    // transaction, they are destroyed before it.
    std::vector<std::unique_ptr<db::Statement>> selects;
    for (const QString& sql : reports::resultStatementSelects())
        selects.push_back(std::make_unique<db::Statement>(tr, sql));
    db::Statement remove(tr, QStringLiteral("DELETE FROM X_DEMORESUL WHERE USUARIO = :USUARIO"));
    db::Statement insert(tr, reports::kStatementLineInsert);
    // The same line is inserted each time, with one amount and the other values mostly null; only
    // the count comes from the real statement.
    const QVariantMap line = {{QStringLiteral("T"), QStringLiteral("                    CONTA")},
                              {QStringLiteral("V1"), 1.0}, {QStringLiteral("V2"), QVariant()},
                              {QStringLiteral("V3"), QVariant()}, {QStringLiteral("C1"), QVariant()},
                              {QStringLiteral("C2"), QStringLiteral("X")}, {QStringLiteral("U"), 1}};
    measure(state, "statement_bare", [&] {
        for (auto& st : selects) {
            QVariantMap values;
            // Binds to each select only the parameters it names: one that takes D1 alone gets no
            // D2. A name missing from period would be bound as an invalid QVariant, so a select
            // with a new parameter needs its value added there.
            for (const QString& name : st->paramNames())
                values.insert(name, period.value(name));
            runStatement(*st, values, 1 << 30);
        }
        // Clears user 1's lines from the previous pass, or from the window's run, before writing
        // them again.
        runStatement(remove, {{QStringLiteral("USUARIO"), 1}}, 0);
        for (int i = 0; i < linesWritten; ++i)
            runStatement(insert, line, 0);
        // Keeps the transaction open, so the next pass can use the same prepared statements.
        tr.commitRetaining();
    });
    tr.commit();
}

// The window's run is registered first because the bare run needs its line count.
BENCHMARK(BM_ResultStatement)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ResultStatementBare)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv) {
    // The last callback has nothing to close: the window is local to BM_ResultStatement and is
    // gone when that returns.
    return scale::runWindowBenchmarks(
        argc, argv, [] { session(); },
        [] {
            scale::timings().printRatios(
                QStringLiteral("%1, cash book of %2 rows a day; the statement beside its statements alone (thread CPU "
                               "time), target <= 2x:")
                    .arg(kSizes.describe())
                    .arg(kCashRowsPerDay),
                {{"statement", QStringLiteral("result statement %1 to %2, every box").arg(reports::dayText(kFrom), reports::dayText(kTo))}},
                2.0);
            std::printf("\nlines written: %d; wall time of a run: %.3f s\n", linesWritten, scale::timings().wall("statement"));
            // The same list of selects that the bare run times, so the plans belong to the
            // measured statements.
            scale::printPlans(session().dm->IBDatabase1(), reports::resultStatementSelects());
        },
        [] {});
}
