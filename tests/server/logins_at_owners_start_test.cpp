// Who the owner's start of this version holds off on a shop of an earlier version, and who keeps all
// it has. A login is a workstation the first builds set up when every privilege it holds itself is of
// a kind their script gave (rows of whole program tables, program generators, setting counters; no
// REFERENCES, no grant option, nothing on a shop's object, no role of the shop's) and by those it may
// write (insert, update or delete) more than half of the program's tables: it loses them and gets
// this version's role. Every other login keeps all it has, and one that writes any program table by
// a privilege of its own is named as kept, with the command that would move it to the role.
//
// The table below holds the earlier station, the first builds' workstation narrowed every way its
// administrator could (each of six kinds kept or taken) and the shop's own logins and role. What
// each should meet is worked out here from what it may write, read back from the catalogue before
// the start, and checked after it by the catalogue, by trying a write, and by the owner's message.

#include "EarlierVersion.h"
#include "ShopFixture.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "shell/ConnectionConfig.h"
#include "shell/U_DM.h"
#include "support/FirstValue.h"
#include "support/QStringPrinter.h"

#include <QMap>
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <utility>
#include <vector>

using servertest::server;
using testsupport::firstValue;

namespace logins_at_owners_start {

// What the first builds' script gave a workstation, in six kinds a shop's administrator may have
// taken back one by one: a bit set keeps the kind.
enum Kind {
    kCounters = 1,         // ALTER ANY SEQUENCE
    kUsuariosWrites = 2,   // INSERT, UPDATE, DELETE on USUARIOS
    kInserts = 4,          // INSERT on every other table
    kUpdates = 8,
    kDeletes = 16,
    kGenerators = 32,      // USAGE on every generator
};
constexpr int kEveryKind = 63;

// One who holds grants on the shop's database before the new version.
struct Grantee {
    QString name;
    QString story;
    bool firstBuilds = false;    // given what the first builds' script gave, first
    QStringList then;            // the shop's later statements, once its own objects are there; %1: the name
    bool role = false;           // a role of the shop's, not a login
    QString ownsTable;           // a table the login makes itself (its columns' domains become its own)
};

// A statement for every table the database had before the shop's own: `before` NAME `after`.
QString everyTable(const QString& before, const QString& after, const QString& besides = QStringLiteral("''")) {
    return QStringLiteral("execute block as declare name varchar(63); begin for select trim(RDB$RELATION_NAME) from "
                          "RDB$RELATIONS where coalesce(RDB$SYSTEM_FLAG, 0) = 0 and RDB$RELATION_NAME not in "
                          "('PEDIDOS_WEB', 'PEDIDOS_CLI', ") +
           besides + QStringLiteral(") into :name do execute statement '") + before + QStringLiteral("' || name || '") + after +
           QStringLiteral("'; end");
}

bool isOneOf(const QString& letter, const char* letters) {
    return letter.size() == 1 && QByteArray(letters).contains(letter.at(0).toLatin1());
}

QString kindsText(int kept) {
    static const QStringList names{QStringLiteral("counters"), QStringLiteral("USUARIOS writes"), QStringLiteral("inserts"),
                                   QStringLiteral("updates"), QStringLiteral("deletes"), QStringLiteral("generators")};
    QStringList out;
    for (int bit = 0; bit < 6; ++bit)
        if (kept & (1 << bit))
            out << names[bit];
    return QStringLiteral("the first builds' workstation keeping ") +
           (out.isEmpty() ? QStringLiteral("none of its kinds") : out.join(QStringLiteral(", ")));
}

// The first builds' workstation with the kinds not in `kept` taken back.
Grantee narrowed(int kept) {
    Grantee g{QStringLiteral("ESTACAO_N%1").arg(kept, 2, 10, QLatin1Char('0')), kindsText(kept), true, {}, false, {}};
    if (!(kept & kCounters))
        g.then << QStringLiteral("revoke alter any sequence from %1");
    if (!(kept & kUsuariosWrites))
        g.then << QStringLiteral("revoke insert, update, delete on USUARIOS from %1");
    for (const auto& [kind, privilege] : {std::pair{kInserts, "insert"}, std::pair{kUpdates, "update"}, std::pair{kDeletes, "delete"}})
        if (!(kept & kind))
            g.then << everyTable(QStringLiteral("revoke ") + QString::fromLatin1(privilege) + QStringLiteral(" on "),
                                 QStringLiteral(" from %1"), QStringLiteral("'USUARIOS'"));
    if (!(kept & kGenerators))
        g.then << QStringLiteral("execute block as declare name varchar(63); begin for select trim(RDB$GENERATOR_NAME) from "
                                 "RDB$GENERATORS where coalesce(RDB$SYSTEM_FLAG, 0) = 0 into :name do "
                                 "execute statement 'revoke usage on sequence ' || name || ' from %1'; end");
    return g;
}

std::vector<Grantee> theShopsGrantees() {
    std::vector<Grantee> out;
    for (int kept = 0; kept <= kEveryKind; ++kept)
        out.push_back(narrowed(kept));
    out.push_back({QStringLiteral("ADMIN_DOIS"), QStringLiteral("a second administrator: GRANT ALL on every table"), false,
                   {everyTable(QStringLiteral("grant all on "), QStringLiteral(" to %1")), QStringLiteral("grant alter any sequence to %1")},
                   false, {}});
    out.push_back({QStringLiteral("CADASTRO"), QStringLiteral("a tool that registers the program's users"), false,
                   {QStringLiteral("grant select, insert, update on USUARIOS to %1")}, false, {}});
    out.push_back({QStringLiteral("CONTADORES"), QStringLiteral("a login that only sets counters"), false,
                   {QStringLiteral("grant alter any sequence to %1")}, false, {}});
    out.push_back({QStringLiteral("RELATORIO"), QStringLiteral("a report's login that reads"), false,
                   {QStringLiteral("grant select on MOVIMENTO to %1"), QStringLiteral("grant select on CONTASR to %1")}, false, {}});
    out.push_back({QStringLiteral("LOJA_WEB"), QStringLiteral("a login owning a table of its own"), false, {}, false,
                   QStringLiteral("PEDIDOS_WEB")});
    out.push_back({QStringLiteral("LOJA_CLIENTES"), QStringLiteral("a login owning a table of its own that adds customers"), false,
                   {QStringLiteral("grant insert on CLIENTES to %1")}, false, QStringLiteral("PEDIDOS_CLI")});
    out.push_back({QStringLiteral("INTEGRA"), QStringLiteral("a login granted one program table"), false,
                   {QStringLiteral("grant select, insert, update, delete on CLIENTES to %1")}, false, {}});
    out.push_back({QStringLiteral("ESTACAO_PAPEL_LOJA"), QStringLiteral("the first builds' workstation given the shop's role too"),
                   true, {QStringLiteral("grant LOJA_CAIXA to %1")}, false, {}});
    out.push_back({QStringLiteral("LOJA_CAIXA"), QStringLiteral("a role of the shop's holding what the first builds gave"), true,
                   {}, true, {}});
    return out;
}

// A privilege as the catalogue keeps it.
struct Privilege {
    QString letter;
    QString object;
    int type = 0;
    QString field;
    int grantOption = 0;
    QString line() const {
        return QStringLiteral("%1 %2 %3 %4 %5").arg(letter, object).arg(type).arg(field.isEmpty() ? QStringLiteral("-") : field).arg(grantOption);
    }
};

class LoginsAtOwnersStart : public servertest::EarlierVersion, public ::testing::WithParamInterface<const char*> {
protected:
    LoginsAtOwnersStart() : shopPassword(servertest::randomPassword()) {}

    void exec(const QString& sql) const { administrator()->executeImmediate(sql); }

    QList<Privilege> heldBy(const QString& grantee) const {
        QList<Privilege> out;
        for (const QVariantList& row : testsupport::rowsOf(*administrator(), QStringLiteral(
                 "select distinct trim(RDB$PRIVILEGE), trim(RDB$RELATION_NAME), RDB$OBJECT_TYPE, coalesce(trim(RDB$FIELD_NAME), ''), "
                 "coalesce(RDB$GRANT_OPTION, 0) from RDB$USER_PRIVILEGES where RDB$USER = '%1' order by 1, 2, 4")
                 .arg(grantee)))
            out << Privilege{row[0].toString(), row[1].toString(), row[2].toInt(), row[3].toString(), row[4].toInt()};
        return out;
    }

    // The program's tables the grantee may write (insert, update or delete) by privileges of its own.
    QSet<QString> writes(const QList<Privilege>& held) const {
        QSet<QString> out;
        for (const Privilege& p : held)
            if (p.type == 0 && programTables.contains(p.object) && isOneOf(p.letter, "IUD"))
                out << p.object;
        return out;
    }

    // Whether every privilege is of a kind the first builds' script gave a workstation's user (the
    // program's workstations' roles aside).
    bool onlyWhatTheFirstBuildsGave(const QList<Privilege>& held) const {
        static const QRegularExpression programRole(QStringLiteral("^TARVO_ESTACAO(_[0-9]+_[0-9]+)?$"));
        for (const Privilege& p : held) {
            const bool gave = p.grantOption == 0 && p.field.isEmpty() &&
                              ((p.type == 0 && programTables.contains(p.object) && isOneOf(p.letter, "SIUD")) ||
                               (p.type == 14 && programGenerators.contains(p.object) && p.letter == QLatin1String("G")) ||
                               (p.letter == QLatin1String("L") && p.object == QLatin1String("SQL$GENERATORS")) ||
                               (p.letter == QLatin1String("M") && p.type == 13 && programRole.match(p.object).hasMatch()));
            if (!gave)
                return false;
        }
        return true;
    }

    bool mayRun(const db::ConnectOptions& who, const QString& sql) const {
        auto database = db::Database::attach(location, who);
        try {
            db::Transaction tr(*database);
            db::Statement(tr, sql).execute();
            return true;
        } catch (const db::Error& e) {
            EXPECT_TRUE(e.message().contains(QStringLiteral("no permission"))) << sql.toStdString() << ": " << e.message().toStdString();
            return false;
        }
    }
    db::ConnectOptions login(const QString& user, const QString& role = QString()) const {
        db::ConnectOptions o;
        o.user = user;
        o.password = shopPassword;
        o.role = role;
        return o;
    }

    void makeTheShop(const std::vector<Grantee>& grantees) {
        for (const QVariantList& row : testsupport::rowsOf(*administrator(), QStringLiteral(
                 "select trim(RDB$RELATION_NAME) from RDB$RELATIONS where coalesce(RDB$SYSTEM_FLAG, 0) = 0")))
            programTables << row[0].toString();
        for (const QVariantList& row : testsupport::rowsOf(*administrator(), QStringLiteral(
                 "select trim(RDB$GENERATOR_NAME) from RDB$GENERATORS where coalesce(RDB$SYSTEM_FLAG, 0) = 0")))
            programGenerators << row[0].toString();
        for (const Grantee& g : grantees) {
            exec(g.role ? QStringLiteral("create role %1").arg(g.name)
                        : QStringLiteral("create or alter user %1 password '%2'").arg(g.name, shopPassword));
            if (g.firstBuilds && g.role)
                exec(everyTable(QStringLiteral("grant select, insert, update, delete on "), QStringLiteral(" to role ") + g.name));
            else if (g.firstBuilds)
                giveAsTheFirstBuilds(g.name);
        }
        // The shop's own tables, made after the first builds by the logins that own them (the server
        // lets a login define only through the administrators' role, which it holds for that alone).
        for (const Grantee& g : grantees) {
            if (g.ownsTable.isEmpty())
                continue;
            exec(QStringLiteral("grant RDB$ADMIN to %1").arg(g.name));
            db::Database::attach(location, login(g.name, QStringLiteral("RDB$ADMIN")))
                ->executeImmediate(QStringLiteral("create table %1 (CODIGO integer not null primary key, CLIENTE varchar(60))").arg(g.ownsTable));
            exec(QStringLiteral("revoke RDB$ADMIN from %1").arg(g.name));
        }
        for (const Grantee& g : grantees)
            for (const QString& sql : g.then)
                exec(QString(sql).arg(g.name));
    }

    QString shopPassword;
    QSet<QString> programTables;
    QSet<QString> programGenerators;
};

} // namespace logins_at_owners_start
using namespace logins_at_owners_start;

TEST_P(LoginsAtOwnersStart, AFirstBuildsWorkstationIsHeldOffByWhatItMayWriteAndEveryOtherLoginKeepsAllItHas) {
    const QString version = QString::fromLatin1(GetParam());
    asTheEarlierVersionLeftIt(version);
    const std::vector<Grantee> grantees = theShopsGrantees();
    makeTheShop(grantees);
    ASSERT_GT(programTables.size(), 100);

    struct Before {
        QList<Privilege> held;
        QSet<QString> writes;
        bool heldOff = false;
    };
    QMap<QString, Before> before;
    for (const Grantee& g : grantees) {
        Before b{heldBy(g.name), {}, false};
        b.writes = writes(b.held);
        b.heldOff = !g.role && onlyWhatTheFirstBuildsGave(b.held) && 2 * b.writes.size() > programTables.size();
        before[g.name] = b;
    }
    ASSERT_TRUE(before[QStringLiteral("ESTACAO_N63")].heldOff);
    ASSERT_TRUE(mayRun(earlierLogin(), QStringLiteral("delete from CONTASR")));

    QString said;
    scripted.messages().expectInformation().whenAsked([&] { said = scripted.messages().texts().constLast(); });
    {
        std::unique_ptr<TDM> owners = ownersStart();
        scripted.verify();
        ASSERT_TRUE(owners->isConnected());
    }
    const QString update = server().updateWorkstationRole(location);
    EXPECT_TRUE(update.contains(shell::workstationRole())) << update.toStdString();
    const QStringList lines = said.split(QLatin1Char('\n'));

    // The earlier version's station: its role named as emptied, it writes nothing through it, and the
    // role's update hands it this version's.
    EXPECT_TRUE(lines.filter(QRegularExpression(QStringLiteral("^- do papel %1, todos os privilégios").arg(earlierRole()))).size() == 1)
        << said.toStdString();
    EXPECT_FALSE(mayRun(earlierLogin(), QStringLiteral("delete from CONTASR")));
    EXPECT_TRUE(mayRun(shell::workstationLogin(kStationUser, password), QStringLiteral("delete from CONTASR")));

    const QString membership = QStringLiteral("M %1 13 - 0").arg(shell::workstationRole());
    int heldOff = 0, keptNamed = 0, keptUnnamed = 0, asExpected = 0;
    QStringList failed;
    for (const Grantee& g : grantees) {
        SCOPED_TRACE(QStringLiteral("%1 (%2)").arg(g.name, g.story).toStdString());
        const Before& b = before[g.name];
        const QList<Privilege> held = heldBy(g.name);
        QStringList heldLines, beforeLines;
        for (const Privilege& p : held)
            heldLines << p.line();
        for (const Privilege& p : b.held)
            beforeLines << p.line();
        // The lines that name it as the one taken from or kept (another's line may name a role it holds).
        const QStringList naming = lines.filter(QRegularExpression(QStringLiteral("^- (do usuário )?%1[:,]").arg(g.name)));
        const bool toldTaken =
            naming.filter(QStringLiteral("- do usuário %1, a quem as primeiras versões deram as tabelas do programa").arg(g.name)).size() == 1;
        const bool toldKept = naming.filter(QRegularExpression(QStringLiteral("^- %1: .*\\(scripts/server-app-user %2 %1\\)[;.]$")
                                                                   .arg(g.name, QRegularExpression::escape(location))))
                                  .size() == 1;
        const bool named = !naming.isEmpty();
        // What it may write as itself after: by the catalogue, and by trying to delete receivables.
        const QSet<QString> writesAfter = writes(held);
        QStringList faults;
        if (!g.role) {
            const bool deletes = mayRun(login(g.name), QStringLiteral("delete from CONTASR"));
            const bool deletesByGrant =
                std::any_of(held.cbegin(), held.cend(), [](const Privilege& p) { return p.letter == QLatin1String("D") && p.object == QLatin1String("CONTASR"); });
            if (deletes != deletesByGrant)
                faults << QStringLiteral("deletes receivables as itself: %1, by its grants: %2").arg(deletes).arg(deletesByGrant);
        }
        if (b.heldOff) {
            ++heldOff;
            if (heldLines != QStringList{membership})
                faults << QStringLiteral("holds %1").arg(heldLines.mid(0, 3).join(QStringLiteral(", ")));
            if (!writesAfter.isEmpty())
                faults << QStringLiteral("writes %1 program tables as itself").arg(writesAfter.size());
            if (!toldTaken || naming.size() != 1)
                faults << QStringLiteral("not named once as taken from");
            if (!mayRun(login(g.name, shell::workstationRole()), QStringLiteral("update USUARIOS set NOME = NOME")))
                faults << QStringLiteral("writes nothing through %1").arg(shell::workstationRole());
        } else {
            if (heldLines != beforeLines)
                faults << QStringLiteral("holds %1 privileges of its own instead of %2").arg(heldLines.size()).arg(beforeLines.size());
            if (writesAfter != b.writes)
                faults << QStringLiteral("writes %1 program tables instead of %2").arg(writesAfter.size()).arg(b.writes.size());
            if (b.writes.isEmpty() || g.role) {   // (a role is no login: nothing to move)
                ++keptUnnamed;
                if (named)
                    faults << QStringLiteral("named: %1").arg(naming.join(QLatin1Char('|')));
            } else {
                ++keptNamed;
                if (!toldKept || naming.size() != 1)
                    faults << QStringLiteral("not named once as kept with its command: %1").arg(naming.join(QLatin1Char('|')));
            }
        }
        // The engine's names of a table's column domains are never shown.
        if (!naming.filter(QStringLiteral("RDB$")).isEmpty())
            faults << QStringLiteral("named by the engine's names: %1").arg(naming.join(QLatin1Char('|')));
        EXPECT_TRUE(faults.isEmpty()) << faults.join(QStringLiteral("; ")).toStdString();
        if (faults.isEmpty())
            ++asExpected;
        else
            failed << g.name + QStringLiteral(": ") + faults.join(QStringLiteral("; "));
    }
    // The table of its own is told by its name, its columns' domains by the table.
    EXPECT_EQ(lines.filter(QRegularExpression(QStringLiteral("^- LOJA_CLIENTES: INSERT em 1 tabela do programa; além disso, .*PEDIDOS_CLI")))
                  .size(),
              1)
        << said.toStdString();
    // The command the message gives a kept login moves it to this version's role, as it would a
    // workstation: its own privileges gone, the role's in their place.
    const QRegularExpressionMatch command =
        QRegularExpression(QStringLiteral("^- INTEGRA: .*\\(scripts/server-app-user (\\S+) (\\S+)\\)[;.]$"),
                           QRegularExpression::MultilineOption)
            .match(said);
    ASSERT_TRUE(command.hasMatch()) << said.toStdString();
    server().addWorkstationUser(command.captured(1), command.captured(2), shopPassword);
    QStringList integra;
    for (const Privilege& p : heldBy(QStringLiteral("INTEGRA")))
        integra << p.line();
    EXPECT_EQ(integra, QStringList{membership});
    EXPECT_TRUE(mayRun(login(QStringLiteral("INTEGRA"), shell::workstationRole()), QStringLiteral("delete from CONTASR")));

    servertest::reportFigures(QStringLiteral("logins of a %1 shop after the owner's start and the role's update").arg(version),
                              {{QStringLiteral("cases"), static_cast<qint64>(grantees.size())},
                               {QStringLiteral("held off"), heldOff},
                               {QStringLiteral("kept and named"), keptNamed},
                               {QStringLiteral("kept unnamed"), keptUnnamed},
                               {QStringLiteral("as expected"), asExpected}});
    if (!failed.isEmpty())
        std::cout << "CASES NOT AS EXPECTED:\n" << failed.join(QLatin1Char('\n')).toStdString() << "\n";
}

INSTANTIATE_TEST_SUITE_P(EarlierVersions, LoginsAtOwnersStart, ::testing::Values("0.1", "0.4", "0.5", "0.6"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return "v" + QString::fromLatin1(info.param).replace(QLatin1Char('.'), QLatin1Char('_')).toStdString();
                         });
