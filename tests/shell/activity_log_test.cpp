// The activity log: one ARQLOG row per user and day, each entry appended between carriage returns.

#include "DataModuleFixture.h"

#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "shell/ActivityLog.h"

#include "support/QStringPrinter.h"

#include <atomic>
#include <utility>
#include <thread>

using testsupport::DataModuleTest;

namespace {

// A count of 0 means that the day has no row for the user, and more than 1 that it was split over
// several. The other fields come from the last row fetched.
struct LogRow {
    int count = 0;
    qint64 codigo = 0;
    QString texto;
    QString usuario;
};

} // namespace

class ActivityLog : public DataModuleTest {
protected:
    // Reads on another attachment, so it sees an entry only once GravaLog has committed it. The
    // fixture's user "00012" is found here as the number 12.
    LogRow row(const QDate& day, int user) {
        auto other = t.attachAnother();
        db::Transaction tr(*other);
        db::Statement st(tr, QStringLiteral("SELECT CODIGO, TEXTO, USUARIO, DATA FROM ARQLOG WHERE DATA = :D AND CODUSU = :U"));
        st.bind(QStringLiteral("D"), day);
        st.bind(QStringLiteral("U"), user);
        st.openCursor();
        LogRow out;
        while (st.fetch()) {
            ++out.count;
            out.codigo = st.value(0).toLongLong();
            out.texto = st.value(1).toString();
            out.usuario = st.value(2).toString();
        }
        return out;
    }
};

TEST_F(ActivityLog, TheDaysRowGrowsWithEachEntryAndTheNextDayStartsAnother) {
    const QDate monday(2024, 3, 4);
    const QDate tuesday = monday.addDays(1);

    dm->GravaLog(QStringLiteral("-A\r*MARIA\r - um"), monday);
    LogRow first = row(monday, 12);
    EXPECT_EQ(first.count, 1);
    EXPECT_EQ(first.texto, QStringLiteral("\r-A\r*MARIA\r - um\r"));
    EXPECT_EQ(first.usuario, QStringLiteral("MARIA"));
    EXPECT_GT(first.codigo, 0);

    dm->GravaLog(QStringLiteral("-B"), monday);
    LogRow second = row(monday, 12);
    EXPECT_EQ(second.count, 1);
    EXPECT_EQ(second.codigo, first.codigo);
    // Each entry brings its own carriage return before and after, so two of them stand between
    // neighbouring entries.
    EXPECT_EQ(second.texto, QStringLiteral("\r-A\r*MARIA\r - um\r\r-B\r"));

    dm->GravaLog(QStringLiteral("-C"), tuesday);
    LogRow next = row(tuesday, 12);
    EXPECT_EQ(next.count, 1);
    EXPECT_EQ(next.texto, QStringLiteral("\r-C\r"));
    EXPECT_EQ(next.codigo, first.codigo + 1);   // GEN_ARQLOG_ID
    EXPECT_EQ(row(monday, 12).texto, second.texto);

    // Another user's entry of the same day goes to a row of that user.
    shell::setCurrentUser({QStringLiteral("00003"), QStringLiteral("JOSÉ"), QString(), QStringLiteral("N")});
    dm->GravaLog(QStringLiteral("-D"), monday);
    EXPECT_EQ(row(monday, 3).texto, QStringLiteral("\r-D\r"));
    EXPECT_EQ(row(monday, 3).usuario, QStringLiteral("JOSÉ"));
    // The new user's entry must leave MARIA's row of the same day as it was.
    EXPECT_EQ(row(monday, 12).texto, second.texto);
    EXPECT_FALSE(dm->qrLog->isActive());
}

TEST_F(ActivityLog, ADayRowWrittenByAnotherWindowIsContinued) {
    // The older windows write the same row with their own statements.
    t.exec(QStringLiteral("INSERT INTO ARQLOG (CODIGO, DATA, TEXTO, CODUSU, USUARIO) "
                          "VALUES (500, '2024-03-04', 'antes', 12, 'MARIA')"));
    // The existing text has no carriage return at its end. The entry's own leading one separates
    // it, giving "antes\r-E\r" in row 500 with no second row.
    dm->GravaLog(QStringLiteral("-E"), QDate(2024, 3, 4));
    const LogRow r = row(QDate(2024, 3, 4), 12);
    EXPECT_EQ(r.count, 1);
    EXPECT_EQ(r.codigo, 500);
    EXPECT_EQ(r.texto, QStringLiteral("antes\r-E\r"));
}

TEST_F(ActivityLog, AnEntryIsModuleUserAndEventLines) {
    // The moment is passed in, so the expected text is fixed, while the name MARIA comes from the
    // logged user. Hours, minutes and seconds are padded to two digits: 9:05:07 becomes 09:05:07.
    const QString entry = shell::logEntry(QStringLiteral("CADASTROS PESSOAIS - FORNECEDORES"),
                                          QStringLiteral("EXCLUSÃO NO CADASTRO DE FORNECEDORES  - DATA = 04/03/2024"),
                                          QDateTime(QDate(2024, 3, 4), QTime(9, 5, 7)));
    EXPECT_EQ(entry, QStringLiteral("-CADASTROS PESSOAIS - FORNECEDORES\r"
                                    "*MARIA - 04/03/2024 hr: 09:05:07\r"
                                    " - EXCLUSÃO NO CADASTRO DE FORNECEDORES  - DATA = 04/03/2024"));
}

// Both data modules log under the same session user, so 25 entries from each compete for one row
// of user 12. An append built on an old copy of the text would lose entries of the other station.
TEST_F(ActivityLog, TwoWorkstationsLoggingAtTheSameTimeBothKeepEveryEntry) {
    const QDate day(2024, 5, 6);
    dm->GravaLog(QStringLiteral("início"), day);   // the day's row exists, so both append to it
    TDM otherStation(t.path(), testsupport::testConnectOptions());
    constexpr int kEach = 25;
    // Both threads may add to this count, so it has to be atomic.
    std::atomic<int> failed = 0;
    auto log = [&](TDM& station, const QString& who) {
        for (int i = 0; i < kEach; ++i) {
            try {
                station.GravaLog(QStringLiteral("%1 %2").arg(who).arg(i), day);
            } catch (const db::Error&) {
                // The error is counted here because an exception leaving the second thread's
                // function would end the whole test program.
                ++failed;
            }
        }
    };
    std::thread other([&] { log(otherStation, QStringLiteral("Estação B")); });
    log(*dm, QStringLiteral("Estação A"));
    other.join();
    EXPECT_EQ(failed, 0);

    const LogRow r = row(day, 12);
    EXPECT_EQ(r.count, 1);
    // The carriage returns are part of the text searched for: without them "Estação A 1" would
    // also be found in "Estação A 10". A count of exactly 1 rules out both a lost entry and one
    // written twice by a retry.
    for (const char* who : {"Estação A", "Estação B"})
        for (int i = 0; i < kEach; ++i)
            EXPECT_EQ(r.texto.count(QStringLiteral("\r%1 %2\r").arg(QString::fromUtf8(who)).arg(i)), 1)
                << who << " " << i;
    EXPECT_TRUE(r.texto.startsWith(QStringLiteral("\rinício\r")));
}

TEST_F(ActivityLog, AnEntryAnotherWorkstationLogsWhileThisOneIsLoggingIsKept) {
    const QDate day(2024, 5, 7);
    dm->GravaLog(QStringLiteral("A"), day);
    TDM otherStation(t.path(), testsupport::testConnectOptions());
    // Should the day's row ever be read to be written back, the other station logs right then.
    bool interrupted = false;
    dm->qrLog->afterEdit = [&](db::Query&) {
        // exchange returns the earlier value, so B is logged the first time the hook runs and not
        // again.
        if (!std::exchange(interrupted, true))
            otherStation.GravaLog(QStringLiteral("B"), day);
    };
    dm->GravaLog(QStringLiteral("C"), day);
    // If the log never opens the row for editing, the hook doesn't run. B is then logged
    // afterwards, so the three checks below hold for either way of writing.
    if (!interrupted)
        otherStation.GravaLog(QStringLiteral("B"), day);
    const QString texto = row(day, 12).texto;
    for (const char* entry : {"\rA\r", "\rB\r", "\rC\r"})
        EXPECT_TRUE(texto.contains(QString::fromLatin1(entry))) << entry;
}

// A pending MARCAS row shows what the log does to the shared transaction: a commit would make it
// visible to others too early, and a rollback would lose it.
TEST_F(ActivityLog, AnEntryNeitherCommitsNorUndoesWhatIsPendingInTheDataModulesTransaction) {
    const QDate day(2024, 5, 8);
    dm->GravaLog(QStringLiteral("A"), day);
    // A window's write in the data module's shared transaction, not committed yet.
    db::Transaction& shared = dm->BcoDadosTransaction();
    db::Statement(shared, QStringLiteral("insert into MARCAS (CODIGO, DESCRICAO) values (1, 'PENDENTE')")).execute();
    const QString marca = QStringLiteral("select DESCRICAO from MARCAS where CODIGO = 1");

    // Another workstation holds the day's row longer than the log waits: the entry fails.
    auto other = t.attachAnother();
    db::Transaction holding(*other);
    // Setting TEXTO to itself changes no text, but the uncommitted update keeps the row locked
    // until the rollback below.
    db::Statement(holding, QStringLiteral("update ARQLOG set TEXTO = TEXTO where DATA = '2024-05-08' and CODUSU = 12"))
        .execute();
    EXPECT_THROW(dm->GravaLog(QStringLiteral("B"), day), db::Error);
    holding.rollback();

    // Logged at last, it commits nothing but itself.
    dm->GravaLog(QStringLiteral("C"), day);
    EXPECT_TRUE(row(day, 12).texto.contains(QStringLiteral("\rC\r")));
    // Still invisible on another attachment, so neither the failed entry nor the stored one
    // committed the shared transaction.
    EXPECT_TRUE(committed(marca).isNull());
    shared.commit();
    // The row arrives with its own commit, so the failed entry didn't undo it either.
    EXPECT_EQ(committed(marca).toString(), QStringLiteral("PENDENTE"));
}
