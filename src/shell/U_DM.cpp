#include "shell/U_DM.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/SchemaScripts.h"
#include "platform/db/Script.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/text/ConversionError.h"
#include "platform/ui/Messages.h"
#include "shell/ConnectionConfig.h"
#include "shell/ConnectionFailure.h"
#include "shell/DatabaseVersion.h"
#include "shell/OwnersStart.h"
#include "shell/WorkstationSettings.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
TDM* theDataModule = nullptr;

// Attaches, or tells the user what to correct and returns nothing. The engine's own text stays
// behind the message and goes to the program's log (its standard error), for whoever supports the
// shop. error: the program cannot go on without this connection.
std::unique_ptr<db::Database> attachOrSay(const QString& database, const db::ConnectOptions& options,
                                          const shell::ConnectionSource& source, bool error) {
    try {
        return db::Database::attach(database, options);
    } catch (const db::Error& e) {
        qWarning().noquote() << QStringLiteral("Conexão com %1 como %2: %3").arg(database, options.user, e.message());
        const QString text = shell::connectionFailureText(e, source);
        if (error)
            ui::Messages::error(text, {}, e.message());
        else
            ui::Messages::warning(text, QStringLiteral("Atenção"), e.message());
        return nullptr;
    }
}

// The user that created the database (its owner); empty when it cannot be read.
QString databaseOwner(db::Database& database) {
    try {
        db::Transaction tr(database, db::TransactionParams::readCommitted());
        db::Statement st(tr, QStringLiteral("select MON$OWNER from MON$DATABASE"));
        st.openCursor();
        return st.fetch() ? st.value(0).toString().trimmed() : QString();
    } catch (const db::Error&) {
        return {};
    }
}
// The tables of this version's schema the login may read neither as itself, nor through its role,
// nor as everyone's: on a server, every one until the role of this version is given them after the
// owner's start (scripts/server-app-user), or those a new version added while the role's update had
// not run yet.
QStringList tablesNotReadable(db::Database& database) {
    QStringList schemaTables;
    for (const db::ScriptTable& table : db::SchemaScripts::read(db::scriptFiles(QStringLiteral(":/schema"))).tables)
        schemaTables << table.name.toUpper();
    db::Transaction tr(database, db::TransactionParams::readCommitted());
    db::Statement st(tr, QStringLiteral("select trim(R.RDB$RELATION_NAME) from RDB$RELATIONS R "
                                        "where coalesce(R.RDB$SYSTEM_FLAG, 0) = 0 and R.RDB$VIEW_BLR is null "
                                        "and R.RDB$OWNER_NAME <> CURRENT_USER and not exists ("
                                        "select 1 from RDB$USER_PRIVILEGES P where P.RDB$RELATION_NAME = R.RDB$RELATION_NAME "
                                        "and P.RDB$PRIVILEGE = 'S' and P.RDB$USER in (CURRENT_USER, CURRENT_ROLE, 'PUBLIC')) "
                                        "order by 1"));
    st.openCursor();
    QStringList out;
    while (st.fetch())
        if (schemaTables.contains(st.value(0).toString().toUpper()))
            out << st.value(0).toString();
    return out;
}

// The database's owner, or the engine's administrator: the logins that bring the database up to date.
bool isOwner(const QString& user, const QString& owner) {
    return user.compare(QLatin1String("SYSDBA"), Qt::CaseInsensitive) == 0 ||
           (!owner.isEmpty() && user.trimmed().compare(owner, Qt::CaseInsensitive) == 0);
}

} // namespace

TDM* DM() { return theDataModule; }
void setDM(TDM* dm) { theDataModule = dm; }

TDM::TDM(const QString& programFolder, const QString& databaseToCreate, QObject* parent) : QObject(parent) {
    DataModuleCreate(programFolder, databaseToCreate);
}

TDM::TDM(const QString& location, const db::ConnectOptions& options, QObject* parent) : QObject(parent) {
    connectAll(location, options);
}

TDM::~TDM() {
    sharedTransaction_.reset();
    if (theDataModule == this)
        theDataModule = nullptr;
}

void TDM::DataModuleCreate(const QString& programFolder, const QString& databaseToCreate) {
    // Each file beside the program when it is there, otherwise the account's own.
    const QString configIni = shell::settingsFile(programFolder, QStringLiteral("CONFIG.INI"));
    QString connectIni = shell::settingsFile(programFolder, QStringLiteral("Connect.ini"));
    std::optional<shell::ConfigIni> config;
    try {
        config = shell::readConfigIniFile(configIni);
    } catch (const shell::ConfigError&) {
        // told below, where the connections need it
    }
    // A Tarvo.ini this account may not read is said once, here; its codes stay off meanwhile. A new
    // Connect.ini would take its password from that file, and is never written again once there:
    // it waits for the first start that reads the file (the order windows log in meanwhile as
    // CONFIG.INI says). One without a password (CONFIG.INI names a user) is written as ever.
    QString unreadableSettings = shell::settings::unreadableFileText();
    const bool newConnectIni = !QFileInfo::exists(connectIni);
    if (newConnectIni)
        connectIni = shell::newConnectIniPath(configIni);
    const bool connectIniWaits = newConnectIni && !unreadableSettings.isEmpty() && !(config && config->namesUser);
    if (connectIniWaits)
        unreadableSettings += QStringLiteral(" O arquivo %1, cuja linha Password= vem deste arquivo de "
                                             "configurações, ainda não foi gravado: será gravado, com a senha, na "
                                             "primeira abertura do programa em que as configurações puderem ser lidas.")
                                  .arg(connectIni);
    if (!unreadableSettings.isEmpty()) {
        qWarning().noquote() << unreadableSettings;
        ui::Messages::warning(unreadableSettings, QStringLiteral("Atenção"));
    }
    if (newConnectIni && !connectIniWaits) {
        // The new file names the database of CONFIG.INI, so that both connections reach the same one.
        QString databasePath = config ? db::Location::parse(config->location).path : QString();
        if (databasePath.isEmpty())
            databasePath = QDir(programFolder).filePath(QStringLiteral("TARVO.FDB"));
        if (!shell::inAccountSettingsFolder(connectIni) || shell::makeAccountSettingsFolder()) {
            CriaArqConexao(connectIni, shell::kConnectionName, databasePath, config);
        } else if (config) {
            // Nowhere to write it: the server's question would be asked for nothing. The connections
            // still open, with the login of CONFIG.INI. (Without CONFIG.INI its own message says it all.)
            ui::Messages::warning(QStringLiteral("Não foi possível criar a pasta %1, onde o arquivo Connect.ini seria "
                                                 "gravado.")
                                      .arg(shell::accountSettingsFolder()),
                                  QStringLiteral("Atenção"));
        }
    }
    if (shell::inAccountSettingsFolder(connectIni))
        shell::keepReadableByOwnerOnly(connectIni);
    const QStringList parameters = shell::readIniSection(connectIni, shell::kConnectionName);
    ArquivoBanco = shell::fileNamePart(shell::parameterValue(parameters, QStringLiteral("Database")));

    // A failure here ends the start-up of the connections; the program goes on to its main window,
    // which then reports that it has no database.
    try {
        const shell::ConfigIni config = shell::readConfigIniFile(configIni);
        if (shell::inAccountSettingsFolder(config.path))
            shell::keepReadableByOwnerOnly(config.path);
        const db::ConnectOptions options = shell::workstationLogin(config.user, config.password);

        const db::Location location = db::Location::parse(config.location);
        // A database that is not there is made only when asked for by its name (scripts/run's own
        // file at its first start); any other is reported as the engine refuses it, and nothing is
        // made in its place (a mistyped path, a forgotten server, a folder not mounted).
        const bool create = location.isEmbedded() && !location.path.isEmpty() && !databaseToCreate.isEmpty() &&
                            QFileInfo(location.path).absoluteFilePath() == QFileInfo(databaseToCreate).absoluteFilePath() &&
                            !QFileInfo::exists(location.path);
        if (create) {
            QDir().mkpath(QFileInfo(location.path).absolutePath());
            db::createDatabaseFromScripts(config.location, db::scriptFiles(QStringLiteral(":/schema")), options);
        }
        std::unique_ptr<db::Database> main =
            attachOrSay(config.location, options, shell::ConnectionSource::configIni(config, config.location), true);
        if (!main)
            return;
        // A database made by an earlier version takes this version's tables, columns and indexes
        // before any window reads it; one that cannot is refused and stays as it was.
        // Each refusal says all there is to say: the program then ends without another message.
        if (!create) {
            // The version whose owner's start last brought the database up to date. A program of
            // another version writes nothing: a newer one waits for the owner's start of its version,
            // whatever that version changed (tables, or only what earlier rows need); an older one is
            // told to install the database's.
            const shell::RecordedVersion recorded = shell::recordedVersion(*main);
            const QString ownerName = databaseOwner(*main);
            const bool owner = isOwner(options.user, ownerName);
            if (recorded.number > shell::programVersion() || (!owner && recorded.number < shell::programVersion())) {
                qWarning().noquote() << QStringLiteral("O banco de dados registra %1; o programa é a versão %2.")
                                            .arg(recorded.text(), shell::packageVersion());
                ui::Messages::error(recorded.number > shell::programVersion()
                                        ? shell::newerDatabaseText(config.location, recorded.number)
                                        : shell::olderDatabaseText(config.location, options.user, ownerName));
                databaseRefused_ = true;
                return;
            }
            // The owner's start brings the tables up to date, then runs the fills and records this
            // version together: one that stops records nothing, and the workstations of this version
            // go on waiting until the owner's next start has run it all.
            if (owner) {
                shell::TakenPrivileges taken;
                try {
                    taken = shell::upgradeAtOwnersStart(*main, config.location,
                                                        recorded.number < shell::programVersion());
                } catch (const db::Error& e) {
                    qWarning().noquote() << e.message();
                    ui::Messages::error(e.message());
                    databaseRefused_ = true;
                    return;
                }
                if (!taken.isEmpty()) {
                    const QString text = shell::takenPrivilegesText(config.location, taken);
                    qWarning().noquote() << text;
                    ui::Messages::information(text);
                }
            }
        }
        // A workstation's login on a database its owner brought to this version, before the
        // workstations' role of this version reached its tables: said now, once, rather than as the
        // engine's refusal in the first window that reads one of them.
        if (!options.role.isEmpty()) {
            const QStringList unreadable = tablesNotReadable(*main);
            if (!unreadable.isEmpty()) {
                qWarning().noquote() << QStringLiteral("Sem acesso às tabelas: %1").arg(unreadable.join(QStringLiteral(", ")));
                ui::Messages::error(shell::tablesWithoutAccessText(config.location, options.user, unreadable));
                databaseRefused_ = true;
                return;
            }
        }
        main_ = std::move(main);

        // The order windows' connection opens the database of CONFIG.INI, as the other two do: a
        // database restored or moved elsewhere is named in line 1 alone. Connect.ini supplies only
        // what CONFIG.INI does not say: the login, when line 3 names no user.
        const shell::OrderKeysLogin orderKeysLogin = shell::orderKeysLogin(config, parameters);
        orderKeys_ = attachOrSay(config.location, orderKeysLogin.options,
                                 shell::ConnectionSource::orderKeys(config, connectIni, orderKeysLogin.fromConnectIni),
                                 false);

        const QString sharedDatabase = shell::splitDatabaseLine(config.location).connectionString();
        shared_ = attachOrSay(sharedDatabase, options, shell::ConnectionSource::configIni(config, sharedDatabase), false);
        if (shared_) {
            sharedTransaction_ = std::make_unique<db::Transaction>(*shared_, db::TransactionParams::readCommitted(),
                                                                   db::EndAction::Commit);
            sharedTransaction_->setAutoCommit(true);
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

void TDM::CriaArqConexao(const QString& path, const QString& section, const QString& databasePath,
                         const std::optional<shell::ConfigIni>& config) {
    const std::optional<QString> server = ui::Messages::inputBox(QStringLiteral("Informe o IP ou Nome do Servidor"),
                                                                 QStringLiteral("Exemplo: 192.168.0.1 ou Servidor"));
    // A server answered without its port is on the port CONFIG.INI names.
    const QString database = server ? shell::withPortOf(*server + QLatin1Char(':') + databasePath,
                                                        config ? config->location : QString())
                                    : databasePath;
    // A workstation that logs in as a user of its own (CONFIG.INI's third line) draws its order keys
    // as that user, with the password of CONFIG.INI: none is copied here, where it would go stale.
    const bool ownUser = config && config->namesUser;
    QFile file(path);
    // The file holds a password: readable by this user only from its first byte. A file already
    // there (or a link someone left in its place) is removed, never opened and written through.
    QFile::remove(file.fileName());
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner) ||
        file.write(ownUser ? shell::connectIniText(section, database, QString(), config->user)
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
