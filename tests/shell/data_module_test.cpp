#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "shell/ConnectionConfig.h"
#include "shell/ConnectionFailure.h"
#include "shell/DatabaseVersion.h"
#include "shell/U_Abertura.h"
#include "shell/U_DM.h"
#include "shell/WorkstationSettings.h"
#include "support/AccountFolder.h"
#include "support/FirstValue.h"
#include "support/MainWindowEnds.h"
#include "support/QStringPrinter.h"
#include "support/ScriptedUi.h"
#include "support/TestDatabase.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

namespace {

const QString kServerPrompt = QStringLiteral("Exemplo: 192.168.0.1 ou Servidor");

// A program folder of its own for each test, with the files a test writes into it.
class DataModuleStart : public ::testing::Test {
protected:
    DataModuleStart() {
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

// Everything under a folder as it stands: each path with its size, time, rights and bytes ("none"
// when the folder is not there).
QStringList snapshot(const QString& root) {
    if (!QFileInfo::exists(root))
        return {QStringLiteral("none")};
    QStringList out;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        QFile f(info.filePath());
        const QByteArray bytes = info.isFile() && f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        out << QStringLiteral("%1 %2 %3 %4 %5")
                   .arg(info.filePath())
                   .arg(info.size())
                   .arg(info.lastModified().toMSecsSinceEpoch())
                   .arg(static_cast<int>(info.permissions()), 0, 16)
                   .arg(QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex()));
    }
    out.sort();
    return out;
}

} // namespace

TEST_F(DataModuleStart, AMissingEmbeddedDatabaseNamedToBeCreatedIsCreatedFromTheSchemaAndEveryConnectionOpens) {
    const QString database = file(QStringLiteral("dados/NOVO.FDB"));
    write(QStringLiteral("CONFIG.INI"), (database + QStringLiteral("\r\nsenha\r\n")).toUtf8());
    scripted.messages().expectInput(kServerPrompt, std::nullopt);   // one workstation: no server

    TDM dm(folder.path(), database);   // scripts/run's first start on its own file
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

// In the account's own folder the files holding passwords are kept to it; beside the program they
// may be the administrator's, readable on purpose by every account that runs the program, and root
// running it leaves them as they were made rather than shutting the other accounts out.
TEST_F(DataModuleStart, FilesHoldingPasswordsAreKeptToTheirOwnerInTheAccountsFolderAndLeftAsMadeBesideTheProgram) {
    testsupport::TestDatabase existing;
    const QFileDevice::Permissions open = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                                          QFileDevice::WriteGroup | QFileDevice::ReadOther;
    const QFileDevice::Permissions ownerAlone = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    for (const bool beside : {false, true}) {
        SCOPED_TRACE(beside ? "beside the program" : "in the account's own folder");
        testsupport::AccountFolder account;
        QString where = folder.path();
        if (!beside) {
            ASSERT_TRUE(account.make());
            where = account.path();
            QFile::remove(file(QStringLiteral("CONFIG.INI")));
            QFile::remove(file(QStringLiteral("Connect.ini")));
        }
        const QString configIni = QDir(where).filePath(QStringLiteral("CONFIG.INI"));
        const QString connectIni = QDir(where).filePath(QStringLiteral("Connect.ini"));
        ASSERT_TRUE(testsupport::writeWholeFile(configIni, (existing.path() + QStringLiteral("\r\nsenha\r\n")).toUtf8()));
        ASSERT_TRUE(testsupport::writeWholeFile(
            connectIni, shell::connectIniText(shell::kConnectionName, existing.path(), QStringLiteral("x"))));
        for (const QString& path : {configIni, connectIni})
            ASSERT_TRUE(QFile::setPermissions(path, open));

        TDM dm(folder.path());
        EXPECT_TRUE(dm.isConnected());
        for (const QString& path : {configIni, connectIni}) {
            const QFileDevice::Permissions now = QFileInfo(path).permissions();
            EXPECT_EQ(now & ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser),
                      beside ? open : ownerAlone)
                << qPrintable(path);
        }
    }
}

TEST_F(DataModuleStart, AWorkstationUserNamedInConfigIniIsTheUserOfANewConnectIniWhichHoldsNoCopyOfItsPassword) {
    testsupport::TestDatabase existing;
    write(QStringLiteral("CONFIG.INI"), (existing.path() + QStringLiteral("\r\nsenha da loja\r\nTARVO\r\n")).toUtf8());
    scripted.messages().expectInput(kServerPrompt, std::nullopt);
    // (no role gives that user the tables of this embedded database: the start says so and ends)
    scripted.messages().expectError();
    TDM dm(folder.path());
    EXPECT_TRUE(scripted.messages().texts().value(1).contains(QStringLiteral("ainda não tem acesso às tabelas")))
        << scripted.messages().texts().join(QLatin1Char('\n')).toStdString();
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

    scripted.messages().expectError(QStringLiteral("Sem conexão com o banco de dados."));
    EXPECT_EQ(testsupport::mainWindowClosings(dm), 1);
}

TEST_F(DataModuleStart, AMissingConfigIniIsReportedAndNothingConnects) {
    scripted.messages().expectInput(kServerPrompt, std::nullopt);
    scripted.messages().expectError();
    TDM dm(folder.path());
    scripted.verify();
    EXPECT_FALSE(dm.isConnected());
}

TEST_F(DataModuleStart, ADatabaseThatIsNotThereIsReportedAndNothingIsMadeInItsPlace) {
    struct Case {
        const char* what;
        QString line1;             // CONFIG.INI
        QString databaseToCreate;  // what the start was asked to make
    };
    const Case cases[] = {
        {"a mistyped folder", file(QStringLiteral("dadoss/TARVO.FDB")), QString()},
        {"a file not there in a folder that is", file(QStringLiteral("NADA.FDB")), QString()},
        {"a server's path with its server forgotten", QStringLiteral("/var/lib/firebird/3.0/data/NAO_HA.FDB"), QString()},
        {"another file than the one to make", file(QStringLiteral("dados/TARVO.FDB")), file(QStringLiteral("data/TARVO.FDB"))},
    };
    write(QStringLiteral("Connect.ini"), shell::connectIniText(shell::kConnectionName, QStringLiteral("x"), QString()));
    write(QStringLiteral("CONFIG.INI"), QByteArray());
    for (const char* name : {"CONFIG.INI", "Connect.ini"})   // this account's own, as the program keeps them
        ASSERT_TRUE(QFile::setPermissions(file(QString::fromLatin1(name)), QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        write(QStringLiteral("CONFIG.INI"), (c.line1 + QStringLiteral("\r\n\r\n")).toUtf8());
        const QStringList before = snapshot(folder.path());
        scripted.messages().clear();
        scripted.messages().expectError(QStringLiteral("Não foi possível abrir o banco de dados %1. Confira a linha 1 do "
                                                       "arquivo %2.")
                                            .arg(c.line1, file(QStringLiteral("CONFIG.INI"))));
        {
            TDM dm(folder.path(), c.databaseToCreate);
            scripted.verify();
            EXPECT_FALSE(dm.isConnected());
            EXPECT_THROW(dm.Conexao(), db::Error);
            EXPECT_THROW(dm.BcoDados(), db::Error);
        }
        EXPECT_FALSE(QFileInfo::exists(c.line1));
        EXPECT_EQ(snapshot(folder.path()), before);   // no folder, no file
    }
}

TEST_F(DataModuleStart, TheFilesBesideTheProgramAreReadWhateverTheAccountKeepsAndNothingIsWritten) {
    // An administrator's three files beside the program, made for their owner alone here (the
    // account that runs the program in the shop may only read them: tests/package runs that).
    testsupport::TestDatabase beside;
    testsupport::TestDatabase accounts;
    beside.db().executeImmediate(QStringLiteral("update PARAM set LIMITE_C1 = 7"));
    accounts.db().executeImmediate(QStringLiteral("update PARAM set LIMITE_C1 = 1"));
    write(QStringLiteral("CONFIG.INI"), (beside.path() + QStringLiteral("\r\n\r\n")).toUtf8());
    write(QStringLiteral("Connect.ini"), shell::connectIniText(shell::kConnectionName, beside.path(), QString()));
    write(QStringLiteral("Tarvo.ini"), "[Acesso]\nCodigoServico=ZZ1234\n");
    for (const char* name : {"CONFIG.INI", "Connect.ini", "Tarvo.ini"})
        ASSERT_TRUE(QFile::setPermissions(file(QString::fromLatin1(name)), QFileDevice::ReadOwner | QFileDevice::WriteOwner));

    struct Case { const char* what; bool accountKeepsFiles; };
    for (const Case& c : {Case{"the account keeps no file of its own", false},
                          Case{"the account keeps files of its own, naming another database", true}}) {
        SCOPED_TRACE(c.what);
        testsupport::AccountFolder account;
        if (c.accountKeepsFiles) {
            ASSERT_TRUE(account.make());
            ASSERT_TRUE(testsupport::writeWholeFile(account.file(QStringLiteral("CONFIG.INI")),
                                                    (accounts.path() + QStringLiteral("\r\n\r\n")).toUtf8()));
            ASSERT_TRUE(testsupport::writeWholeFile(account.file(QStringLiteral("Tarvo.ini")), "[Acesso]\nCodigoServico=KX4629\n"));
        }
        const QStringList besideBefore = snapshot(folder.path());
        const QStringList accountBefore = snapshot(account.path());

        TDM dm(folder.path());   // no question, no message
        scripted.verify();
        ASSERT_TRUE(dm.isConnected());
        for (db::Database* connection : {&dm.IBDatabase1(), &dm.Conexao(), &dm.BcoDados()})
            EXPECT_EQ(testsupport::firstValue(*connection, QStringLiteral("select LIMITE_C1 from PARAM")).toInt(), 7);
        EXPECT_EQ(shell::settings::serviceAccessCode(), QStringLiteral("ZZ1234"));
        EXPECT_EQ(snapshot(folder.path()), besideBefore);
        EXPECT_EQ(snapshot(account.path()), accountBefore);   // and not made when it was not there
    }
}

TEST_F(DataModuleStart, ANewConnectIniGoesBesideTheConfigIniReadWhenThatFolderMayBeWrittenOtherwiseToTheAccountsOwn) {
    testsupport::TestDatabase existing;
    const QByteArray configIni = (existing.path() + QStringLiteral("\r\n\r\n")).toUtf8();
    const QString nowhere = file(QStringLiteral("não há/programa"));   // a program folder nobody may write
    struct Case {
        const char* what;
        QString programFolder;
        bool configBeside;    // otherwise in the account's own folder
        bool writtenBeside;   // otherwise in the account's own folder
    };
    const Case cases[] = {
        {"a build or a copy of one's own, CONFIG.INI beside it", folder.path(), true, true},
        // As root runs an installed program whose folder it may write, CONFIG.INI in its own folder.
        {"a program folder this account may write, CONFIG.INI in the account's folder", folder.path(), false, false},
        {"a program folder this account may not write, CONFIG.INI in the account's folder", nowhere, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::AccountFolder account;
        QFile::remove(file(QStringLiteral("CONFIG.INI")));
        QFile::remove(file(QStringLiteral("Connect.ini")));
        if (c.configBeside) {
            write(QStringLiteral("CONFIG.INI"), configIni);
        } else {
            ASSERT_TRUE(account.make());
            ASSERT_TRUE(testsupport::writeWholeFile(account.file(QStringLiteral("CONFIG.INI")), configIni));
        }
        scripted.messages().expectInput(kServerPrompt, std::nullopt);
        {
            TDM dm(c.programFolder);
            scripted.verify();
            EXPECT_TRUE(dm.isConnected());
        }
        const QString written = c.writtenBeside ? file(QStringLiteral("Connect.ini")) : account.file(QStringLiteral("Connect.ini"));
        const QString other = c.writtenBeside ? account.file(QStringLiteral("Connect.ini")) : file(QStringLiteral("Connect.ini"));
        EXPECT_EQ(shell::parameterValue(shell::readIniSection(written, shell::kConnectionName), QStringLiteral("Database")),
                  existing.path());
        EXPECT_FALSE(QFileInfo::exists(other));
        EXPECT_EQ(QFileInfo::exists(account.path()), !c.configBeside);   // made only when it must hold the file

        TDM again(c.programFolder);   // the file is found where it was written: no question
        scripted.verify();
        EXPECT_TRUE(again.isConnected());
    }
}

TEST_F(DataModuleStart, AnAccountFolderThatCannotBeMadeAsksNothingAndSaysOneThing) {
    // Nothing beside a program folder this account may not write, and an own folder that cannot be
    // made (its configuration folder lies under a file).
    testsupport::AccountFolder account;
    write(QStringLiteral("arquivo"), "x");
    account.setHome(file(QStringLiteral("arquivo/config")));
    const QString programFolder = file(QStringLiteral("não há/programa"));
    scripted.messages().expectError(QStringLiteral("Não foi possível ler o arquivo %1: Not a directory")
                                        .arg(account.file(QStringLiteral("CONFIG.INI"))));   // and nothing else
    TDM dm(programFolder);
    scripted.verify();
    EXPECT_FALSE(dm.isConnected());
}

namespace {

// A copy of the tests' database in the folder, which no attachment of this process holds.
QString copyOfTheTestsDatabase(const QString& path) {
    QFile::remove(path);
    EXPECT_TRUE(QFile::copy(testsupport::templateDatabase(), path));
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return path;
}

// The database as another engine would have left it: its header page names the on-disk structure
// major.minor (its major version, 0x8000 | major, at byte 18, its minor at byte 64), which this
// engine refuses before reading anything else unless it is its own, 12.
void giveFormat(const QString& path, quint8 major, quint8 minor) {
    const auto littleEndian = [](quint8 low, quint8 high) {
        QByteArray bytes(2, '\0');
        bytes[0] = char(low);
        bytes[1] = char(high);
        return bytes;
    };
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.seek(18));
    ASSERT_EQ(f.write(littleEndian(major, 0x80)), 2);
    ASSERT_TRUE(f.seek(64));
    ASSERT_EQ(f.write(littleEndian(minor, 0)), 2);
}
// An older engine's: Firebird 2.5's 11.2.
void giveOlderFormat(const QString& path) { giveFormat(path, 11, 2); }

} // namespace

// A database that is there, named rightly by line 1, and refused: the start says why, in the
// shop's words and with the engine's own, and where to look; never a line of CONFIG.INI to
// correct. (A file the account may not open: tests/server/start_refusals_test.cpp, as another
// account.)
TEST_F(DataModuleStart, ADatabaseThatIsThereAndRefusedIsToldByItsReasonNotAsALineToCorrect) {
    write(QStringLiteral("Connect.ini"), shell::connectIniText(shell::kConnectionName, QStringLiteral("x"), QString()));
    const QString database = copyOfTheTestsDatabase(file(QStringLiteral("TARVO.FDB")));
    write(QStringLiteral("CONFIG.INI"), (database + QStringLiteral("\r\n\r\n")).toUtf8());
    struct Case {
        const char* what;
        std::function<std::unique_ptr<QProcess>()> refuse;   // what makes the engine refuse it, held meanwhile
        QString text;
        QString engine;   // in the engine's words
    };
    const auto tool = [&](const QString& program, const QStringList& arguments) {
        auto p = std::make_unique<QProcess>();
        p->setProcessChannelMode(QProcess::MergedChannels);
        p->start(program, arguments);
        return p;
    };
    const Case cases[] = {
        {"shut down by the administrator",
         [&] {
             auto gfix = tool(QStringLiteral("gfix"), {QStringLiteral("-shut"), QStringLiteral("full"), QStringLiteral("-force"),
                                                      QStringLiteral("0"), QStringLiteral("-user"), QStringLiteral("SYSDBA"),
                                                      database});
             EXPECT_TRUE(gfix->waitForFinished(ui::ScriptedModal::kHangMs));
             EXPECT_EQ(gfix->exitCode(), 0) << gfix->readAll().toStdString();
             return std::unique_ptr<QProcess>();
         },
         QStringLiteral("O banco de dados %1 foi desligado pelo administrador (manutenção) e não aceita conexões agora; "
                        "nada precisa ser corrigido nesta estação. Abra o programa de novo quando o banco for religado, "
                        "ou peça ao administrador que o religue (gfix -online).")
             .arg(database),
         QStringLiteral("shutdown")},
        {"held by another program's engine",
         [&] {
             // Another program with the database open through its own engine, until it ends.
             auto isql = tool(QStringLiteral("isql-fb"), {QStringLiteral("-q"), QStringLiteral("-user"),
                                                         QStringLiteral("SYSDBA"), database});
             isql->write("select 'ABERTO' from rdb$database;\n");
             for (QDeadlineTimer open(ui::ScriptedModal::kHangMs); !open.hasExpired() && !isql->readAll().contains("ABERTO");)
                 isql->waitForReadyRead(300);
             return isql;
         },
         QStringLiteral("O banco de dados %1 está aberto por outro programa deste computador, que o mantém só para si, e "
                        "não pode ser aberto por este ao mesmo tempo. Feche o outro programa que usa o banco e abra "
                        "este de novo.")
             .arg(database),
         QStringLiteral("Database already opened with engine instance")},
        {"of an older engine's on-disk format",
         [&] {
             giveOlderFormat(database);
             return std::unique_ptr<QProcess>();
         },
         QStringLiteral("O banco de dados %1 está num formato em disco de uma versão anterior do Firebird, que o "
                        "Firebird 3 não abre; ele ficou como estava. Peça ao administrador que faça a cópia de "
                        "segurança dele com o gbak da versão do Firebird que o criou e a restaure com o gbak do "
                        "Firebird 3.")
             .arg(database),
         QStringLiteral("unsupported on-disk structure for file %1; found 11.2").arg(database)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        copyOfTheTestsDatabase(database);
        std::unique_ptr<QProcess> holder = c.refuse();
        scripted.messages().clear();
        scripted.messages().expectError();
        {
            TDM dm(folder.path());
            ASSERT_EQ(scripted.messages().requests().size(), 1);
            const ui::MessageRequest told = scripted.messages().requests()[0];
            scripted.verify();
            EXPECT_TRUE(told.text.startsWith(c.text + QStringLiteral("\n\nResposta do banco de dados: ")))
                << told.text.toStdString();
            EXPECT_TRUE(told.text.contains(c.engine)) << told.text.toStdString();
            EXPECT_FALSE(told.text.contains(QStringLiteral("linha 1"))) << told.text.toStdString();
            EXPECT_FALSE(dm.isConnected());

            // The main window then ends the program, as for any connection that did not open.
            scripted.messages().expectError(QStringLiteral("Sem conexão com o banco de dados."));
            EXPECT_EQ(testsupport::mainWindowClosings(dm), 1);
            scripted.verify();
        }
        if (holder) {
            holder->closeWriteChannel();
            holder->waitForFinished(ui::ScriptedModal::kHangMs);
        }
    }
}

// A database of a newer engine's on-disk format (13.0, Firebird 4's: a file brought from a machine
// with a newer Firebird) is refused by this engine in the same words as an older one, with what it
// found. The start tells it by that, never as a file of an older Firebird, whose remedy (a backup by
// the older engine's gbak restored by Firebird 3's) cannot bring a newer one over; nor as a line of
// CONFIG.INI to correct.
TEST_F(DataModuleStart, ADatabaseOfANewerEnginesFormatIsNotToldAsAnOlderOne) {
    write(QStringLiteral("Connect.ini"), shell::connectIniText(shell::kConnectionName, QStringLiteral("x"), QString()));
    const QString database = copyOfTheTestsDatabase(file(QStringLiteral("TARVO.FDB")));
    giveFormat(database, 13, 0);
    write(QStringLiteral("CONFIG.INI"), (database + QStringLiteral("\r\n\r\n")).toUtf8());
    scripted.messages().expectError();
    TDM dm(folder.path());
    ASSERT_EQ(scripted.messages().requests().size(), 1);
    const QString told = scripted.messages().requests()[0].text;
    scripted.verify();
    EXPECT_TRUE(told.contains(QStringLiteral("\n\nResposta do banco de dados: ")));
    EXPECT_TRUE(told.contains(QStringLiteral("unsupported on-disk structure for file %1; found 13.0").arg(database)))
        << told.toStdString();
    EXPECT_FALSE(told.contains(QStringLiteral("versão anterior do Firebird"))) << told.toStdString();
    EXPECT_FALSE(told.contains(QStringLiteral("linha 1"))) << told.toStdString();
    EXPECT_FALSE(dm.isConnected());
}

// The order windows' connection says what stays closed without it as part of its reason, apart from
// the engine's words that follow (here a database of an older engine's format, as the engine refuses it).
TEST_F(DataModuleStart, TheOrderWindowsSentenceStandsApartFromTheEnginesWords) {
    const QString database = copyOfTheTestsDatabase(file(QStringLiteral("TARVO.FDB")));
    giveOlderFormat(database);
    write(QStringLiteral("CONFIG.INI"), (database + QStringLiteral("\r\n\r\n")).toUtf8());
    const shell::ConfigIni config = shell::readConfigIniFile(file(QStringLiteral("CONFIG.INI")));
    try {
        db::Database::attach(database, shell::workstationLogin(config.user, config.password));
        FAIL() << "the engine opened a database of an older format";
    } catch (const db::Error& e) {
        const QString text =
            shell::connectionFailureText(e, shell::ConnectionSource::orderKeys(config, file(QStringLiteral("Connect.ini")), false));
        EXPECT_TRUE(text.contains(QStringLiteral("o gbak do Firebird 3. Sem esta conexão, \"Vendas Produtos\" e \"Vendas "
                                                 "Chapas\" não abrem.\n\nResposta do banco de dados: %1")
                                      .arg(e.message())))
            << text.toStdString();
        EXPECT_TRUE(text.endsWith(e.message())) << text.toStdString();
    }
}

// A database the scripts of this version make records this version, which every start reads before
// anything else, whoever logs in: a workstation's login whose role reaches no table reads it too
// (docs/schema-upgrade.md).
TEST_F(DataModuleStart, ADatabaseMadeByThisVersionRecordsThisVersionForEveryLogin) {
    testsupport::TestDatabase made;
    EXPECT_EQ(shell::recordedVersion(made.db()).number.toString(), shell::packageVersion());
    db::ConnectOptions station = testsupport::testConnectOptions();
    station.user = QStringLiteral("BALCAO");
    station.role = shell::workstationRole();
    auto workstation = db::Database::attach(made.path(), station);
    EXPECT_EQ(shell::recordedVersion(*workstation).number.toString(), shell::packageVersion());
    EXPECT_THROW(testsupport::firstValue(*workstation, QStringLiteral("select count(*) from PARAM")), db::Error);
}

// A database that records a newer version than this program is told so, to the database's owner as
// to a workstation, and the program ends having written nothing: neither the newer version's tables
// and columns are touched nor a fill it lacks is run, nor this version recorded.
TEST_F(DataModuleStart, ADatabaseOfANewerVersionIsToldAndTheProgramEndsWritingNothing) {
    testsupport::TestDatabase newer;
    // A later version records itself, has dropped a column this version keeps (an upgrade would
    // add it back), and lacks the record of one of this version's fills (an upgrade would run it).
    newer.exec(QStringLiteral("insert into ATUALIZACOES (NOME, DATA) values ('tarvo-dep 99.1', current_timestamp)"));
    newer.exec(QStringLiteral("delete from ATUALIZACOES where NOME = 'PRODUTOS.SALDO_M2.sql'"));
    newer.exec(QStringLiteral("alter table QUEGAL drop N_VENDA"));
    const auto state = [&] {
        auto admin = newer.attachAnother();
        return QStringList{
            testsupport::firstValue(*admin, QStringLiteral("select list(trim(NOME), ' ') from (select NOME from "
                                                           "ATUALIZACOES order by NOME)")).toString(),
            testsupport::firstValue(*admin, QStringLiteral("select count(*) from RDB$RELATION_FIELDS where "
                                                           "RDB$RELATION_NAME = 'QUEGAL' and RDB$FIELD_NAME = 'N_VENDA'"))
                .toString(),
            testsupport::firstValue(*admin, QStringLiteral("select list(ALIAS_REMOTO) from USUARIOS")).toString()};
    };
    const QStringList before = state();
    write(QStringLiteral("Connect.ini"), shell::connectIniText(shell::kConnectionName, newer.path(), QStringLiteral("x")));
    for (const char* user : {"SYSDBA", "BALCAO"}) {
        SCOPED_TRACE(user);
        write(QStringLiteral("CONFIG.INI"), (newer.path() + QStringLiteral("\r\nsenha\r\n") + QString::fromLatin1(user) +
                                             QStringLiteral("\r\n")).toUtf8());
        scripted.messages().expectError(
            QStringLiteral("O banco de dados %1 é da versão 99.1; este programa é a versão %2: instale a versão 99.1 "
                           "nesta estação (o pacote tarvo-dep 99.1, com o administrador) e abra o programa de novo. O "
                           "programa será fechado sem gravar nada no banco.")
                .arg(newer.path(), shell::packageVersion()));
        {
            TDM dm(folder.path());
            scripted.verify();
            EXPECT_FALSE(dm.isConnected());
            EXPECT_TRUE(dm.databaseRefused());
            EXPECT_EQ(testsupport::mainWindowClosings(dm), 1);   // and no second message
        }
        EXPECT_EQ(state(), before);
    }
}

// A Tarvo.ini that is there and cannot be read (here a folder in its place; as another account than
// its owner: tests/server/start_refusals_test.cpp) gives no code and no password, neither its own nor
// the built-in ones, and the start says so once.
TEST_F(DataModuleStart, ATarvoIniThatCannotBeReadGivesNoCodeAndIsToldOnceAtTheStart) {
    testsupport::TestDatabase existing;
    write(QStringLiteral("CONFIG.INI"), (existing.path() + QStringLiteral("\r\n\r\n")).toUtf8());
    write(QStringLiteral("Connect.ini"), shell::connectIniText(shell::kConnectionName, existing.path(), QString()));
    EXPECT_EQ(shell::settings::serviceAccessCode(), QStringLiteral("KX4629"));   // no file: the built-in code
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("Tarvo.ini")));
    EXPECT_EQ(shell::settings::serviceAccessCode(), QString());
    EXPECT_EQ(shell::settings::sqlUnlockCode(), QString());
    EXPECT_EQ(shell::settings::connectIniPassword(), QString());
    scripted.messages().expectWarning();
    TDM dm(folder.path());
    ASSERT_EQ(scripted.messages().requests().size(), 1);
    EXPECT_TRUE(scripted.messages().requests()[0].text.startsWith(
        QStringLiteral("Não foi possível ler o arquivo de configurações %1 (").arg(file(QStringLiteral("Tarvo.ini")))))
        << scripted.messages().requests()[0].text.toStdString();
    scripted.verify();
    EXPECT_TRUE(dm.isConnected());
}

// A new Connect.ini takes its password from Tarvo.ini and is never written again: while Tarvo.ini
// cannot be read it is not written (the start says so, and the order windows log in as CONFIG.INI
// says), and the first start that reads Tarvo.ini writes it with the password. One that holds no
// password (CONFIG.INI names a user) does not wait.
TEST_F(DataModuleStart, ANewConnectIniWaitsUntilTarvoIniCanBeReadAndThenHoldsItsPassword) {
    testsupport::TestDatabase existing;
    const QString connectIni = file(QStringLiteral("Connect.ini"));
    write(QStringLiteral("CONFIG.INI"), (existing.path() + QStringLiteral("\r\n\r\n")).toUtf8());
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("Tarvo.ini")));
    scripted.messages().expectWarning();   // and no server question
    {
        TDM dm(folder.path());
        ASSERT_EQ(scripted.messages().requests().size(), 1);
        const QString told = scripted.messages().requests()[0].text;
        EXPECT_TRUE(told.startsWith(
            QStringLiteral("Não foi possível ler o arquivo de configurações %1 (").arg(file(QStringLiteral("Tarvo.ini")))))
            << told.toStdString();
        EXPECT_TRUE(told.endsWith(QStringLiteral(" O arquivo %1, cuja linha Password= vem deste arquivo de configurações, "
                                                 "ainda não foi gravado: será gravado, com a senha, na primeira abertura "
                                                 "do programa em que as configurações puderem ser lidas.")
                                      .arg(connectIni)))
            << told.toStdString();
        scripted.verify();
        EXPECT_TRUE(dm.isConnected());
        EXPECT_EQ(testsupport::firstValue(dm.Conexao(), QStringLiteral("select count(*) from PARAM")).toInt(), 1);
    }
    EXPECT_FALSE(QFileInfo::exists(connectIni));

    ASSERT_TRUE(QDir(folder.path()).rmdir(QStringLiteral("Tarvo.ini")));
    write(QStringLiteral("Tarvo.ini"), "[Conexao]\r\nSenhaConnectIni=segredo\r\n");
    scripted.messages().expectInput(kServerPrompt, std::nullopt);
    {
        TDM dm(folder.path());
        scripted.verify();
        EXPECT_TRUE(dm.isConnected());
    }
    const QStringList parameters = shell::readIniSection(connectIni, shell::kConnectionName);
    EXPECT_EQ(shell::parameterValue(parameters, QStringLiteral("Password")), QStringLiteral("segredo"));
    EXPECT_EQ(shell::parameterValue(parameters, QStringLiteral("Database")), existing.path());

    // CONFIG.INI naming the user: the file holds no password and is written at once.
    ASSERT_TRUE(QFile::remove(connectIni));
    ASSERT_TRUE(QFile::remove(file(QStringLiteral("Tarvo.ini"))));
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("Tarvo.ini")));
    write(QStringLiteral("CONFIG.INI"), (existing.path() + QStringLiteral("\r\n\r\nTARVO\r\n")).toUtf8());
    scripted.messages().clear();
    // (no role gives that user the tables of this embedded database: the start then says so and ends)
    scripted.messages().expectWarning().expectInput(kServerPrompt, std::nullopt).expectError();
    {
        TDM dm(folder.path());
        scripted.verify();
        EXPECT_FALSE(scripted.messages().requests()[0].text.contains(QStringLiteral("Connect.ini")));
    }
    EXPECT_EQ(shell::parameterValue(shell::readIniSection(connectIni, shell::kConnectionName), QStringLiteral("User_Name")),
              QStringLiteral("TARVO"));
}
