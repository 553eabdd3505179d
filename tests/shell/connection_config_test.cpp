/*
 * Checks how the connection settings are read, taken apart and written. A database line is split
 * into host, port and path, CONFIG.INI supplies that line with a password and a user, the text of
 * Connect.ini is built and read back by section, and Tarvo.ini replaces built-in values. Several
 * tests run a table of cases in a loop and print the failing input. Files go into temporary
 * folders that vanish with the test; the program folder is shared by the whole process, so the
 * test that sets it also resets it.
 */
#include "platform/text/ConversionError.h"
#include "shell/ConnectionConfig.h"
#include "shell/PasswordHash.h"
#include "shell/WorkstationSettings.h"
#include "support/QStringPrinter.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace shell;

namespace {

// Opening with WriteOnly empties an existing file, so a second call replaces the first text, and
// without the Text flag line ends are written exactly as given. The destructor closes the file, so
// the bytes are there when the caller reads. A failed ASSERT leaves only this helper, not the test
// that called it.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

TEST(ConnectionConfig, TheSharedConnectionSplitsTheFirstLineOfConfigIni) {
    struct Case { QString line; QString host; int port; QString database; QString connection; };
    // A single letter before the colon is a drive, so "C:\Dados\BASE.FDB" has no host, while
    // "srv:C:\Dados\BASE.FDB" is cut at the first colon only. Without a port 3050 is assumed, and
    // connectionString() writes it out once there is a host: "srv:..." becomes "srv/3050:...". A
    // local path comes back unchanged.
    const Case cases[] = {
        {QStringLiteral("C:\\Dados\\BASE.FDB"), {}, 3050, QStringLiteral("C:\\Dados\\BASE.FDB"), QStringLiteral("C:\\Dados\\BASE.FDB")},
        {QStringLiteral("srv:C:\\Dados\\BASE.FDB"), QStringLiteral("srv"), 3050, QStringLiteral("C:\\Dados\\BASE.FDB"),
         QStringLiteral("srv/3050:C:\\Dados\\BASE.FDB")},
        {QStringLiteral("srv/3051:/dados/base.fdb"), QStringLiteral("srv"), 3051, QStringLiteral("/dados/base.fdb"),
         QStringLiteral("srv/3051:/dados/base.fdb")},
        {QStringLiteral("/home/loja/data/TARVO.FDB"), {}, 3050, QStringLiteral("/home/loja/data/TARVO.FDB"),
         QStringLiteral("/home/loja/data/TARVO.FDB")},
        {QString(), {}, 3050, QString(), QString()},
    };
    for (const Case& c : cases) {
        const ServerLocation loc = splitDatabaseLine(c.line);
        EXPECT_EQ(loc.host, c.host) << c.line.toStdString();
        EXPECT_EQ(loc.port, c.port) << c.line.toStdString();
        EXPECT_EQ(loc.database, c.database) << c.line.toStdString();
        EXPECT_EQ(loc.connectionString(), c.connection) << c.line.toStdString();
    }
    // A port that is no number is an error; it does not fall back to 3050.
    EXPECT_THROW(splitDatabaseLine(QStringLiteral("srv/abc:/dados/base.fdb")), text::ConversionError);
}

TEST(ConnectionConfig, ConfigIniGivesItsFirstTwoLinesAndNothingMore) {
    QTemporaryDir folder;
    // The spaces around the second line belong to the password and must survive; only the line end
    // is taken off.
    writeFile(QDir(folder.path()).filePath(QStringLiteral("CONFIG.INI")),
              "srv:/dados/BASE.FDB\r\n senha com espaco \r\nlinha tres\r\n");
    const ConfigIni config = readConfigIni(folder.path());
    EXPECT_EQ(config.location, QStringLiteral("srv:/dados/BASE.FDB"));
    EXPECT_EQ(config.password, QStringLiteral(" senha com espaco "));

    writeFile(QDir(folder.path()).filePath(QStringLiteral("CONFIG.INI")), "/dados/BASE.FDB");
    EXPECT_EQ(readConfigIni(folder.path()).password, QString());   // no second line: empty password

    QTemporaryDir empty;
    // A missing file raises an error, unlike a missing second line, which just gives an empty
    // password.
    EXPECT_THROW(readConfigIni(empty.path()), ConfigError);
}

TEST(ConnectionConfig, TheThirdLineOfConfigIniNamesTheDatabaseUser) {
    struct Case { QByteArray text; QString user; bool named; };
    // The named flag tells a user read from the file from the default one. The second case has
    // bare LF line ends, spaces around the user that are trimmed, though those of a password are
    // kept, and a fourth line that is ignored.
    const Case cases[] = {
        {"srv:/dados/BASE.FDB\r\nsenha\r\nTARVO\r\n", QStringLiteral("TARVO"), true},
        {"srv:/dados/BASE.FDB\nsenha\n  loja_1  \nquarta linha\n", QStringLiteral("loja_1"), true},
        {"srv:/dados/BASE.FDB\r\nsenha\r\n\r\n", QStringLiteral("SYSDBA"), false},   // an empty line: as before
        {"/dados/BASE.FDB\r\nsenha", QStringLiteral("SYSDBA"), false},                  // two lines: as before
    };
    QTemporaryDir folder;
    for (const Case& c : cases) {
        // The same path is rewritten on each pass, so every read has to go to the file again.
        writeFile(QDir(folder.path()).filePath(QStringLiteral("CONFIG.INI")), c.text);
        const ConfigIni config = readConfigIni(folder.path());
        EXPECT_EQ(config.user, c.user) << c.text.constData();
        EXPECT_EQ(config.namesUser, c.named) << c.text.constData();
        EXPECT_EQ(config.password, QStringLiteral("senha")) << c.text.constData();
    }
}

TEST(ConnectionConfig, AServerNamedWithoutItsPortIsOnThePortOfConfigIni) {
    struct Case { QString database; QString configLine; QString reached; };
    const Case cases[] = {
        {QStringLiteral("srv:/dados/BASE.FDB"), QStringLiteral("srv/3051:/dados/BASE.FDB"), QStringLiteral("srv/3051:/dados/BASE.FDB")},
        {QStringLiteral("10.0.0.5:C:\\Dados\\BASE.FDB"), QStringLiteral("srv/3051:C:\\Dados\\BASE.FDB"),
         QStringLiteral("10.0.0.5/3051:C:\\Dados\\BASE.FDB")},
        // A port of its own, or none to carry over, or no server at all: as it is.
        {QStringLiteral("srv/3052:/dados/BASE.FDB"), QStringLiteral("srv/3051:/dados/BASE.FDB"), QStringLiteral("srv/3052:/dados/BASE.FDB")},
        {QStringLiteral("srv:/dados/BASE.FDB"), QStringLiteral("srv:/dados/BASE.FDB"), QStringLiteral("srv:/dados/BASE.FDB")},
        {QStringLiteral("/dados/BASE.FDB"), QStringLiteral("srv/3051:/dados/BASE.FDB"), QStringLiteral("/dados/BASE.FDB")},
        {QStringLiteral(":/dados/BASE.FDB"), QStringLiteral("srv/3051:/dados/BASE.FDB"), QStringLiteral(":/dados/BASE.FDB")},
        {QStringLiteral("srv:/dados/BASE.FDB"), QStringLiteral("/dados/BASE.FDB"), QStringLiteral("srv:/dados/BASE.FDB")},
        {QString(), QStringLiteral("srv/3051:/dados/BASE.FDB"), QString()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(withPortOf(c.database, c.configLine), c.reached) << c.database.toStdString() << " / " << c.configLine.toStdString();
}

TEST(ConnectionConfig, ConnectIniIsWrittenAsFourteenLinesAndReadBySection) {
    const QByteArray text = connectIniText(kConnectionName, QStringLiteral("srv:/opt/tarvo/TARVO.FDB"), QStringLiteral("segredo"));
    const QList<QByteArray> lines = text.split('\n');
    // Splitting on LF leaves an empty piece after the last line end, hence 15 pieces for 14 lines.
    // The assertion stops the test here if the count is wrong, since the indexes below rely on it.
    ASSERT_EQ(lines.size(), 15);   // fourteen lines, each ended by CR LF
    EXPECT_TRUE(lines.last().isEmpty());
    for (int i = 0; i < 14; ++i)
        EXPECT_TRUE(lines[i].endsWith('\r')) << i;
    // The lines are compared whole, so the spelling, the position and the closing CR all count.
    EXPECT_EQ(lines[0], "[RUDEDEZ]\r");
    EXPECT_EQ(lines[4], "Database=srv:/opt/tarvo/TARVO.FDB\r");
    EXPECT_EQ(lines[7], "Password=segredo\r");
    EXPECT_EQ(lines[10], "SQLDialect=3\r");
    EXPECT_EQ(lines[11], "Interbase TransIsolation=ReadCommited\r");
    EXPECT_EQ(lines[13], "WaitOnLocks=True\r");

    QTemporaryDir folder;
    const QString path = QDir(folder.path()).filePath(QStringLiteral("Connect.ini"));
    // The section sits between two others that also have a Database key. A reader that started too
    // early or ran past the next header would pick up x or y.
    writeFile(path, "[OUTRA]\r\nDatabase=x\r\n" + text + "[DEPOIS]\r\nDatabase=y\r\n");
    // The name is given in lower case while the header is in capitals, so section names match
    // whatever their case.
    const QStringList parameters = readIniSection(path, QStringLiteral("rudedez"));
    // Fourteen lines less the section header.
    EXPECT_EQ(parameters.size(), 13);
    EXPECT_EQ(parameterValue(parameters, QStringLiteral("Database")), QStringLiteral("srv:/opt/tarvo/TARVO.FDB"));
    EXPECT_EQ(parameterValue(parameters, QStringLiteral("user_name")), QStringLiteral("sysdba"));
    // An absent key, an absent section and an absent file all give an empty result and no
    // exception.
    EXPECT_EQ(parameterValue(parameters, QStringLiteral("Nada")), QString());
    EXPECT_TRUE(readIniSection(path, QStringLiteral("FALTA")).isEmpty());
    EXPECT_TRUE(readIniSection(QDir(folder.path()).filePath(QStringLiteral("nenhum.ini")), kConnectionName).isEmpty());
}

TEST(ConnectionConfig, TheDatabaseFileNameIsWhatFollowsTheLastSeparator) {
    struct Case { QString database; QString name; };
    // Colon, slash and backslash all count as separators: in "srv:TARVO.FDB" only the colon parts
    // the server from the file name. With no separator the whole text is the name.
    const Case cases[] = {
        {QStringLiteral("srv:C:\\Dados\\BASE.FDB"), QStringLiteral("BASE.FDB")},
        {QStringLiteral("srv:/opt/tarvo/TARVO.FDB"), QStringLiteral("TARVO.FDB")},
        {QStringLiteral("srv:TARVO.FDB"), QStringLiteral("TARVO.FDB")},
        {QStringLiteral("TARVO.FDB"), QStringLiteral("TARVO.FDB")},
        {QString(), QString()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fileNamePart(c.database), c.name) << c.database.toStdString();
}

TEST(WorkstationSettings, BuiltInValuesStandUntilTarvoIniGivesOthers) {
    // The folder is empty at first, so the first group of checks sees the built-in values.
    QTemporaryDir folder;
    setProgramFolder(folder.path());
    EXPECT_EQ(settings::file(), QDir(folder.path()).filePath(QStringLiteral("Tarvo.ini")));
    EXPECT_EQ(settings::serviceAccessCode(), QStringLiteral("KX4629"));
    EXPECT_EQ(settings::connectIniPassword(), QStringLiteral("plonkfiri"));
    EXPECT_EQ(settings::backupProgram(), QString());
    EXPECT_TRUE(settings::backupArguments().isEmpty());
    {
        // The inner block ends the life of this object, which writes the file before the settings
        // are read again below.
        QSettings s(settings::file(), QSettings::IniFormat);
        s.setValue(QStringLiteral("Acesso/CodigoServico"), QStringLiteral("AB1234"));
        s.setValue(QStringLiteral("Conexao/SenhaConnectIni"), QStringLiteral("outra"));
        s.setValue(QStringLiteral("Backup/Programa"), QStringLiteral("/usr/local/bin/copia"));
        s.setValue(QStringLiteral("Backup/Argumentos"), QStringList{QStringLiteral("--destino"), QStringLiteral("/mnt/copias")});
    }
    // The same functions gave the built-in values a moment ago, so the settings are looked up at
    // each call and not kept from the first one.
    EXPECT_EQ(settings::serviceAccessCode(), QStringLiteral("AB1234"));
    EXPECT_EQ(settings::connectIniPassword(), QStringLiteral("outra"));
    EXPECT_EQ(settings::backupProgram(), QStringLiteral("/usr/local/bin/copia"));
    EXPECT_EQ(settings::backupArguments(), (QStringList{QStringLiteral("--destino"), QStringLiteral("/mnt/copias")}));
    // The program folder outlives this test, and the temporary one is about to be deleted.
    setProgramFolder(QString());
}
