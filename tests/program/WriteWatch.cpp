/*
 * Finds written tables by comparing two snapshots of the engine's running totals: counts reads
 * them, reset stores one in last_, and written lists the tables whose total has grown since.
 */
#include "WriteWatch.h"

#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

namespace programtest {

WriteWatch::WriteWatch(const testsupport::TestDatabase& t) : attachment_(t.attachAnother()) { reset(); }

WriteWatch::~WriteWatch() = default;

QMap<QString, qint64> WriteWatch::counts() const {
    // The database's own totals: every attachment, those closed since included. A new transaction
    // takes a new look.
    db::Transaction tr(*attachment_);
    db::Statement st(tr, QStringLiteral(
        "select trim(t.MON$TABLE_NAME), r.MON$RECORD_INSERTS + r.MON$RECORD_UPDATES + r.MON$RECORD_DELETES "
        "from MON$TABLE_STATS t join MON$RECORD_STATS r on r.MON$STAT_ID = t.MON$RECORD_STAT_ID "
        "where t.MON$STAT_GROUP = 0"));
    st.openCursor();
    QMap<QString, qint64> out;
    while (st.fetch()) {
        const QString table = st.value(0).toString();
        if (!table.startsWith(QLatin1String("X_")) && table != QLatin1String("ARQLOG") &&
            !table.startsWith(QLatin1String("RDB$")) && !table.startsWith(QLatin1String("MON$")))
            out.insert(table, st.value(1).toLongLong());
    }
    return out;
}

void WriteWatch::reset() { last_ = counts(); }

QStringList WriteWatch::written() {
    const QMap<QString, qint64> now = counts();
    QStringList out;
    // A table missing from last_ counts as 0 there, so its first write is seen: none before and 2
    // now is listed, 5 before and 5 now is not.
    for (auto it = now.cbegin(); it != now.cend(); ++it)
        if (it.value() > last_.value(it.key()))
            out << it.key();
    // The new snapshot becomes the base, so the next call does not list the same writes again.
    last_ = now;
    return out;
}

} // namespace programtest
