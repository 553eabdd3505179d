#include "shell/EarlierWorkstations.h"

#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "shell/ConnectionConfig.h"
#include "shell/ConnectionFailure.h"

#include <QFile>
#include <QRegularExpression>
#include <QVariantMap>
#include <QVersionNumber>

#include <algorithm>
#include <optional>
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

// One privilege a user or role holds itself, as the catalogue lists it.
struct Held {
    QString privilege;   // S, I, U, D, R on a table; G on a generator; L: ALTER ANY SEQUENCE; M: a role...
    QString object;
    int type = 0;        // the object's kind: 0 a table or view, 14 a generator, 13 a role...
    QString field;       // a column's privilege names the column
    int grantOption = 0; // 1: WITH GRANT OPTION, 2: WITH ADMIN OPTION
    QString grantor;
    QString columnsOf;   // a domain the engine made for a column: the column's table
};

const QMap<QString, QString> kRowPrivileges{{QStringLiteral("S"), QStringLiteral("SELECT")},
                                            {QStringLiteral("I"), QStringLiteral("INSERT")},
                                            {QStringLiteral("U"), QStringLiteral("UPDATE")},
                                            {QStringLiteral("D"), QStringLiteral("DELETE")}};

constexpr int kTable = 0;
constexpr int kRole = 13;
constexpr int kGenerator = 14;
const QString kAlterAnySequence = QStringLiteral("L");
const QString kGenerators = QStringLiteral("SQL$GENERATORS");

bool isAlterAnySequence(const Held& h) { return h.privilege == kAlterAnySequence && h.object == kGenerators; }

// A privilege on one of the program's objects, of whatever kind.
bool onProgramObject(const Held& h, const ProgramObjects& program) {
    return isAlterAnySequence(h) || (h.type == kTable && program.tables.contains(h.object)) ||
           (h.type == kGenerator && program.generators.contains(h.object));
}

// One the first builds' script gave a workstation's user: the rows of a whole table, a generator's
// numbers, or the right to set counters, none to be granted on.
bool firstBuildsGave(const Held& h, const ProgramObjects& program) {
    if (h.grantOption != 0 || !h.field.isEmpty() || !onProgramObject(h, program))
        return false;
    return isAlterAnySequence(h) || (h.type == kTable && kRowPrivileges.contains(h.privilege)) ||
           (h.type == kGenerator && h.privilege == QLatin1String("G"));
}

// Membership of a workstations' role the program made, which the role's update hands over.
bool programRoleMembership(const Held& h) {
    return h.privilege == QLatin1String("M") && h.type == kRole && h.grantOption == 0 && isProgramRole(h.object);
}

// A write on one of the program's tables: INSERT, UPDATE (of the whole table or of columns) or DELETE.
bool writesProgramTable(const Held& h, const ProgramObjects& program) {
    return h.type == kTable && program.tables.contains(h.object) &&
           (h.privilege == QLatin1String("I") || h.privilege == QLatin1String("U") || h.privilege == QLatin1String("D"));
}

// The program's tables a login may write by grants of its own.
QSet<QString> writtenTables(const QList<Held>& held, const ProgramObjects& program) {
    QSet<QString> tables;
    for (const Held& h : held)
        if (writesProgramTable(h, program))
            tables << h.object;
    return tables;
}

// Every privilege each user holds itself (the server's administrator and the database's owner aside:
// they hold everything), as the catalogue lists them.
QMap<QString, QList<Held>> usersOwnPrivileges(db::Transaction& tr) {
    db::Statement st(tr, QStringLiteral(
        "select distinct trim(P.RDB$USER), trim(P.RDB$PRIVILEGE), trim(P.RDB$RELATION_NAME), P.RDB$OBJECT_TYPE, "
        "trim(P.RDB$FIELD_NAME), coalesce(P.RDB$GRANT_OPTION, 0), trim(P.RDB$GRANTOR), "
        // A domain the engine made for a table's column (RDB$nnn) is told by its table.
        "case when P.RDB$OBJECT_TYPE = 9 and P.RDB$RELATION_NAME starting with 'RDB$' then "
        "(select first 1 trim(F.RDB$RELATION_NAME) from RDB$RELATION_FIELDS F where F.RDB$FIELD_SOURCE = P.RDB$RELATION_NAME) end "
        "from RDB$USER_PRIVILEGES P where P.RDB$USER_TYPE = 8 "   // 8: a user
        "and P.RDB$USER not in ('PUBLIC', 'SYSDBA') and P.RDB$USER <> (select MON$OWNER from MON$DATABASE)"));
    st.openCursor();
    QMap<QString, QList<Held>> out;
    while (st.fetch())
        out[st.value(0).toString()] << Held{st.value(1).toString(), st.value(2).toString(), st.value(3).toInt(),
                                            st.value(4).toString(), st.value(5).toInt(), st.value(6).toString(),
                                            st.value(7).toString()};
    return out;
}

// Whether a user is a workstation the first builds set up, however narrowed since: everything it
// holds itself is of a kind their script gave, and by that it may still write more than half of the
// program's tables, which no login of the shop's was ever given that way.
bool firstBuildsWorkstation(const QString& user, const QList<Held>& held, const ProgramObjects& program) {
    if (!isBareName(user))
        return false;
    for (const Held& h : held) {
        if (programRoleMembership(h))
            continue;
        if (!firstBuildsGave(h, program) || !isBareName(h.object) || !(h.grantor.isEmpty() || isBareName(h.grantor)))
            return false;
    }
    return 2 * writtenTables(held, program).size() > program.tables.size();
}

TakenPrivileges::User takeFromUser(db::Transaction& tr, const QString& user, const QList<Held>& held,
                                   const ProgramObjects& program) {
    TakenPrivileges::User taken{user, {}, 0, false};
    QMap<QString, QSet<QString>> tables;
    QSet<QString> generators;
    for (const Held& h : held) {
        if (!firstBuildsGave(h, program))
            continue;   // (its roles stay)
        QString what;
        if (isAlterAnySequence(h)) {
            what = QStringLiteral("alter any sequence");
            taken.alterAnySequence = true;
        } else if (h.type == kGenerator) {
            what = QStringLiteral("usage on sequence ") + h.object;
            generators << h.object;
        } else {
            what = kRowPrivileges.value(h.privilege).toLower() + QStringLiteral(" on ") + h.object;
            tables[kRowPrivileges.value(h.privilege)] << h.object;
        }
        // Each as its grantor granted it: the owner, unlike SYSDBA, otherwise takes only its own.
        db::Statement(tr, QStringLiteral("revoke %1 from user %2%3")
                              .arg(what, user, h.grantor.isEmpty() ? QString() : QStringLiteral(" granted by ") + h.grantor))
            .execute();
    }
    for (auto it = tables.cbegin(); it != tables.cend(); ++it)
        taken.tables[it.key()] = it.value().size();
    taken.generators = generators.size();
    return taken;
}

void makeThisVersionsRole(db::Transaction& tr) {
    const QString role = workstationRole();
    if (!found(tr, QStringLiteral("select 1 from RDB$ROLES where RDB$ROLE_NAME = :ROLE"), {{QStringLiteral("ROLE"), role}}))
        db::Statement(tr, QStringLiteral("create role ") + role).execute();
}

void grantThisVersionsRole(db::Transaction& tr, const QString& user) {
    const QString role = workstationRole();
    makeThisVersionsRole(tr);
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

// Privileges on as many objects each, together, most objects first: "SELECT, INSERT, UPDATE e DELETE
// em 109 tabelas", in the order given.
QStringList byCount(const QList<QPair<QString, int>>& counted, const QString& one, const QString& many) {
    QMap<int, QStringList> together;
    for (const auto& [privilege, count] : counted)
        if (count > 0)
            together[count] << privilege;
    QStringList out;
    const QList<int> counts = together.keys();
    for (auto count = counts.crbegin(); count != counts.crend(); ++count)
        out << QStringLiteral("%1 em %2 %3").arg(listed(together.value(*count))).arg(*count).arg(*count == 1 ? one : many);
    return out;
}

QString userText(const TakenPrivileges::User& user) {
    QList<QPair<QString, int>> tables;
    for (const QString& privilege : {QStringLiteral("SELECT"), QStringLiteral("INSERT"), QStringLiteral("UPDATE"),
                                     QStringLiteral("DELETE")})
        tables.append({privilege, user.tables.value(privilege)});
    QStringList what = byCount(tables, QStringLiteral("tabela"), QStringLiteral("tabelas"));
    what += byCount({{QStringLiteral("USAGE"), user.generators}}, QStringLiteral("gerador"), QStringLiteral("geradores"));
    if (user.alterAnySequence)
        what << QStringLiteral("ALTER ANY SEQUENCE");
    return QStringLiteral("do usuário %1, a quem as primeiras versões deram as tabelas do programa diretamente: %2; "
                          "ele recebeu o papel %3")
        .arg(user.name, listed(what), workstationRole());
}

// A privilege as GRANT writes it: "SELECT", "UPDATE de colunas", "CREATE TABLE", "SELECT WITH GRANT
// OPTION".
QString privilegeText(const Held& h) {
    static const QMap<QString, QString> names{
        {QStringLiteral("S"), QStringLiteral("SELECT")},     {QStringLiteral("I"), QStringLiteral("INSERT")},
        {QStringLiteral("U"), QStringLiteral("UPDATE")},     {QStringLiteral("D"), QStringLiteral("DELETE")},
        {QStringLiteral("R"), QStringLiteral("REFERENCES")}, {QStringLiteral("X"), QStringLiteral("EXECUTE")},
        {QStringLiteral("G"), QStringLiteral("USAGE")},      {QStringLiteral("C"), QStringLiteral("CREATE")},
        {QStringLiteral("L"), QStringLiteral("ALTER ANY")},  {QStringLiteral("O"), QStringLiteral("DROP ANY")}};
    QString text = names.value(h.privilege, h.privilege);
    // A definition's right names the kind of object: SQL$GENERATORS, the sequences.
    static const QMap<QString, QString> kinds{
        {QStringLiteral("SQL$TABLES"), QStringLiteral("TABLE")},         {QStringLiteral("SQL$VIEWS"), QStringLiteral("VIEW")},
        {QStringLiteral("SQL$PROCEDURES"), QStringLiteral("PROCEDURE")}, {QStringLiteral("SQL$FUNCTIONS"), QStringLiteral("FUNCTION")},
        {QStringLiteral("SQL$PACKAGES"), QStringLiteral("PACKAGE")},     {QStringLiteral("SQL$GENERATORS"), QStringLiteral("SEQUENCE")},
        {QStringLiteral("SQL$DOMAINS"), QStringLiteral("DOMAIN")},       {QStringLiteral("SQL$EXCEPTIONS"), QStringLiteral("EXCEPTION")},
        {QStringLiteral("SQL$ROLES"), QStringLiteral("ROLE")},           {QStringLiteral("SQL$CHARSETS"), QStringLiteral("CHARACTER SET")},
        {QStringLiteral("SQL$COLLATIONS"), QStringLiteral("COLLATION")}, {QStringLiteral("SQL$FILTERS"), QStringLiteral("FILTER")}};
    if (h.object.startsWith(QLatin1String("SQL$"))) {
        if (h.object == QLatin1String("SQL$DATABASE"))
            text = text.section(QLatin1Char(' '), 0, 0) + QStringLiteral(" DATABASE");
        else
            text += QLatin1Char(' ') + kinds.value(h.object, h.object.mid(4));
    }
    if (!h.field.isEmpty())
        text += QStringLiteral(" de colunas");
    if (h.grantOption == 1)
        text += QStringLiteral(" WITH GRANT OPTION");
    return text;
}

// What a login the record left as it was holds: on the program's objects by how many of each, and
// besides, its roles, its rights of definition and what it holds on each object that is not the
// program's.
QString holdingsText(const QList<Held>& held, const ProgramObjects& program) {
    QStringList order;   // the privileges in the order the catalogue's letters sort
    QMap<QString, QSet<QString>> tables;
    QMap<QString, QSet<QString>> generators;
    QStringList definitions;
    QStringList roles;
    QMap<QString, QStringList> elsewhere;   // object -> privileges
    QList<Held> sorted = held;
    static const QString letters = QStringLiteral("SIUDRXGCLOM");
    std::stable_sort(sorted.begin(), sorted.end(), [](const Held& a, const Held& b) {
        return letters.indexOf(a.privilege) < letters.indexOf(b.privilege);
    });
    for (const Held& h : std::as_const(sorted)) {
        const QString privilege = privilegeText(h);
        if (h.privilege == QLatin1String("M") && h.type == kRole) {
            roles << QStringLiteral("o papel ") + h.object + (h.grantOption == 2 ? QStringLiteral(" WITH ADMIN OPTION") : QString());
        } else if (h.object.startsWith(QLatin1String("SQL$"))) {
            if (!definitions.contains(privilege))
                definitions << privilege;
        } else if (onProgramObject(h, program)) {
            (h.type == kTable ? tables : generators)[privilege] << h.object;
            if (!order.contains(privilege))
                order << privilege;
        } else {
            const QString object = h.columnsOf.isEmpty() ? h.object : QStringLiteral("colunas de ") + h.columnsOf;
            if (!elsewhere[object].contains(privilege))
                elsewhere[object] << privilege;
        }
    }
    QList<QPair<QString, int>> onTables;
    QList<QPair<QString, int>> onGenerators;
    for (const QString& privilege : std::as_const(order)) {
        onTables.append({privilege, int(tables.value(privilege).size())});
        onGenerators.append({privilege, int(generators.value(privilege).size())});
    }
    QStringList programs = byCount(onTables, QStringLiteral("tabela do programa"), QStringLiteral("tabelas do programa"));
    programs += byCount(onGenerators, QStringLiteral("gerador"), QStringLiteral("geradores"));
    QStringList others;
    for (const QString& definition : std::as_const(definitions))
        (definition.startsWith(QLatin1String("ALTER ANY SEQUENCE")) ? programs : others) << definition;
    // The objects that are not the program's, those of the same privileges together.
    QMap<QString, QStringList> objectsOf;
    QStringList privilegeLists;
    for (auto it = elsewhere.cbegin(); it != elsewhere.cend(); ++it) {
        const QString privileges = listed(it.value());
        if (!privilegeLists.contains(privileges))
            privilegeLists << privileges;
        objectsOf[privileges] << it.key();
    }
    for (const QString& privileges : std::as_const(privilegeLists))
        others << QStringLiteral("%1 em %2").arg(privileges, listed(objectsOf.value(privileges)));
    others += roles;
    QString text = listed(programs);
    if (!others.isEmpty())
        text += QStringLiteral("; além disso, ") + listed(others);
    return text;
}

// The version whose workstations' role this is (TARVO_ESTACAO: before 0.5), when it is the
// program's.
std::optional<QVersionNumber> roleVersion(const QString& name) {
    if (name == kWorkstationRolePrefix)
        return QVersionNumber(0, 4);
    static const QStringList versions = [] {
        QStringList out{packageVersion()};
        QFile f(QStringLiteral(":/schema/versions.txt"));
        if (f.open(QIODevice::ReadOnly))
            for (const QString& line : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
                const QString version = line.section(QLatin1Char(' '), 0, 0).trimmed();
                if (!version.isEmpty() && !version.startsWith(QLatin1Char('#')))
                    out << version;
            }
        return out;
    }();
    for (const QString& version : versions) {
        const QVersionNumber number = QVersionNumber::fromString(version);
        if (number >= QVersionNumber(0, 5) &&
            name == kWorkstationRolePrefix + QLatin1Char('_') + QString(version).replace(QLatin1Char('.'), QLatin1Char('_')))
            return number;
    }
    return std::nullopt;
}

// Every privilege a role holds, as the catalogue lists it.
QList<Held> rolesPrivileges(db::Transaction& tr, const QString& role) {
    db::Statement st(tr, QStringLiteral(
        "select distinct trim(RDB$PRIVILEGE), trim(RDB$RELATION_NAME), RDB$OBJECT_TYPE, trim(RDB$FIELD_NAME), "
        "coalesce(RDB$GRANT_OPTION, 0), trim(RDB$GRANTOR) from RDB$USER_PRIVILEGES "
        "where RDB$USER = :ROLE and RDB$USER_TYPE = 13"));   // 13: a role
    st.bind(QStringLiteral("ROLE"), role);
    st.openCursor();
    QList<Held> out;
    while (st.fetch())
        out << Held{st.value(0).toString(), st.value(1).toString(), st.value(2).toInt(), st.value(3).toString(),
                    st.value(4).toInt(), st.value(5).toString(), QString()};
    return out;
}

QString grantedBy(const Held& h) {
    return h.grantor.isEmpty() || !isBareName(h.grantor) ? QString() : QStringLiteral(" granted by ") + h.grantor;
}

// What a privilege on one of the program's objects is revoked as, whole (an UPDATE of columns with
// its table's).
QString revokedAs(const Held& h) {
    if (isAlterAnySequence(h))
        return QStringLiteral("alter any sequence");
    if (h.type == kGenerator)
        return QStringLiteral("usage on sequence ") + h.object;
    return kRowPrivileges.value(h.privilege, QStringLiteral("REFERENCES")).toLower() + QStringLiteral(" on ") + h.object;
}

// What a privilege on an object that is not the program's is granted as, as it is ("update (META)
// on LOJA_METAS", "execute on procedure LOJA_FECHA", "create table"); empty for one no statement of
// this database writes.
QString grantedAs(const Held& h) {
    if (!isBareName(h.object.startsWith(QLatin1String("SQL$")) ? QStringLiteral("X") : h.object) ||
        !(h.field.isEmpty() || isBareName(h.field)))
        return {};
    if (h.object.startsWith(QLatin1String("SQL$")))
        return privilegeText(Held{h.privilege, h.object, h.type, {}, 0, {}, {}}).toLower();
    static const QMap<int, QString> kinds{{5, QStringLiteral("execute on procedure ")},
                                          {7, QStringLiteral("usage on exception ")},
                                          {kGenerator, QStringLiteral("usage on sequence ")},
                                          {15, QStringLiteral("execute on function ")},
                                          {18, QStringLiteral("execute on package ")}};
    if (h.type != kTable)
        return kinds.contains(h.type) ? kinds.value(h.type) + h.object : QString();
    static const QMap<QString, QString> rows{{QStringLiteral("S"), QStringLiteral("select")}, {QStringLiteral("I"), QStringLiteral("insert")},
                                             {QStringLiteral("U"), QStringLiteral("update")}, {QStringLiteral("D"), QStringLiteral("delete")},
                                             {QStringLiteral("R"), QStringLiteral("references")}};
    if (!rows.contains(h.privilege))
        return {};
    return rows.value(h.privilege) + (h.field.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(h.field)) +
           QStringLiteral(" on ") + h.object;
}

// What the shop's grants to a role carried say: those on one object together, "SELECT, INSERT,
// UPDATE e DELETE em LOJA_METAS", the rights of definition alone ("CREATE TABLE").
QStringList carriedText(const QList<Held>& carried) {
    static const QString letters = QStringLiteral("SIUDRXGCLOM");
    QList<Held> sorted = carried;
    std::stable_sort(sorted.begin(), sorted.end(), [](const Held& a, const Held& b) {
        return a.object != b.object ? a.object < b.object : letters.indexOf(a.privilege) < letters.indexOf(b.privilege);
    });
    QStringList objects;
    QMap<QString, QStringList> privileges;
    for (const Held& h : std::as_const(sorted)) {
        QString text = privilegeText(h);
        if (!h.field.isEmpty())
            text.replace(QStringLiteral(" de colunas"), QStringLiteral(" (%1)").arg(h.field));
        if (h.object.startsWith(QLatin1String("SQL$"))) {
            objects << text;
            continue;
        }
        if (!privileges.contains(h.object))
            objects << h.object;
        if (!privileges[h.object].contains(text))
            privileges[h.object] << text;
    }
    QStringList out;
    for (const QString& object : std::as_const(objects))
        out << (privileges.contains(object) ? QStringLiteral("%1 em %2").arg(listed(privileges.value(object)), object) : object);
    return out;
}

// The program's roles of other versions: those up to 0.6 emptied; from those of 0.7 on what the
// program gave them taken and what the shop granted them carried to this version's role.
void holdOtherVersionsRolesOff(db::Transaction& tr, const ProgramObjects& program, TakenPrivileges& taken) {
    QStringList roles;
    {
        db::Statement st(tr, QStringLiteral("select distinct trim(RDB$USER) from RDB$USER_PRIVILEGES "
                                            "where RDB$USER_TYPE = 13 and RDB$USER starting with :PREFIX "
                                            "order by 1"));
        st.bind(QStringLiteral("PREFIX"), kWorkstationRolePrefix);
        st.openCursor();
        while (st.fetch())
            if (isProgramRole(st.value(0).toString()) && st.value(0).toString() != workstationRole())
                roles << st.value(0).toString();
    }
    for (const QString& role : std::as_const(roles)) {
        if (!isRoleOfTheProgramsObjectsOnly(role)) {
            db::Statement(tr, QStringLiteral("revoke all on all from role ") + role).execute();
            taken.roles << role;
            continue;
        }
        QList<Held> carried;
        QSet<QString> revoked;
        for (const Held& h : rolesPrivileges(tr, role)) {
            if (onProgramObject(h, program)) {
                const QString what = revokedAs(h) + QStringLiteral(" from role ") + role + grantedBy(h);
                if (!revoked.contains(what)) {
                    db::Statement(tr, QStringLiteral("revoke ") + what).execute();
                    revoked << what;
                }
                continue;
            }
            const QString what = grantedAs(h);
            if (what.isEmpty())
                continue;   // (no statement writes it: it stays the earlier role's)
            makeThisVersionsRole(tr);
            db::Statement(tr, QStringLiteral("grant %1 to role %2%3%4")
                                  .arg(what, workstationRole(), h.grantOption == 1 ? QStringLiteral(" with grant option") : QString(),
                                       grantedBy(h)))
                .execute();
            carried << h;
        }
        taken.narrowed << TakenPrivileges::Narrowed{role, carriedText(carried)};
    }
}

// The command that moves a login to this version's role, run on the server as printed. A name only
// quotes write ("caixa") no statement of a dialect-1 database takes: none moves it.
QString movingCommand(const QString& database, const QString& user) {
    if (!isBareName(user))
        return QStringLiteral("o nome dele só se escreve entre aspas, que nenhum comando deste banco de dialeto 1 aceita: "
                              "se for uma estação, dê a ela um usuário novo, como no servidor, com scripts/server-app-user %1 "
                              "e o nome novo")
            .arg(shellWord(database));
    return QStringLiteral("scripts/server-app-user %1 %2").arg(shellWord(database), user);
}

} // namespace

bool isProgramRole(const QString& name) { return roleVersion(name).has_value(); }

bool isRoleOfTheProgramsObjectsOnly(const QString& name) {
    const std::optional<QVersionNumber> version = roleVersion(name);
    return version && *version >= QVersionNumber(0, 7);
}

QString shellWord(const QString& word) {
    static const QRegularExpression bare(QStringLiteral("^[A-Za-z0-9_./:@%+=,-]+$"));
    if (bare.match(word).hasMatch())
        return word;
    return QLatin1Char('\'') + QString(word).replace(QLatin1Char('\''), QStringLiteral("'\\''")) + QLatin1Char('\'');
}

TakenPrivileges holdEarlierWorkstationsOff(db::Transaction& tr, const ProgramObjects& program) {
    TakenPrivileges taken;
    holdOtherVersionsRolesOff(tr, program, taken);
    const QMap<QString, QList<Held>> held = usersOwnPrivileges(tr);
    for (auto it = held.cbegin(); it != held.cend(); ++it) {
        if (firstBuildsWorkstation(it.key(), it.value(), program)) {
            taken.users << takeFromUser(tr, it.key(), it.value(), program);
            grantThisVersionsRole(tr, it.key());
        } else if (!writtenTables(it.value(), program).isEmpty()) {
            taken.kept << TakenPrivileges::Kept{it.key(), holdingsText(it.value(), program)};
        }
    }
    return taken;
}

QString takenPrivilegesText(const QString& database, const TakenPrivileges& taken) {
    QString text = QStringLiteral("O banco de dados %1 registrou esta versão do programa (tarvo-dep %2)")
                       .arg(database, packageVersion());
    if (taken.roles.isEmpty() && taken.narrowed.isEmpty() && taken.users.isEmpty()) {
        text += QLatin1Char('.');
    } else {
        text += QStringLiteral(" e tirou das estações das versões anteriores o acesso às tabelas do programa:");
        if (!taken.roles.isEmpty())
            text += QStringLiteral("\n- %1 %2, todos os privilégios (seus usuários passam ao papel %3 quando o "
                                   "administrador atualizar o papel das estações);")
                        .arg(taken.roles.size() == 1 ? QStringLiteral("do papel") : QStringLiteral("dos papéis"),
                             listed(taken.roles), workstationRole());
        for (const TakenPrivileges::Narrowed& role : taken.narrowed)
            text += QStringLiteral("\n- do papel %1, os privilégios nas tabelas e nos geradores do programa (seus usuários "
                                   "passam ao papel %2 quando o administrador atualizar o papel das estações);")
                        .arg(role.role, workstationRole());
        for (const TakenPrivileges::User& user : taken.users)
            text += QStringLiteral("\n- ") + userText(user) + QLatin1Char(';');
        text.chop(1);
        text += QLatin1Char('.');
    }
    // What the shop had granted an earlier version's role on its own objects, which this version's
    // role now holds.
    for (const TakenPrivileges::Narrowed& role : taken.narrowed) {
        if (role.carried.isEmpty())
            continue;
        text += QStringLiteral("\nO papel %1 recebeu, como estavam, os privilégios que o papel %2 tinha em objetos que não "
                               "são do programa:")
                    .arg(workstationRole(), role.role);
        for (const QString& grant : role.carried)
            text += QStringLiteral("\n- ") + grant + QLatin1Char(';');
        text.chop(1);
        text += QLatin1Char('.');
    }
    if (!taken.kept.isEmpty()) {
        text += QStringLiteral("\nFicaram com tudo o que tinham, por não terem apenas o que as primeiras versões davam a uma "
                               "estação ou não escreverem por ele em mais da metade das tabelas do programa, %1, que "
                               "escreve%2 em tabelas do programa por privilégios próprios (se algum for uma estação, o "
                               "comando ao lado dele, no servidor, com a senha da linha 2 do CONFIG.INI dessa estação, "
                               "tira dele todos os privilégios próprios e lhe dá o papel %3):")
                    .arg(taken.kept.size() == 1 ? QStringLiteral("este usuário") : QStringLiteral("estes usuários"),
                         taken.kept.size() == 1 ? QString() : QStringLiteral("m"), workstationRole());
        for (const TakenPrivileges::Kept& kept : taken.kept)
            text += QStringLiteral("\n- %1: %2 (%3);").arg(kept.name, kept.holds, movingCommand(database, kept.name));
        text.chop(1);
        text += QLatin1Char('.');
    }
    return text + QStringLiteral("\nOs demais usuários, papéis e privilégios do banco ficaram como estavam.");
}

} // namespace shell
