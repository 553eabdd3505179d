/*
 * Turns the text of the two configuration files into logins and database locations, and composes
 * the text of a new Connect.ini. CONFIG.INI is read by line position into a ConfigIni; an INI
 * section is read as key=value lines that parameterValue then searches. orderKeysLogin joins both
 * sources and hands the chosen pair to workstationLogin, which decides on the role. The functions
 * share no state, so each can be called on its own.
 */
#include "shell/ConnectionConfig.h"

#include "platform/text/Format.h"
#include "shell/ConnectionFailure.h"

#include <QDir>
#include <QFile>

namespace shell {

namespace {

// Lines of a text file without their line ends; CR LF and LF both end a line.
QStringList textLines(QFile& file) {
    // A file that ends in a line end yields one last empty string, since the split keeps what
    // follows the final LF.
    QStringList lines;
    const QByteArray all = file.readAll();
    for (QByteArray line : all.split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        lines << QString::fromLocal8Bit(line);
    }
    return lines;
}

} // namespace

ConfigIni readConfigIni(const QString& folder) { return readConfigIniFile(QDir(folder).filePath(QStringLiteral("CONFIG.INI"))); }

ConfigIni readConfigIniFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw ConfigError(QStringLiteral("Não foi possível ler o arquivo %1: %2").arg(path, file.errorString()));
    const QStringList lines = textLines(file);
    ConfigIni config;
    // value() gives an empty string for a line the file lacks, so a short file is not an error
    // here. The password is taken untrimmed, because spaces in it may count.
    config.location = lines.value(0).trimmed();
    config.password = lines.value(1);
    config.user = lines.value(2).trimmed();
    // Must be settled before the default below fills in the user; afterwards the name is never
    // empty and the flag would always be true.
    config.namesUser = !config.user.isEmpty();
    if (!config.namesUser)
        config.user = QStringLiteral("SYSDBA");
    config.path = path;
    return config;
}

QString workstationRole() {
    return QStringLiteral("TARVO_ESTACAO_") + packageVersion().replace(QLatin1Char('.'), QLatin1Char('_'));
}

db::ConnectOptions workstationLogin(const QString& user, const QString& password) {
    db::ConnectOptions options;
    options.user = user;
    options.password = password;
    // Compared in any case, so "sysdba" gets no role either.
    if (user.compare(QLatin1String("SYSDBA"), Qt::CaseInsensitive) != 0)
        options.role = workstationRole();
    return options;
}

void keepReadableByOwnerOnly(const QString& path) {
    QFile file(path);
    const QFileDevice::Permissions shared = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                                            QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    const QFileDevice::Permissions now = file.permissions();
    // Permissions are written only when a group or other right is set; the owner's bits stay, so
    // 0644 becomes 0600.
    if (file.exists() && (now & shared))
        file.setPermissions(now & ~shared);
}

ServerLocation splitDatabaseLine(const QString& line) {
    ServerLocation loc;
    const int colon = line.indexOf(QLatin1Char(':'));
    // The size test guards at(1). "C:\dados\a.fdb" is local through its second character, which
    // also means a host name of one letter is taken for a drive.
    if ((line.size() > 1 && line.at(1) == QLatin1Char(':')) || colon < 0) {
        loc.database = line;
        return loc;
    }
    // Cutting at the first colon leaves later ones in the path: "srv/3051:C:\a.fdb" gives host
    // "srv", port 3051 and database "C:\a.fdb". Without a slash the port keeps its default of
    // 3050.
    const QString hostPart = line.left(colon);
    loc.database = line.mid(colon + 1);
    const int slash = hostPart.indexOf(QLatin1Char('/'));
    if (slash >= 0) {
        loc.host = hostPart.left(slash);
        loc.port = text::strToInt(hostPart.mid(slash + 1));
    } else {
        loc.host = hostPart;
    }
    return loc;
}

QString ServerLocation::connectionString() const {
    if (host.isEmpty())
        return database;
    // The port is written even when the line named none: "srv:/d/a.fdb" comes back as
    // "srv/3050:/d/a.fdb".
    return host + QLatin1Char('/') + QString::number(port) + QLatin1Char(':') + database;
}

QStringList readIniSection(const QString& path, const QString& section) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList values;
    bool inSection = false;
    for (const QString& raw : textLines(file)) {
        const QString line = raw.trimmed();
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            // Every header sets the flag anew, so another section ends the wanted one, and a
            // section that appears twice gives the lines of both.
            inSection = line.mid(1, line.size() - 2).trimmed().compare(section, Qt::CaseInsensitive) == 0;
            continue;
        }
        if (inSection && line.contains(QLatin1Char('=')) && !line.startsWith(QLatin1Char(';')))
            values << line;
    }
    return values;
}

QString parameterValue(const QStringList& parameters, const QString& name) {
    for (const QString& p : parameters) {
        const int eq = p.indexOf(QLatin1Char('='));
        // The first match wins. The value is all that follows the first equals sign, untrimmed, so
        // a password may itself contain one.
        if (p.left(eq).trimmed().compare(name, Qt::CaseInsensitive) == 0)
            return p.mid(eq + 1);
    }
    return {};
}

QString withPortOf(const QString& database, const QString& configLocation) {
    db::Location loc = db::Location::parse(database);
    const db::Location config = db::Location::parse(configLocation);
    // Only a server location without a port, paired with a CONFIG.INI location that has one, goes
    // further; the two hosts are not compared.
    if (loc.isEmbedded() || !loc.port.isEmpty() || config.isEmbedded() || config.port.isEmpty())
        return database;
    loc.port = config.port;
    return loc.connectionString();
}

OrderKeysLogin orderKeysLogin(const ConfigIni& config, const QStringList& connectIniParameters) {
    OrderKeysLogin login;
    const QString user = parameterValue(connectIniParameters, QStringLiteral("User_Name")).trimmed();
    // User and password come from the same file, never one from each.
    login.fromConnectIni = !config.namesUser && !user.isEmpty();
    login.options = login.fromConnectIni
                        ? workstationLogin(user, parameterValue(connectIniParameters, QStringLiteral("Password")))
                        : workstationLogin(config.user, config.password);
    return login;
}

QString fileNamePart(const QString& database) {
    // lastIndexOf gives -1 for a separator that is absent, so a bare name has a cut of -1 and is
    // returned whole.
    const int cut = std::max({database.lastIndexOf(QLatin1Char('\\')), database.lastIndexOf(QLatin1Char('/')),
                              database.lastIndexOf(QLatin1Char(':'))});
    return database.mid(cut + 1);
}

QByteArray connectIniText(const QString& section, const QString& database, const QString& password,
                          const QString& user) {
    const QStringList lines = {
        QLatin1Char('[') + section + QLatin1Char(']'),
        QStringLiteral("DriverName=Interbase"),
        QStringLiteral("BlobSize=-1"),
        QStringLiteral("CommitRetain=False"),
        QStringLiteral("Database=") + database,
        QStringLiteral("ErrorResourceFile="),
        QStringLiteral("LocaleCode=0000"),
        QStringLiteral("Password=") + password,
        QStringLiteral("RoleName=RoleName"),
        QStringLiteral("ServerCharSet="),
        QStringLiteral("SQLDialect=3"),
        QStringLiteral("Interbase TransIsolation=ReadCommited"),
        QStringLiteral("User_Name=") + user,
        QStringLiteral("WaitOnLocks=True"),
    };
    QByteArray out;
    // Encoded in the local 8-bit charset, the one textLines decodes with, so the values read back
    // as written.
    for (const QString& l : lines)
        out += l.toLocal8Bit() + "\r\n";
    return out;
}

} // namespace shell
