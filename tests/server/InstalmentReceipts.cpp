/*
 * Plays one workstation among several that receive and reverse amounts on the same few
 * instalments. Each round reads an instalment in a transaction of its own, pauses, then posts with
 * the row as it was read, which leaves room for another workstation to change it in between. A
 * stale row and a lock conflict are expected outcomes and get a line like the successes; any other
 * error leaves by exception and ends the run.
 */
#include "InstalmentReceipts.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/text/Format.h"
#include "receivables/ReceiptPosting.h"
#include "shell/Session.h"
#include "shell/ConnectionConfig.h"

#include <QDate>
#include <QRandomGenerator>
#include <QThread>

#include <cstdio>

namespace servertest {

namespace {

// Output to a pipe is buffered in blocks, so without the flush a reader would get the lines late,
// and a killed process would lose them.
void say(const QString& line) {
    std::fputs((line + QLatin1Char('\n')).toUtf8().constData(), stdout);
    std::fflush(stdout);
}

QString amountText(double amount) { return QString::number(amount, 'f', 2); }

// The transaction ends on return, so it does not stay open during the pause before posting.
receivables::Instalment readInstalment(db::Database& database, int codigo) {
    db::Transaction tr(database, db::TransactionParams{db::TransactionParams::Isolation::ReadCommitted, true, false, true});
    db::Statement st(tr, QStringLiteral("select %1 from CONTASR where CODIGO = :C").arg(receivables::instalmentColumns()));
    st.bind(QStringLiteral("C"), codigo);
    st.openCursor();
    st.fetch();
    return receivables::instalmentFrom(st);
}

} // namespace

// A missing argument reads as empty text or 0, so no round count means no operation. With rounds
// to run, the list must hold at least one instalment, since one is picked by index.
int runInstalmentReceipts(const QStringList& a) {
    const QString location = a.value(0);
    const int station = a.value(1).toInt();
    const int rounds = a.value(2).toInt();
    const QString conta = a.value(3);
    QList<int> instalments;
    for (const QString& code : a.value(4).split(QLatin1Char(','), Qt::SkipEmptyParts))
        instalments << code.toInt();
    auto database = db::Database::attach(
        location, shell::workstationLogin(qEnvironmentVariable("TARVO_STATION_USER"), qEnvironmentVariable("TARVO_STATION_PASSWORD")));
    // A user of its own per workstation (its own line of the activity log), holding no right.
    shell::setCurrentUser({QStringLiteral("%1").arg(station + 1, 5, 10, QLatin1Char('0')),
                           QStringLiteral("ESTACAO %1").arg(station + 1), QString(), QStringLiteral("N")});
    // A fixed seed per station repeats its draws from run to run, while stations differ from each
    // other; only the timing between them varies.
    QRandomGenerator random(static_cast<quint32>(1000 + station));
    receivables::ReceiptPosting posting(*database, shell::LockRetry{400, 20});
    const QDate today = QDate::currentDate();
    for (int r = 0; r < rounds; ++r) {
        const int codigo = instalments[static_cast<int>(random.bounded(static_cast<quint32>(instalments.size())))];
        const receivables::Instalment shown = readInstalment(*database, codigo);
        // The cashier looks at the row a moment before pressing the button.
        QThread::usleep(random.bounded(3000u));
        receivables::ReceiptEntry entry;
        entry.date = today;
        entry.dateText = text::dateToStr(today);
        entry.conta = conta;
        const bool whole = random.bounded(2u) == 0;
        try {
            if (!shown.settled()) {
                const double left = shown.balance();
                // An open balance of 80.00 is received as 80.00 or 40.00. A last 0.01 cannot be
                // halved in whole cents, so it is taken whole.
                entry.amount = whole || left < 0.02 ? left : text::roundMoney(left / 2);
                entry.amountText = text::formatNumber(QStringLiteral("%10.2n"), entry.amount);
                const receivables::ReceiptResult result = posting.receive(shown, entry);
                say(QStringLiteral("RECEIVED %1 %2 %3").arg(codigo).arg(amountText(entry.amount)).arg(result.cash->caixa.value(0)));
            } else {
                // A partial reversal is capped at 100: of 250 received it takes 100, of 60 it
                // takes all 60.
                entry.amount = whole ? shown.valorPg : qMin(100.0, shown.valorPg);
                entry.amountText = text::formatNumber(QStringLiteral("%10.2n"), entry.amount);
                const receivables::ReceiptResult result =
                    posting.reverse(shown, entry, receivables::ReversalKind::Settled);
                say(QStringLiteral("REVERSED %1 %2 %3").arg(codigo).arg(amountText(entry.amount)).arg(result.cash->caixa.value(0)));
            }
        } catch (const receivables::ReceiptRefusal& refusal) {
            if (refusal.text() != receivables::message::changedElsewhere)
                throw std::runtime_error(refusal.text().toStdString());
            say(QStringLiteral("STALE %1").arg(codigo));
        } catch (const db::Error& e) {
            if (!e.isLockConflict())
                throw;
            say(QStringLiteral("BUSY %1").arg(codigo));
        }
    }
    return 0;
}

} // namespace servertest
