#include "shell/U_DM.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/SchemaUpgrade.h"
#include "platform/db/Script.h"
#include "platform/db/Transaction.h"
#include "platform/text/ConversionError.h"
#include "platform/ui/Messages.h"
#include "shell/ConnectionConfig.h"
#include "shell/WorkstationSettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
TDM* theDataModule = nullptr;

// The connection of the order windows takes its whole parameter list from Connect.ini.
std::unique_ptr<db::Database> attachFromParameters(const QStringList& parameters) {
    const QString database = shell::parameterValue(parameters, QStringLiteral("Database"));
    if (database.isEmpty())
        return nullptr;
    const db::ConnectOptions options = shell::workstationLogin(shell::parameterValue(parameters, QStringLiteral("User_Name")),
                                                                shell::parameterValue(parameters, QStringLiteral("Password")));
    try {
        return db::Database::attach(database, options);
    } catch (const db::Error&) {
        // Silent: the failure shows when a window first uses this connection.
        return nullptr;
    }
}
} // namespace

TDM* DM() { return theDataModule; }
void setDM(TDM* dm) { theDataModule = dm; }

TDM::TDM(const QString& programFolder, QObject* parent) : QObject(parent) { DataModuleCreate(programFolder); }

TDM::TDM(const QString& location, const db::ConnectOptions& options, QObject* parent) : QObject(parent) {
    connectAll(location, options);
}

TDM::~TDM() {
    sharedTransaction_.reset();
    if (theDataModule == this)
        theDataModule = nullptr;
}

void TDM::DataModuleCreate(const QString& programFolder) {
    const QString connectIni = QDir(programFolder).filePath(QStringLiteral("Connect.ini"));
    if (!QFileInfo::exists(connectIni)) {
        // The new file names the database of CONFIG.INI, so that both connections reach the same one.
        QString databasePath;
        std::optional<shell::ConfigIni> config;
        try {
            config = shell::readConfigIni(programFolder);
            databasePath = db::Location::parse(config->location).path;
        } catch (const shell::ConfigError&) {
        }
        if (databasePath.isEmpty())
            databasePath = QDir(programFolder).filePath(QStringLiteral("TARVO.FDB"));
        // A workstation that logs in as a user of its own (CONFIG.INI's third line, on a server that
        // knows no administrator password of ours) draws its order keys as that user too.
        std::optional<std::pair<QString, QString>> login;
        if (config && config->user != QLatin1String("SYSDBA"))
            login = std::make_pair(config->user, config->password);
        CriaArqConexao(programFolder, shell::kConnectionName, databasePath, login);
    }
    shell::keepReadableByOwnerOnly(connectIni);
    const QStringList parameters = shell::readIniSection(connectIni, shell::kConnectionName);
    ArquivoBanco = shell::fileNamePart(shell::parameterValue(parameters, QStringLiteral("Database")));
    orderKeys_ = attachFromParameters(parameters);

    // A failure here ends the start-up of the connections; the program goes on to its main window,
    // which then reports that it has no database.
    try {
        const shell::ConfigIni config = shell::readConfigIni(programFolder);
        shell::keepReadableByOwnerOnly(QDir(programFolder).filePath(QStringLiteral("CONFIG.INI")));
        const db::ConnectOptions options = shell::workstationLogin(config.user, config.password);

        const db::Location location = db::Location::parse(config.location);
        const bool create = location.isEmbedded() && !location.path.isEmpty() && !QFileInfo::exists(location.path);
        if (create) {
            QDir().mkpath(QFileInfo(location.path).absolutePath());
            db::createDatabaseFromScripts(config.location, db::scriptFiles(QStringLiteral(":/schema")), options);
        }
        std::unique_ptr<db::Database> main = db::Database::attach(config.location, options);
        // A database made by an earlier version takes this version's tables, columns and indexes
        // before any window reads it; one that cannot is refused and stays as it was.
        if (!create)
            db::upgradeSchema(*main, db::scriptFiles(QStringLiteral(":/schema")));
        main_ = std::move(main);
        if (create && !orderKeys_)
            orderKeys_ = attachFromParameters(parameters);   // its database did not exist a moment ago

        const shell::ServerLocation server = shell::splitDatabaseLine(config.location);
        try {
            shared_ = db::Database::attach(server.connectionString(), options);
            sharedTransaction_ = std::make_unique<db::Transaction>(*shared_, db::TransactionParams::readCommitted(),
                                                                   db::EndAction::Commit);
            sharedTransaction_->setAutoCommit(true);
        } catch (const db::Error& e) {
            ui::Messages::warning(e.message());
        }
    } catch (const db::Error& e) {
        ui::Messages::error(e.message());
    } catch (const shell::ConfigError& e) {
        ui::Messages::error(e.message());
    } catch (const text::ConversionError& e) {
        ui::Messages::error(e.message());
    } catch (const std::exception& e) {
        ui::Messages::error(QString::fromUtf8(e.what()));
    }

    if (shared_) {
        try {
            createServices();
        } catch (const db::Error& e) {
            ui::Messages::error(e.message());
        }
    }
}

void TDM::CriaArqConexao(const QString& programFolder, const QString& section, const QString& databasePath,
                         const std::optional<std::pair<QString, QString>>& login) {
    const std::optional<QString> server = ui::Messages::inputBox(QStringLiteral("Informe o IP ou Nome do Servidor"),
                                                                 QStringLiteral("Exemplo: 192.168.0.1 ou Servidor"));
    const QString database = server ? *server + QLatin1Char(':') + databasePath : databasePath;
    QFile file(QDir(programFolder).filePath(QStringLiteral("Connect.ini")));
    // The file holds a password: readable by this user only from its first byte. A file already
    // there (or a link someone left in its place) is removed, never opened and written through.
    QFile::remove(file.fileName());
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner) ||
        file.write(login ? shell::connectIniText(section, database, login->second, login->first)
                         : shell::connectIniText(section, database, shell::settings::connectIniPassword())) < 0 ||
        !file.flush()) {
        ui::Messages::error(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(file.fileName(), file.errorString()));
    }
}

void TDM::connectAll(const QString& location, const db::ConnectOptions& options) {
    main_ = db::Database::attach(location, options);
    orderKeys_ = db::Database::attach(location, options);
    shared_ = db::Database::attach(location, options);
    sharedTransaction_ = std::make_unique<db::Transaction>(*shared_, db::TransactionParams::readCommitted(),
                                                           db::EndAction::Commit);
    sharedTransaction_->setAutoCommit(true);
    createServices();
}

namespace {
[[noreturn]] void notConnected() { throw db::Error(QStringLiteral("Sem conexão com o banco de dados.")); }
}

db::Database& TDM::IBDatabase1() const {
    if (!main_)
        notConnected();
    return *main_;
}

db::Database& TDM::Conexao() const {
    if (!orderKeys_)
        notConnected();
    return *orderKeys_;
}

db::Database& TDM::BcoDados() const {
    if (!shared_)
        notConnected();
    return *shared_;
}

db::Transaction& TDM::BcoDadosTransaction() const {
    if (!sharedTransaction_)
        notConnected();
    return *sharedTransaction_;
}
