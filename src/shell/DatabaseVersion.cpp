#include "shell/DatabaseVersion.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "shell/ConnectionConfig.h"
#include "shell/ConnectionFailure.h"

#include <QRegularExpression>
#include <QStringList>
#include <QVariantMap>

#include <ibase.h>

#include <utility>

namespace shell {

namespace {

const QString kPrefix = QStringLiteral("tarvo-dep ");

// A name goes into a statement bare (in dialect 1 a double-quoted text is a string); a name no bare
// identifier writes is no role a program logs in with, nor a user scripts/server-app-user made, nor
// one of the schema's objects, and is left alone.
bool isBareName(const QString& name) {
    static const QRegularExpression bare(QStringLiteral("^[A-Z][A-Z0-9_$]*$"));
    return bare.match(name).hasMatch();
}

// Takes every privilege (on tables and views, generators, procedures, exceptions, and any other)
// from the workstations' roles of the other versions, keeping the roles and their members: from
// the commit on, a program of an earlier version reaches nothing here, before the role's update
// (scripts/server-app-user) hands those members over to this version's role and drops the roles.
// The database's owner and SYSDBA, who alone make the owner's start, take them whoever granted them.
void revokeOtherVersionsRoles(db::Transaction& tr) {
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
        if (isBareName(role))
            db::Statement(tr, QStringLiteral("revoke all on all from role ") + role).execute();
}

// Takes from every user other than SYSDBA and the database's owner that may write rows itself (a
// login that only reads, as a report's, keeps what it has) the privileges it holds itself on tables and views, generators (ALTER ANY
// SEQUENCE too), procedures and exceptions. The first builds of 0.1 granted them to each
// workstation's user, before there was a workstations' role, and the role's updates left such a
// user as it was: the programs of 0.1 to 0.4 reached everything through it, whatever role they
// named. Each privilege is taken as its grantor granted it (GRANTED BY: the owner, unlike SYSDBA,
// may otherwise take only its own grants), and the user's roles stay (REVOKE ALL ON ALL would take
// them too). Such a user is then made a member of this version's role (made here, without
// privileges, where missing), which the role's update gives the tables: its workstation of this
// version works again from that update on, as every other's.
void takeUsersOwnPrivileges(db::Transaction& tr) {
    struct Grant {
        QString user;
        int objectType;
        QString object;
        QString grantor;
    };
    QList<Grant> grants;
    {
        db::Statement st(tr, QStringLiteral(
            "select distinct trim(RDB$USER), RDB$OBJECT_TYPE, trim(RDB$RELATION_NAME), trim(RDB$GRANTOR) "
            "from RDB$USER_PRIVILEGES where RDB$USER_TYPE = 8 "   // 8: a user
            "and RDB$USER not in ('PUBLIC', 'SYSDBA') and RDB$USER <> (select MON$OWNER from MON$DATABASE) "
            // a user that writes rows itself (a login that only reads keeps what it has)
            "and RDB$USER in (select w.RDB$USER from RDB$USER_PRIVILEGES w where w.RDB$USER_TYPE = 8 "
            "and w.RDB$OBJECT_TYPE = 0 and w.RDB$PRIVILEGE in ('I', 'U', 'D')) "
            "and (RDB$OBJECT_TYPE in (0, 5, 7, 14) "   // a table or view, procedure, exception, generator
            "or (RDB$RELATION_NAME = 'SQL$GENERATORS' and RDB$PRIVILEGE = 'L'))"));   // ALTER ANY SEQUENCE
        st.openCursor();
        while (st.fetch())
            grants.append({st.value(0).toString(), st.value(1).toInt(), st.value(2).toString(), st.value(3).toString()});
    }
    QStringList users;
    for (const Grant& g : std::as_const(grants)) {
        if (!isBareName(g.user) || !isBareName(g.object) || !(g.grantor.isEmpty() || isBareName(g.grantor)))
            continue;
        QString what;
        if (g.object == QLatin1String("SQL$GENERATORS"))
            what = QStringLiteral("alter any sequence");
        else if (g.objectType == 5)
            what = QStringLiteral("execute on procedure ") + g.object;
        else if (g.objectType == 7)
            what = QStringLiteral("usage on exception ") + g.object;
        else if (g.objectType == 14)
            what = QStringLiteral("usage on sequence ") + g.object;
        else
            what = QStringLiteral("all on ") + g.object;
        db::Statement(tr, QStringLiteral("revoke %1 from user %2%3")
                              .arg(what, g.user, g.grantor.isEmpty() ? QString() : QStringLiteral(" granted by ") + g.grantor))
            .execute();
        if (!users.contains(g.user))
            users << g.user;
    }
    if (users.isEmpty())
        return;
    const QString role = workstationRole();
    const auto found = [&](const QString& sql, const QVariantMap& values) {
        db::Statement st(tr, sql);
        st.bind(values);
        st.openCursor();
        return st.fetch();
    };
    if (!found(QStringLiteral("select 1 from RDB$ROLES where RDB$ROLE_NAME = :ROLE"), {{QStringLiteral("ROLE"), role}}))
        db::Statement(tr, QStringLiteral("create role ") + role).execute();
    for (const QString& user : std::as_const(users))
        if (!found(QStringLiteral("select 1 from RDB$USER_PRIVILEGES where RDB$USER = :U and RDB$USER_TYPE = 8 "
                                  "and RDB$PRIVILEGE = 'M' and RDB$RELATION_NAME = :ROLE"),
                   {{QStringLiteral("U"), user}, {QStringLiteral("ROLE"), role}}))
            db::Statement(tr, QStringLiteral("grant %1 to user %2").arg(role, user)).execute();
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
    takeUsersOwnPrivileges(tr);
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
