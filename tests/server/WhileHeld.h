#pragma once

#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/ScriptedModal.h"

#include <QElapsedTimer>
#include <QString>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <exception>
#include <functional>
#include <thread>

namespace servertest {

// How a piece of work ended that ran while another workstation held rows it needs.
struct HeldOutcome {
    bool endedBeforeTheCommit = false;   // it ended without ever meeting the rows held
    QString failure;                     // what it threw, empty when nothing
};

namespace held {

// The attachment's key in the monitoring tables.
inline qint64 attachmentOf(db::Database& database) {
    db::Transaction tr(database, db::TransactionParams::snapshot());
    db::Statement st(tr, QStringLiteral("select CURRENT_CONNECTION from RDB$DATABASE"));
    st.openCursor();
    st.fetch();
    const qint64 id = st.value(0).toLongLong();
    st.closeCursor();
    return id;
}

// How often the attachments whose monitoring column (MON$ATTACHMENT_ID, MON$REMOTE_PID) holds the
// value have met a record another transaction was changing: waits for it, or conflicts reported at
// once to a transaction that does not wait. Read through another attachment in a transaction of
// its own, as the monitoring tables are a snapshot taken once per transaction.
inline qint64 recordsMetWhere(db::Database& watching, const char* column, qint64 value) {
    db::Transaction tr(watching, db::TransactionParams::snapshot());
    db::Statement st(tr, QStringLiteral("select coalesce(sum(r.MON$RECORD_WAITS + r.MON$RECORD_CONFLICTS), 0) "
                                        "from MON$ATTACHMENTS a join MON$RECORD_STATS r on r.MON$STAT_ID = a.MON$STAT_ID "
                                        "where a.%1 = :V").arg(QLatin1String(column)));
    st.bind(QStringLiteral("V"), value);
    st.openCursor();
    st.fetch();
    const qint64 met = st.value(0).toLongLong();
    st.closeCursor();
    return met;
}

// The same, of one attachment, and of a workstation process (by its process id).
inline qint64 recordsMet(db::Database& watching, qint64 attachment) {
    return recordsMetWhere(watching, "MON$ATTACHMENT_ID", attachment);
}
inline qint64 recordsMetByProcess(db::Database& watching, qint64 pid) {
    return recordsMetWhere(watching, "MON$REMOTE_PID", pid);
}

// Every attachment with its process and what it met, for a failure's message.
inline QString attachmentsTold(db::Database& watching) {
    db::Transaction tr(watching, db::TransactionParams::snapshot());
    db::Statement st(tr, QStringLiteral("select a.MON$ATTACHMENT_ID, a.MON$REMOTE_PID, r.MON$RECORD_WAITS, r.MON$RECORD_CONFLICTS "
                                        "from MON$ATTACHMENTS a join MON$RECORD_STATS r on r.MON$STAT_ID = a.MON$STAT_ID"));
    st.openCursor();
    QStringList out;
    while (st.fetch())
        out << QStringLiteral("%1 pid %2 waits %3 conflicts %4")
                   .arg(st.value(0).toLongLong())
                   .arg(st.value(1).toLongLong())
                   .arg(st.value(2).toLongLong())
                   .arg(st.value(3).toLongLong());
    st.closeCursor();
    return out.join(QStringLiteral("; "));
}

} // namespace held

// Waits until every one of the workstation processes (by their process ids) has met a record held
// by another transaction since the call (a wait or a conflict counted after it): each of them is
// then at work on the rows a holder keeps, and stays there until the holder ends. Called while the
// rows are held, so that what is counted is of the holder's time alone. False, with the test failed,
// at the time-out.
inline bool waitUntilEachMeets(db::Database& watching, const QList<qint64>& processes,
                               std::chrono::milliseconds timeout = std::chrono::milliseconds(ui::ScriptedModal::kHangMs)) {
    QList<qint64> before;
    for (qint64 pid : processes)
        before << held::recordsMetByProcess(watching, pid);
    QElapsedTimer waited;
    waited.start();
    for (int k = 0; k < processes.size();) {
        if (held::recordsMetByProcess(watching, processes[k]) > before[k]) {
            ++k;
            continue;
        }
        if (waited.elapsed() > timeout.count()) {
            ADD_FAILURE() << "workstation process " << processes[k] << " did not meet the rows held within "
                          << timeout.count() << " ms; attachments: " << held::attachmentsTold(watching).toStdString();
            return false;
        }
        QThread::msleep(5);
    }
    return true;
}

// Runs `work` on a thread of its own, through the attachment `working`, while `holding` keeps its
// changes uncommitted; commits them once the work has met the rows held (the monitoring tables,
// read through `watching`, which sees `working`, count a wait or a conflict of its attachment on a
// record), or once the work has ended without meeting them (told in the outcome), and waits for
// the work to end. Nothing is left to timing: on a loaded machine the holder simply waits longer.
// Work that neither meets the rows nor ends within the time-out fails the test; the holder then
// commits so that the work can end.
inline HeldOutcome runWhileHeld(db::Transaction& holding, db::Database& working, db::Database& watching,
                                const std::function<void()>& work,
                                std::chrono::milliseconds timeout = std::chrono::milliseconds(ui::ScriptedModal::kHangMs)) {
    const qint64 attachment = held::attachmentOf(working);
    const qint64 metBefore = held::recordsMet(watching, attachment);
    std::atomic<bool> ended{false};
    std::atomic<bool> committed{false};
    HeldOutcome outcome;
    std::thread worker([&] {
        try {
            work();
        } catch (const std::exception& e) {
            outcome.failure = QString::fromUtf8(e.what());
        }
        outcome.endedBeforeTheCommit = !committed;
        ended = true;
    });
    QElapsedTimer waited;
    waited.start();
    bool met = false;
    while (!ended && !(met = held::recordsMet(watching, attachment) > metBefore)) {
        if (waited.elapsed() > timeout.count()) {
            ADD_FAILURE() << "the work neither met the rows held nor ended within " << timeout.count() << " ms";
            break;
        }
        QThread::msleep(5);
    }
    committed = true;
    holding.commit();
    worker.join();
    return outcome;
}

} // namespace servertest
