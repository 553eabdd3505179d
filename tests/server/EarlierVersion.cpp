/*
 * Winds a fresh database on the private server back to the state an older release would have left,
 * then runs this release's starts against it. A test calls asTheEarlierVersionLeftIt first: it
 * rewrites the version records and settles the role that earlierLogin hands out. The owner's and
 * the station's starts share one temporary folder, whose CONFIG.INI is rewritten before each of
 * them. The query methods read through administrator connections of their own, so a test can
 * compare what they return before and after a start.
 */
#include "EarlierVersion.h"

#include "StationProcess.h"

#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "shell/ConnectionConfig.h"
#include "shell/ConnectionFailure.h"
#include "shell/DatabaseVersion.h"
#include "shell/WorkstationSettings.h"
#include "support/FirstValue.h"

#include <QDir>
#include <QVersionNumber>

namespace servertest {

using testsupport::firstValue;

EarlierVersion::EarlierVersion() : location(server().freshDatabase()), password(randomPassword()) {
    shell::setProgramFolder(folder.path());   // Tarvo.ini: none
    EXPECT_TRUE(testsupport::writeWholeFile(QDir(folder.path()).filePath(QStringLiteral("Connect.ini")),
                                            shell::connectIniText(shell::kConnectionName, location, QString(), kStationUser)));
}

// The body runs before the members are destroyed, so the program folder no longer names the
// temporary directory when that is deleted.
EarlierVersion::~EarlierVersion() { shell::setProgramFolder(QString()); }

std::unique_ptr<db::Database> EarlierVersion::administrator() const {
    return db::Database::attach(location, server().administrator());
}

// Swaps this version's record, and those of the pending fills, for one of the older version in a
// single transaction, then has the script give the station its user.
void EarlierVersion::asTheEarlierVersionLeftIt(const QString& version, const QStringList& pending) {
    // Versions compare as numbers, part by part, so 0.10 counts as later than 0.5, which a text
    // comparison would get wrong. "0.5" gives the role prefix followed by "_0_5"; "0.4" gives the
    // prefix alone.
    const bool ownRole = QVersionNumber::fromString(version) >= QVersionNumber(0, 5);
    earlierRole_ = shell::kWorkstationRolePrefix;
    if (ownRole)
        earlierRole_ += QLatin1Char('_') + QString(version).replace(QLatin1Char('.'), QLatin1Char('_'));
    {
        // The script called after this block is a separate process with its own connection, so it
        // sees only what has been committed by then.
        auto admin = administrator();
        db::Transaction tr(*admin);
        db::Statement(tr, QStringLiteral("delete from ATUALIZACOES where NOME = '%1'")
                              .arg(shell::versionRecordName(shell::packageVersion())))
            .execute();
        for (const QString& fill : pending)
            db::Statement(tr, QStringLiteral("delete from ATUALIZACOES where NOME = '%1'").arg(fill)).execute();
        db::Statement(tr, QStringLiteral("insert into ATUALIZACOES (NOME, DATA) values ('%1', current_timestamp)")
                              .arg(shell::versionRecordName(version)))
            .execute();
        if (!ownRole)
            db::Statement(tr, QStringLiteral("revoke select on ATUALIZACOES from PUBLIC")).execute();
        tr.commit();
    }
    // The script's output names the role and version it settled on, which proves that it went by
    // the records written above.
    const QString said = server().addWorkstationUser(location, kStationUser, password);
    EXPECT_TRUE(said.contains(QStringLiteral("through the role %1 (of version %2)").arg(earlierRole_, version)))
        << said.toStdString();
}

// The role is empty until asTheEarlierVersionLeftIt has run, so that must come first.
db::ConnectOptions EarlierVersion::earlierLogin() const {
    db::ConnectOptions o;
    o.user = kStationUser;
    o.password = password;
    o.role = earlierRole_;
    return o;
}

// PSQL has no grant statement, so each loop builds one as text per object and runs it with execute
// statement. The system flag test, where null counts as 0, keeps the engine's own objects out.
// RDB$RELATIONS lists views too, so they are granted along with the tables.
void EarlierVersion::giveAsTheFirstBuilds(const QString& user) const {
    auto admin = administrator();
    admin->executeImmediate(QStringLiteral(
        "execute block as declare name varchar(63); begin "
        "for select trim(RDB$RELATION_NAME) from RDB$RELATIONS where coalesce(RDB$SYSTEM_FLAG, 0) = 0 into :name do "
        "execute statement 'grant select, insert, update, delete on ' || name || ' to %1'; "
        "for select trim(RDB$GENERATOR_NAME) from RDB$GENERATORS where coalesce(RDB$SYSTEM_FLAG, 0) = 0 into :name do "
        "execute statement 'grant usage on sequence ' || name || ' to %1'; "
        "for select trim(RDB$PROCEDURE_NAME) from RDB$PROCEDURES where coalesce(RDB$SYSTEM_FLAG, 0) = 0 into :name do "
        "execute statement 'grant execute on procedure ' || name || ' to %1'; "
        "for select trim(RDB$EXCEPTION_NAME) from RDB$EXCEPTIONS where coalesce(RDB$SYSTEM_FLAG, 0) = 0 into :name do "
        "execute statement 'grant usage on exception ' || name || ' to %1'; "
        "end")
                                .arg(user));
    admin->executeImmediate(QStringLiteral("grant alter any sequence to %1").arg(user));
}

// The order of the lines is fixed: database, password, user. ASSERT_TRUE compiles only in a
// function returning void, so the starts, which return values, leave the writing to this one.
void EarlierVersion::writeConfigIni(const QString& user, const QString& userPassword) {
    ASSERT_TRUE(testsupport::writeWholeFile(QDir(folder.path()).filePath(QStringLiteral("CONFIG.INI")),
                                            (location + QStringLiteral("\r\n") + userPassword + QStringLiteral("\r\n") +
                                             user + QStringLiteral("\r\n"))
                                                .toUtf8()));
}

std::unique_ptr<TDM> EarlierVersion::ownersStart() {
    writeConfigIni(QStringLiteral("SYSDBA"), server().administrator().password);
    return std::make_unique<TDM>(folder.path());
}

// The messages are picked out only after finish, so those shown while the program closes are
// included.
QStringList EarlierVersion::ownersProgram() {
    writeConfigIni(QStringLiteral("SYSDBA"), server().administrator().password);
    std::unique_ptr<StationProcess> program(StationProcess::program(folder.path()));
    EXPECT_TRUE(program->started()) << program->lines().join(QLatin1Char('\n')).toStdString();
    program->command(QStringLiteral("quit"));
    EXPECT_EQ(program->finish(), 0);
    return program->linesStartingWith(QStringLiteral("MESSAGE"));
}

// Differs from ownersStart only in the login written to CONFIG.INI.
std::unique_ptr<TDM> EarlierVersion::stationsStart() {
    writeConfigIni(kStationUser, password);
    return std::make_unique<TDM>(folder.path());
}

// Privilege 'M' marks membership, and RDB$RELATION_NAME then holds the role's name. With no
// member, list gives null, which toString turns into "".
QString EarlierVersion::membersOf(const QString& role) const {
    return firstValue(*administrator(), QStringLiteral("select list(U, ',') from (select trim(RDB$USER) U from "
                                                       "RDB$USER_PRIVILEGES where RDB$PRIVILEGE = 'M' and "
                                                       "RDB$RELATION_NAME = '%1' order by 1)")
                                            .arg(role))
        .toString();
}

// The prefix match takes in the role of each version. RDB$FIELD_NAME is null for a right on a
// whole table, and without coalesce that null would blank out the whole line.
QStringList EarlierVersion::workstationPrivileges() const {
    QStringList out;
    for (const QVariantList& row : testsupport::rowsOf(*administrator(), QStringLiteral(
             "select trim(RDB$USER) || ' ' || RDB$PRIVILEGE || ' ' || trim(RDB$RELATION_NAME) || ' ' || "
             "coalesce(trim(RDB$FIELD_NAME), '') from RDB$USER_PRIVILEGES where RDB$USER starting with "
             "'TARVO_ESTACAO' order by 1")))
        out << row[0].toString();
    return out;
}

QStringList EarlierVersion::written() const {
    auto admin = administrator();
    QStringList out{firstValue(*admin, QStringLiteral("select list(trim(NOME), ' ') from (select NOME from "
                                                      "ATUALIZACOES order by NOME)"))
                        .toString(),
                    firstValue(*admin, QStringLiteral("select list(ALIAS_REMOTO) from USUARIOS")).toString()};
    // RDB$VIEW_BLR is null for tables only, so views are not counted.
    for (const QVariantList& table : testsupport::rowsOf(*admin, QStringLiteral(
             "select trim(RDB$RELATION_NAME) from RDB$RELATIONS where coalesce(RDB$SYSTEM_FLAG, 0) = 0 "
             "and RDB$VIEW_BLR is null order by 1")))
        out << table[0].toString() + QLatin1Char(' ') +
                   firstValue(*admin, QStringLiteral("select count(*) from ") + table[0].toString()).toString();
    // A gen_id step of 0 reads the value without moving it; any other step would alter the very
    // state being recorded.
    for (const QVariantList& generator : testsupport::rowsOf(*admin, QStringLiteral(
             "select trim(RDB$GENERATOR_NAME) from RDB$GENERATORS where coalesce(RDB$SYSTEM_FLAG, 0) = 0 order by 1")))
        out << generator[0].toString() + QLatin1Char(' ') +
                   firstValue(*admin, QStringLiteral("select gen_id(%1, 0) from RDB$DATABASE").arg(generator[0].toString()))
                       .toString();
    return out;
}

} // namespace servertest
