#include "shell/DatabaseVersion.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "shell/ConnectionConfig.h"
#include "shell/ConnectionFailure.h"

#include <QRegularExpression>
#include <QStringList>

#include <ibase.h>

#include <utility>

namespace shell {

namespace {

const QString kPrefix = QStringLiteral("tarvo-dep ");

// Takes every privilege (on tables and views, generators, procedures, exceptions, and any other)
// from the workstations' roles of the other versions, keeping the roles and their members: from
// the commit on, a program of an earlier version reaches nothing here, before the role's update
// (scripts/server-app-user) hands those members over to this version's role and drops the roles.
// The database's owner and SYSDBA, who alone make the owner's start, take them whoever granted them.
// A role's name goes into the statement bare (in dialect 1 a double-quoted text is a string); a name
// no bare identifier writes is no role a program logs in with, and is left alone.
void revokeOtherVersionsRoles(db::Transaction& tr) {
    static const QRegularExpression bare(QStringLiteral("^[A-Z][A-Z0-9_$]*$"));
    QStringList roles;
    {
        db::Statement st(tr, QStringLiteral("select distinct trim(RDB$USER) from RDB$USER_PRIVILEGES "
                                            "where RDB$USER_TYPE = 13 and RDB$USER starting with :PREFIX "
                                            "and RDB$USER <> :ROLE"));   // 13: a role
        st.bind(QStringLiteral("PREFIX"), kWorkstationRolePrefix);
        st.bind(QStringLiteral("ROLE"), workstationRole());
        st.openCursor();
        while (st.fetch())
            roles << st.value(0).toString();
    }
    for (const QString& role : std::as_const(roles))
        if (bare.match(role).hasMatch())
            db::Statement(tr, QStringLiteral("revoke all on all from role ") + role).execute();
}

} // namespace

QString versionRecordName(const QString& version) { return kPrefix + version; }

QVersionNumber recordedVersion(db::Database& database) {
    db::Transaction tr(database, db::TransactionParams::readCommitted());
    {
        db::Statement table(tr, QStringLiteral("select 1 from RDB$RELATIONS where RDB$RELATION_NAME = 'ATUALIZACOES'"));
        table.openCursor();
        if (!table.fetch())
            return {};
    }
    QVersionNumber highest;
    try {
        db::Statement st(tr, QStringLiteral("select trim(NOME) from ATUALIZACOES where NOME starting with :P"));
        st.bind(QStringLiteral("P"), kPrefix);
        st.openCursor();
        while (st.fetch())
            highest = std::max(highest, QVersionNumber::fromString(st.value(0).toString().mid(kPrefix.size())));
    } catch (const db::Error& e) {
        if (!e.hasCode(isc_no_priv))
            throw;
        return {};
    }
    return highest;
}

QVersionNumber programVersion() { return QVersionNumber::fromString(packageVersion()); }

void recordProgramVersion(db::Database& database) {
    db::Transaction tr(database, db::TransactionParams::snapshot());
    revokeOtherVersionsRoles(tr);
    // (a grant already there is left as it is)
    db::Statement(tr, QStringLiteral("grant select on ATUALIZACOES to PUBLIC")).execute();
    db::Statement st(tr, QStringLiteral("update or insert into ATUALIZACOES (NOME, DATA) values (:N, CURRENT_TIMESTAMP) "
                                        "matching (NOME)"));
    st.bind(QStringLiteral("N"), versionRecordName(packageVersion()));
    st.execute();
    tr.commit();
}

QString versionNotRecordedText() {
    return QStringLiteral("O registro desta versão, que tira das estações de outras versões o acesso às tabelas, foi "
                          "recusado pelo banco, e nada dele foi gravado.");
}

QString newerDatabaseText(const QString& database, const QVersionNumber& recorded) {
    return QStringLiteral("O banco de dados %1 é da versão %2; este programa é a versão %3: instale a versão %2 nesta "
                          "estação (o pacote tarvo-dep %2, com o administrador) e abra o programa de novo. O programa "
                          "será fechado sem gravar nada no banco.")
        .arg(database, recorded.toString(), packageVersion());
}

QString upgradeStoppedText(const QString& database, const QString& reason) {
    return QStringLiteral("O banco de dados %1 não foi atualizado para esta versão do programa (tarvo-dep %2). %3 Esta "
                          "versão não foi registrada no banco: as estações que já a têm esperam até que seja, e o "
                          "programa será fechado. Resolvida a causa (quem prende a linha fora do programa, por "
                          "exemplo), abra o programa de novo aqui, como dono do banco: a atualização será tentada de "
                          "novo.")
        .arg(database, packageVersion(), reason);
}

} // namespace shell
