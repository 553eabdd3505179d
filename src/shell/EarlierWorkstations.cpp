#include "shell/EarlierWorkstations.h"

#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "shell/ConnectionConfig.h"
#include "shell/ConnectionFailure.h"

#include <QRegularExpression>
#include <QVariantMap>

#include <utility>

namespace shell {

namespace {

// A name goes into a statement bare (in dialect 1 a double-quoted text is a string); a name no bare
// identifier writes is no role or user a script of the program made, nor one of its objects.
bool isBareName(const QString& name) {
    static const QRegularExpression bare(QStringLiteral("^[A-Z][A-Z0-9_$]*$"));
    return bare.match(name).hasMatch();
}

bool found(db::Transaction& tr, const QString& sql, const QVariantMap& values) {
    db::Statement st(tr, sql);
    st.bind(values);
    st.openCursor();
    return st.fetch();
}

QStringList emptyOtherVersionsRoles(db::Transaction& tr) {
    QStringList roles;
    {
        db::Statement st(tr, QStringLiteral("select distinct trim(RDB$USER) from RDB$USER_PRIVILEGES "
                                            "where RDB$USER_TYPE = 13 and RDB$USER starting with :PREFIX "
                                            "order by 1"));   // 13: a role
        st.bind(QStringLiteral("PREFIX"), kWorkstationRolePrefix);
        st.openCursor();
        while (st.fetch())
            if (isProgramRole(st.value(0).toString()) && st.value(0).toString() != workstationRole())
                roles << st.value(0).toString();
    }
    for (const QString& role : std::as_const(roles))
        db::Statement(tr, QStringLiteral("revoke all on all from role ") + role).execute();
    return roles;
}

// One privilege a user holds itself, as the catalogue lists it.
struct Held {
    QString privilege;   // S, I, U, D on a table; G on a generator; L: ALTER ANY SEQUENCE
    QString object;
    QString grantor;
};

const QMap<QString, QString> kRowPrivileges{{QStringLiteral("S"), QStringLiteral("SELECT")},
                                            {QStringLiteral("I"), QStringLiteral("INSERT")},
                                            {QStringLiteral("U"), QStringLiteral("UPDATE")},
                                            {QStringLiteral("D"), QStringLiteral("DELETE")}};

// Each user's own privileges of the kinds the first builds granted, on the program's objects.
QMap<QString, QList<Held>> usersOwnPrivileges(db::Transaction& tr, const ProgramObjects& program) {
    db::Statement st(tr, QStringLiteral(
        "select distinct trim(RDB$USER), trim(RDB$PRIVILEGE), trim(RDB$RELATION_NAME), trim(RDB$GRANTOR), RDB$OBJECT_TYPE "
        "from RDB$USER_PRIVILEGES where RDB$USER_TYPE = 8 and RDB$FIELD_NAME is null "   // 8: a user
        "and RDB$USER not in ('PUBLIC', 'SYSDBA') and RDB$USER <> (select MON$OWNER from MON$DATABASE) "
        "and ((RDB$OBJECT_TYPE = 0 and RDB$PRIVILEGE in ('S', 'I', 'U', 'D')) "   // a table's rows
        "or (RDB$OBJECT_TYPE = 14 and RDB$PRIVILEGE = 'G') "                       // a generator's numbers
        "or (RDB$RELATION_NAME = 'SQL$GENERATORS' and RDB$PRIVILEGE = 'L'))"));    // ALTER ANY SEQUENCE
    st.openCursor();
    QMap<QString, QList<Held>> out;
    while (st.fetch()) {
        const Held held{st.value(1).toString(), st.value(2).toString(), st.value(3).toString()};
        const int type = st.value(4).toInt();
        const bool programs = held.privilege == QLatin1String("L") ||
                              (type == 0 ? program.tables.contains(held.object) : program.generators.contains(held.object));
        if (programs)
            out[st.value(0).toString()] << held;
    }
    return out;
}

// The first builds' workstation user: ALTER ANY SEQUENCE, and every row privilege on USUARIOS.
bool firstBuildsWorkstation(const QList<Held>& held) {
    QSet<QString> marks;
    for (const Held& h : held)
        if (h.privilege == QLatin1String("L"))
            marks << h.privilege;
        else if (h.object == QLatin1String("USUARIOS") && kRowPrivileges.contains(h.privilege))
            marks << h.privilege;
    return marks.size() == 5;
}

TakenPrivileges::User takeFromUser(db::Transaction& tr, const QString& user, const QList<Held>& held) {
    TakenPrivileges::User taken{user, {}, 0, false};
    for (const Held& h : held) {
        QString what;
        if (h.privilege == QLatin1String("L")) {
            what = QStringLiteral("alter any sequence");
            taken.alterAnySequence = true;
        } else if (h.privilege == QLatin1String("G")) {
            what = QStringLiteral("usage on sequence ") + h.object;
            ++taken.generators;
        } else {
            what = kRowPrivileges.value(h.privilege).toLower() + QStringLiteral(" on ") + h.object;
            ++taken.tables[kRowPrivileges.value(h.privilege)];
        }
        // Each as its grantor granted it: the owner, unlike SYSDBA, otherwise takes only its own.
        db::Statement(tr, QStringLiteral("revoke %1 from user %2%3")
                              .arg(what, user, h.grantor.isEmpty() ? QString() : QStringLiteral(" granted by ") + h.grantor))
            .execute();
    }
    return taken;
}

void grantThisVersionsRole(db::Transaction& tr, const QString& user) {
    const QString role = workstationRole();
    if (!found(tr, QStringLiteral("select 1 from RDB$ROLES where RDB$ROLE_NAME = :ROLE"), {{QStringLiteral("ROLE"), role}}))
        db::Statement(tr, QStringLiteral("create role ") + role).execute();
    if (!found(tr, QStringLiteral("select 1 from RDB$USER_PRIVILEGES where RDB$USER = :U and RDB$USER_TYPE = 8 "
                                  "and RDB$PRIVILEGE = 'M' and RDB$RELATION_NAME = :ROLE"),
               {{QStringLiteral("U"), user}, {QStringLiteral("ROLE"), role}}))
        db::Statement(tr, QStringLiteral("grant %1 to user %2").arg(role, user)).execute();
}

// "A, B e C"
QString listed(const QStringList& items) {
    if (items.size() < 2)
        return items.join(QString());
    return QStringList(items.mid(0, items.size() - 1)).join(QStringLiteral(", ")) + QStringLiteral(" e ") + items.last();
}

QString userText(const TakenPrivileges::User& user) {
    QStringList what;
    // The privileges on as many tables each, together: "SELECT, INSERT, UPDATE e DELETE em 109 tabelas".
    QMap<int, QStringList> byCount;
    for (const QString& privilege : {QStringLiteral("SELECT"), QStringLiteral("INSERT"), QStringLiteral("UPDATE"),
                                     QStringLiteral("DELETE")})
        if (user.tables.value(privilege) > 0)
            byCount[user.tables.value(privilege)] << privilege;
    const QList<int> counts = byCount.keys();
    for (auto count = counts.crbegin(); count != counts.crend(); ++count)
        what << QStringLiteral("%1 em %2 %3").arg(listed(byCount.value(*count))).arg(*count)
                    .arg(*count == 1 ? QStringLiteral("tabela") : QStringLiteral("tabelas"));
    if (user.generators > 0)
        what << QStringLiteral("USAGE em %1 %2").arg(user.generators)
                    .arg(user.generators == 1 ? QStringLiteral("gerador") : QStringLiteral("geradores"));
    if (user.alterAnySequence)
        what << QStringLiteral("ALTER ANY SEQUENCE");
    return QStringLiteral("do usuário %1, a quem as primeiras versões deram as tabelas do programa diretamente: %2; "
                          "ele recebeu o papel %3")
        .arg(user.name, listed(what), workstationRole());
}

} // namespace

bool isProgramRole(const QString& name) {
    static const QRegularExpression role(QStringLiteral("^%1(_[0-9]+_[0-9]+)?$").arg(kWorkstationRolePrefix));
    return role.match(name).hasMatch();
}

TakenPrivileges holdEarlierWorkstationsOff(db::Transaction& tr, const ProgramObjects& program) {
    TakenPrivileges taken;
    taken.roles = emptyOtherVersionsRoles(tr);
    const QMap<QString, QList<Held>> held = usersOwnPrivileges(tr, program);
    for (auto it = held.cbegin(); it != held.cend(); ++it) {
        if (!isBareName(it.key()) || !firstBuildsWorkstation(it.value()))
            continue;
        QList<Held> bare;
        for (const Held& h : it.value())
            if (isBareName(h.object) && (h.grantor.isEmpty() || isBareName(h.grantor)))
                bare << h;
        taken.users << takeFromUser(tr, it.key(), bare);
        grantThisVersionsRole(tr, it.key());
    }
    return taken;
}

QString takenPrivilegesText(const QString& database, const TakenPrivileges& taken) {
    QString text = QStringLiteral("O banco de dados %1 registrou esta versão do programa (tarvo-dep %2) e tirou das "
                                  "estações das versões anteriores o acesso às tabelas do programa:")
                       .arg(database, packageVersion());
    if (!taken.roles.isEmpty())
        text += QStringLiteral("\n- %1 %2, todos os privilégios (seus usuários passam ao papel %3 quando o "
                               "administrador atualizar o papel das estações);")
                    .arg(taken.roles.size() == 1 ? QStringLiteral("do papel") : QStringLiteral("dos papéis"),
                         listed(taken.roles), workstationRole());
    for (const TakenPrivileges::User& user : taken.users)
        text += QStringLiteral("\n- ") + userText(user) + QLatin1Char(';');
    text.chop(1);
    return text + QStringLiteral(".\nOs demais usuários, papéis e privilégios do banco ficaram como estavam.");
}

} // namespace shell
