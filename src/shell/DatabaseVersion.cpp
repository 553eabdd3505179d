#include "shell/DatabaseVersion.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "shell/ConnectionFailure.h"

#include <ibase.h>

namespace shell {

namespace {

const QString kPrefix = QStringLiteral("tarvo-dep ");

} // namespace

QString versionRecordName(const QString& version) { return kPrefix + version; }

RecordedVersion recordedVersion(db::Database& database) {
    db::Transaction tr(database, db::TransactionParams::readCommitted());
    {
        db::Statement table(tr, QStringLiteral("select 1 from RDB$RELATIONS where RDB$RELATION_NAME = 'ATUALIZACOES'"));
        table.openCursor();
        if (!table.fetch())
            return {};
    }
    RecordedVersion recorded;
    try {
        db::Statement st(tr, QStringLiteral("select trim(NOME) from ATUALIZACOES where NOME starting with :P"));
        st.bind(QStringLiteral("P"), kPrefix);
        st.openCursor();
        while (st.fetch()) {
            const QVersionNumber version = QVersionNumber::fromString(st.value(0).toString().mid(kPrefix.size()));
            if (version > recorded.version)
                recorded.version = version;
        }
    } catch (const db::Error& e) {
        if (!e.hasCode(isc_no_priv))
            throw;
        recorded.readable = false;
    }
    return recorded;
}

bool programIsNewer(const RecordedVersion& recorded) {
    return recorded.readable && recorded.version < QVersionNumber::fromString(packageVersion());
}

void recordProgramVersion(db::Database& database) {
    db::Transaction tr(database, db::TransactionParams::snapshot());
    db::Statement st(tr, QStringLiteral("update or insert into ATUALIZACOES (NOME, DATA) values (:N, CURRENT_TIMESTAMP) "
                                        "matching (NOME)"));
    st.bind(QStringLiteral("N"), versionRecordName(packageVersion()));
    st.execute();
    tr.commit();
}

} // namespace shell
