#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "shell/ConnectionConfig.h"
#include "shell/U_Abertura.h"
#include "shell/U_DM.h"
#include "shell/WorkstationSettings.h"
#include "support/QStringPrinter.h"
#include "support/ScriptedUi.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

namespace {

const QString kServerPrompt = QStringLiteral("Exemplo: 192.168.0.1 ou Servidor");

// A program folder of its own for each test, with the files a test writes into it.
class DataModuleStart : public ::testing::Test {
protected:
    DataModuleStart() {
        scripted.modal().setWatchdog(10000);
        shell::setProgramFolder(folder.path());   // Tarvo.ini: none, the built-in values
    }
    ~DataModuleStart() override { shell::setProgramFolder(QString()); }

    QString file(const QString& name) const { return QDir(folder.path()).filePath(name); }
    void write(const QString& name, const QByteArray& bytes) {
        QFile f(file(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    static int paramRows(db::Database& database) {
        db::Transaction tr(database);
        db::Statement st(tr, QStringLiteral("select count(*) from PARAM"));
        st.openCursor();
        st.fetch();
        return st.value(0).toInt();
    }

    testsupport::ScriptedUi scripted;
    QTemporaryDir folder;
};

} // namespace

TEST_F(DataModuleStart, AMissingEmbeddedDatabaseIsCreatedFromTheSchemaAndEveryConnectionOpens) {
    const QString database = file(QStringLiteral("dados/NOVO.FDB"));
    write(QStringLiteral("CONFIG.INI"), (database + QStringLiteral("\r\nsenha\r\n")).toUtf8());
    scripted.messages().expectInput(kServerPrompt, std::nullopt);   // one workstation: no server

    TDM dm(folder.path());
    scripted.verify();
    EXPECT_TRUE(QFileInfo::exists(database));
    ASSERT_TRUE(dm.isConnected());
    EXPECT_EQ(paramRows(dm.IBDatabase1()), 1);
    EXPECT_EQ(paramRows(dm.Conexao()), 1);
    EXPECT_EQ(paramRows(dm.BcoDados()), 1);
    EXPECT_TRUE(dm.BcoDadosTransaction().autoCommit());

    // Connect.ini names the same database, and holds its password for this user only.
    QFile connect(file(QStringLiteral("Connect.ini")));
    ASSERT_TRUE(connect.open(QIODevice::ReadOnly));
    EXPECT_EQ(connect.readAll().split('\n').value(4), ("Database=" + database + "\r").toUtf8());
    EXPECT_EQ(connect.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions());
    EXPECT_EQ(shell::parameterValue(shell::readIniSection(connect.fileName(), shell::kConnectionName),
                                    QStringLiteral("Password")),
              QStringLiteral("plonkfiri"));
}

TEST_F(DataModuleStart, ConnectIniIsANewFileOfThisUserAloneNeverWrittenThroughALinkLeftInItsPlace) {
    testsupport::TestDatabase existing;
    write(QStringLiteral("CONFIG.INI"), (existing.path() + QStringLiteral("\r\n\r\n")).toUtf8());
    // Someone left a link where the file goes, pointing at a place of their choosing.
    QTemporaryDir elsewhere;
    const QString bait = QDir(elsewhere.path()).filePath(QStringLiteral("captured.ini"));
    ASSERT_TRUE(QFile::link(bait, file(QStringLiteral("Connect.ini"))));
    scripted.messages().expectInput(kServerPrompt, std::nullopt);
    TDM dm(folder.path());
    scripted.verify();
    EXPECT_FALSE(QFileInfo::exists(bait));   // nothing written through the link
    const QFileInfo written(file(QStringLiteral("Connect.ini")));
    EXPECT_FALSE(written.isSymLink());
    EXPECT_TRUE(written.isFile());
    EXPECT_EQ(written.permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser),
              QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

TEST_F(DataModuleStart, FilesHoldingPasswordsAreLeftReadableByTheirOwnerAlone) {
    testsupport::TestDatabase existing;
    write(QStringLiteral("CONFIG.INI"), (existing.path() + QStringLiteral("\r\nsenha\r\n")).toUtf8());
    write(QStringLiteral("Connect.ini"), shell::connectIniText(shell::kConnectionName, existing.path(), QStringLiteral("x")));
    const QFileDevice::Permissions open = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                                          QFileDevice::WriteGroup | QFileDevice::ReadOther;
    for (const char* name : {"CONFIG.INI", "Connect.ini"})
        ASSERT_TRUE(QFile::setPermissions(file(QString::fromLatin1(name)), open));

    TDM dm(folder.path());
    EXPECT_TRUE(dm.isConnected());
    for (const char* name : {"CONFIG.INI", "Connect.ini"}) {
        const QFileDevice::Permissions now = QFileInfo(file(QString::fromLatin1(name))).permissions();
        EXPECT_EQ(now & ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser),
                  QFileDevice::ReadOwner | QFileDevice::WriteOwner) << name;
    }
}

TEST_F(DataModuleStart, AWorkstationUserNamedInConfigIniIsTheUserOfANewConnectIniWhichHoldsNoCopyOfItsPassword) {
    testsupport::TestDatabase existing;
    write(QStringLiteral("CONFIG.INI"), (existing.path() + QStringLiteral("\r\nsenha da loja\r\nTARVO\r\n")).toUtf8());
    scripted.messages().expectInput(kServerPrompt, std::nullopt);
    TDM dm(folder.path());
    scripted.verify();
    const QStringList parameters = shell::readIniSection(file(QStringLiteral("Connect.ini")), shell::kConnectionName);
    EXPECT_EQ(shell::parameterValue(parameters, QStringLiteral("User_Name")), QStringLiteral("TARVO"));
    // The connection logs in with CONFIG.INI's password, which a copy here would only let go stale.
    EXPECT_EQ(shell::parameterValue(parameters, QStringLiteral("Password")), QString());
    EXPECT_EQ(shell::parameterValue(parameters, QStringLiteral("Database")), existing.path());
}

TEST_F(DataModuleStart, TheServerQuestionIsAskedOnlyWhileConnectIniIsMissing) {
    testsupport::TestDatabase existing;
    write(QStringLiteral("CONFIG.INI"), (existing.path() + QStringLiteral("\r\n\r\n")).toUtf8());
    // An answer naming a server nobody answers: the program opens the database of CONFIG.INI all
    // the same, so no connection fails.
    scripted.messages().expectInput(kServerPrompt, QStringLiteral("127.0.0.1/1"));
    {
        TDM dm(folder.path());
        scripted.verify();
        EXPECT_TRUE(dm.isConnected());
    }
    QFile connect(file(QStringLiteral("Connect.ini")));
    ASSERT_TRUE(connect.open(QIODevice::ReadOnly));
    EXPECT_EQ(connect.readAll().split('\n').value(4), ("Database=127.0.0.1/1:" + existing.path() + "\r").toUtf8());

    TDM again(folder.path());   // no question this time
    scripted.verify();
    EXPECT_TRUE(again.isConnected());
}

TEST_F(DataModuleStart, TheOrderWindowsConnectionOpensTheDatabaseOfConfigIniWhateverConnectIniNames) {
    // CONFIG.INI names the database; Connect.ini, left from before a restore or a move, names
    // another place, or none at all.
    testsupport::TestDatabase existing;
    testsupport::TestDatabase old;
    struct Case { const char* what; QByteArray connectIni; };
    const Case cases[] = {
        {"the database before it was restored elsewhere", shell::connectIniText(shell::kConnectionName, old.path(), QString())},
        {"a database that is not there",
         shell::connectIniText(shell::kConnectionName, file(QStringLiteral("dados/NADA.FDB")), QString())},
        {"a server nobody answers", shell::connectIniText(shell::kConnectionName, "127.0.0.1/1:" + existing.path(), QString())},
        {"no section of its own", "[OUTRA]\r\nDatabase=" + old.path().toUtf8() + "\r\n"},
    };
    write(QStringLiteral("CONFIG.INI"), (existing.path() + QStringLiteral("\r\n")).toUtf8());
    // Told apart by a row only the database of CONFIG.INI holds.
    existing.db().executeImmediate(QStringLiteral("update PARAM set LIMITE_C1 = 7"));
    old.db().executeImmediate(QStringLiteral("update PARAM set LIMITE_C1 = 1"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        write(QStringLiteral("Connect.ini"), c.connectIni);
        TDM dm(folder.path());   // no message expected
        scripted.verify();
        ASSERT_TRUE(dm.isConnected());
        for (db::Database* connection : {&dm.IBDatabase1(), &dm.Conexao(), &dm.BcoDados()}) {
            db::Transaction tr(*connection);
            db::Statement st(tr, QStringLiteral("select LIMITE_C1 from PARAM"));
            st.openCursor();
            ASSERT_TRUE(st.fetch());
            EXPECT_EQ(st.value(0).toInt(), 7);
        }
    }
}

TEST_F(DataModuleStart, AServerThatCannotBeReachedIsReportedAndTheMainWindowThenEndsTheProgram) {
    write(QStringLiteral("CONFIG.INI"), "127.0.0.1/1:/dados/BASE.FDB\r\nsenha\r\n");
    write(QStringLiteral("Connect.ini"), shell::connectIniText(shell::kConnectionName, QStringLiteral("127.0.0.1/1:/dados/BASE.FDB"),
                                                               QStringLiteral("x")));
    // One message, naming the line to correct; the engine's text stays behind it.
    scripted.messages().expectError(
        QStringLiteral("Não foi possível falar com o servidor do banco de dados (127.0.0.1, porta 1). Verifique se o "
                       "servidor está ligado e ao alcance desta estação, e confira a linha 1 do arquivo %1.")
            .arg(file(QStringLiteral("CONFIG.INI"))));
    TDM dm(folder.path());
    ASSERT_EQ(scripted.messages().requests().size(), 1);
    EXPECT_TRUE(scripted.messages().requests()[0].detail.contains(QStringLiteral("network request")))
        << scripted.messages().requests()[0].detail.toStdString();
    scripted.verify();
    EXPECT_FALSE(dm.isConnected());
    EXPECT_THROW(dm.BcoDados(), db::Error);   // the later steps were skipped
    EXPECT_THROW(dm.Conexao(), db::Error);

    setDM(&dm);
    TF_Abertura window;
    QSignalSpy closed(&window, &TF_Abertura::closed);
    scripted.messages().expectError(QStringLiteral("Sem conexão com o banco de dados."));
    window.show();
    testsupport::settle();
    EXPECT_EQ(closed.count(), 1);
    setDM(nullptr);
}

TEST_F(DataModuleStart, AMissingConfigIniIsReportedAndNothingConnects) {
    scripted.messages().expectInput(kServerPrompt, std::nullopt);
    scripted.messages().expectError();
    TDM dm(folder.path());
    scripted.verify();
    EXPECT_FALSE(dm.isConnected());
}
