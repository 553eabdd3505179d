#include "shell/ConnectionFailure.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "shell/ConnectionConfig.h"
#include "shell/PackageVersion.h"

#include <ibase.h>

#include <QDir>
#include <QFileInfo>
#include <QVersionNumber>

#include <cerrno>
#include <optional>

#include <pwd.h>
#include <unistd.h>

namespace shell {

namespace {

const QString kSection = QStringLiteral("da seção [%1]").arg(kConnectionName);
const QString kOrderWindowsClosed = QStringLiteral("Sem esta conexão, \"Vendas Produtos\" e \"Vendas Chapas\" não abrem.");

QString configLoginLines(const ConfigIni& config) {
    return config.namesUser ? QStringLiteral("a linha 3 (o usuário) e a linha 2 (a senha)")
                            : QStringLiteral("a linha 2 (a senha; sem a linha 3, o usuário é SYSDBA)");
}

bool hasAnyCode(const db::Error& error, std::initializer_list<long> codes) {
    for (const long code : codes)
        if (error.hasCode(code))
            return true;
    return false;
}

// Line 1 names no database: no such file or folder, a file that is no database, or a place the
// server keeps no databases in.
bool namesNothing(const db::Error& error) {
    return (error.hasCode(isc_io_error) && (error.hasSystemError(ENOENT) || error.hasSystemError(ENOTDIR))) ||
           hasAnyCode(error, {isc_bad_db_format, isc_conf_access_denied});
}

// The operating system's account this program runs as, whose rights decide which files the
// embedded engine may open.
QString accountName() {
    if (const passwd* account = ::getpwuid(::geteuid()))
        return QString::fromLocal8Bit(account->pw_name);
    return QString::number(::geteuid());
}

// The file or folder the engine names in its error: the first of its texts that is a path.
QString namedPath(const db::Error& error) {
    for (const QString& text : error.texts())
        if (text.startsWith(QLatin1Char('/')))
            return QDir::cleanPath(text);
    return {};
}

// Whether the engine named this database's file: on this computer the same file by any of its
// names, on a server the path of line 1.
bool namesTheDatabase(const db::Error& error, const db::Location& location) {
    const QString named = namedPath(error);
    if (named.isEmpty())
        return false;
    if (!location.isEmbedded())
        return named == QDir::cleanPath(location.path);
    const auto real = [](const QString& path) {
        const QFileInfo info(path);
        const QString canonical = info.canonicalFilePath();
        return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
    };
    return real(named) == real(location.path);
}

// The folder where the embedded engine of this program keeps its lock files, shared by every
// program with that engine that the account runs: FIREBIRD_LOCK, or the engine's own /tmp/firebird.
QString lockFolder() {
    const QString set = qEnvironmentVariable("FIREBIRD_LOCK");
    return QDir::cleanPath(set.isEmpty() ? QStringLiteral("/tmp/firebird") : set);
}

// The lock folder itself (or the folder the engine makes beside it to create it), or a file in it.
enum class LockPath { None, Folder, File };
LockPath lockPathNamed(const db::Error& error) {
    const QString named = namedPath(error);
    const QString folder = lockFolder();
    if (named.isEmpty())
        return LockPath::None;
    if (named == folder || named.startsWith(folder + QStringLiteral(".tmp")))
        return LockPath::Folder;
    return QFileInfo(named).path() == folder ? LockPath::File : LockPath::None;
}

// ", que é da conta NOME" when another account owns the file; empty otherwise.
QString ownerOtherThanThisAccount(const QString& path) {
    const QFileInfo file(path);
    if (!file.exists() || file.ownerId() == ::geteuid())
        return {};
    return QStringLiteral(", que é da conta %1").arg(file.owner().isEmpty() ? QString::number(file.ownerId()) : file.owner());
}

// The on-disk structure the engine found in a file it refused, and the newest it supports, from its
// words ("found 13.0, support 12.2"); none when the error does not carry the four numbers.
struct OnDiskFormats {
    QVersionNumber found;
    QVersionNumber supported;
};
std::optional<OnDiskFormats> onDiskFormats(const db::Error& error) {
    const QVector<long>& n = error.numbers();
    if (n.size() != 4)
        return std::nullopt;
    return OnDiskFormats{QVersionNumber(int(n[0]), int(n[1])), QVersionNumber(int(n[2]), int(n[3]))};
}

bool permissionDenied(const db::Error& error) { return error.hasSystemError(EACCES) || error.hasSystemError(EPERM); }

QString serverName(const db::Location& location) {
    return location.port.isEmpty() ? QStringLiteral("%1, porta 3050").arg(location.host)
                                   : QStringLiteral("%1, porta %2").arg(location.host, location.port);
}

// What the user reads, in the shop's words, and whether the engine's own words follow it.
struct Reason {
    QString text;
    bool withEngineText = true;
};

Reason reasonOf(const db::Error& error, const ConnectionSource& source) {
    const db::Location location = db::Location::parse(source.database);
    if (hasAnyCode(error, {isc_login, isc_login_error}))
        return {QStringLiteral("O servidor do banco de dados recusou o usuário %1 com a senha informada. "
                               "Corrija %2 do arquivo %3.")
                    .arg(source.user, source.loginLines, source.loginFile),
                false};
    if (!location.isEmbedded() &&
        hasAnyCode(error, {isc_network_error, isc_net_connect_err, isc_net_connect_listen_err, isc_net_lookup_err}))
        return {QStringLiteral("Não foi possível falar com o servidor do banco de dados (%1). Verifique se o servidor "
                               "está ligado e ao alcance desta estação, e confira %2 do arquivo %3.")
                    .arg(serverName(location), source.locationLine, source.locationFile),
                false};
    if (hasAnyCode(error, {isc_shutdown, isc_shutinprog})) {
        // The file is there and line 1 names it: the administrator shut it down (gfix -shut).
        return {QStringLiteral("O banco de dados %1 foi desligado pelo administrador (manutenção) e não aceita conexões "
                               "agora; nada precisa ser corrigido nesta estação. Abra o programa de novo quando o banco "
                               "for religado, ou peça ao administrador que o religue (gfix -online).")
                    .arg(source.database)};
    }
    if (hasAnyCode(error, {isc_already_opened, isc_instance_conflict})) {
        // Another program's engine holds the file for itself.
        return {location.isEmbedded()
                    ? QStringLiteral("O banco de dados %1 está aberto por outro programa deste computador, que o mantém "
                                     "só para si, e não pode ser aberto por este ao mesmo tempo. Feche o outro programa "
                                     "que usa o banco e abra este de novo.")
                          .arg(source.database)
                    : QStringLiteral("O banco de dados %1 está aberto, no servidor (%2), por outro programa que o mantém "
                                     "só para si, e o servidor não pode abri-lo ao mesmo tempo. Peça ao administrador do "
                                     "servidor que feche esse programa.")
                          .arg(location.path, serverName(location))};
    }
    // The embedded engine keeps its locks in a folder of this computer that every account's engine
    // may have made or written: the database is not what to mend there.
    const LockPath lock = location.isEmbedded() && (hasAnyCode(error, {isc_sys_request, isc_lock_dir_access}) ||
                                                    (error.hasCode(isc_io_error) && permissionDenied(error)))
                              ? lockPathNamed(error)
                              : LockPath::None;
    if (lock != LockPath::None) {
        const QString what =
            lock == LockPath::Folder
                ? QStringLiteral("A conta %1 deste computador não pode gravar na pasta %2, onde o Firebird deste "
                                 "computador guarda as travas dos bancos de dados que abre.")
                      .arg(accountName(), lockFolder())
                : QStringLiteral("A conta %1 deste computador não pode abrir o arquivo %3%4: ele é da pasta %2, "
                                 "onde o Firebird deste computador guarda as travas dos bancos de dados que abre.")
                      .arg(accountName(), lockFolder(), namedPath(error), ownerOtherThanThisAccount(namedPath(error)));
        return {what + QStringLiteral(" O arquivo do banco de dados %1 não precisa ser mudado. Peça ao administrador "
                                      "deste computador que dê a esta conta uma pasta de travas só dela (a variável de "
                                      "ambiente FIREBIRD_LOCK, como FIREBIRD_LOCK=$HOME/.firebird no ~/.profile da "
                                      "conta) ou acesso de gravação à pasta %2 e aos seus arquivos (ls -la %2 mostra o "
                                      "dono e as permissões de cada um).")
                           .arg(source.database, lockFolder())};
    }
    if (error.hasCode(isc_no_priv) && error.texts().contains(QStringLiteral("read-write")) &&
        namesTheDatabase(error, location)) {
        // The file may be read and not written: the program writes from its first window.
        return {location.isEmbedded()
                    ? QStringLiteral("A conta %2 deste computador pode ler o arquivo do banco de dados %1, mas não "
                                     "gravar nele, e o programa precisa gravar. Peça ao administrador deste computador "
                                     "que dê a essa conta acesso de gravação ao arquivo (ls -l mostra o dono e as "
                                     "permissões).")
                          .arg(source.database, accountName())
                    : QStringLiteral("O servidor do banco de dados (%2) pode ler o arquivo %1, mas não gravar nele, e o "
                                     "programa precisa gravar. Peça ao administrador do servidor que confira o dono e as "
                                     "permissões do arquivo (o servidor o abre como o usuário firebird; ls -l mostra o "
                                     "dono e as permissões).")
                          .arg(location.path, serverName(location))};
    }
    if (error.hasCode(isc_io_error) && permissionDenied(error) && (!location.isEmbedded() || namesTheDatabase(error, location))) {
        // The file is there, and this account (or the server's) may not open it.
        return {location.isEmbedded()
                    ? QStringLiteral("A conta %2 deste computador não tem permissão para abrir o arquivo do banco de "
                                     "dados %1. Peça ao administrador deste computador que dê a essa conta acesso de "
                                     "leitura e gravação ao arquivo e à sua pasta (ls -l mostra o dono e as permissões "
                                     "de cada um).")
                          .arg(source.database, accountName())
                    : QStringLiteral("O servidor do banco de dados (%2) não tem permissão para abrir o arquivo %1. Peça "
                                     "ao administrador do servidor que confira o dono e as permissões do arquivo e da "
                                     "sua pasta (o servidor os abre como o usuário firebird; ls -l mostra o dono e as "
                                     "permissões de cada um).")
                          .arg(namedPath(error).isEmpty() ? location.path : namedPath(error), serverName(location))};
    }
    if (const std::optional<OnDiskFormats> formats = onDiskFormats(error);
        formats && error.hasCode(isc_wrong_ods) && namesTheDatabase(error, location)) {
        // A file of an older engine: a backup by that engine's gbak, restored by this one's, brings it over.
        if (formats->found < formats->supported)
            return {QStringLiteral("O banco de dados %1 está num formato em disco de uma versão anterior do Firebird, "
                                   "que o Firebird 3 não abre; ele ficou como estava. Peça ao administrador que faça a "
                                   "cópia de segurança dele com o gbak da versão do Firebird que o criou e a restaure "
                                   "com o gbak do Firebird 3.")
                        .arg(source.database)};
        // A file of a newer engine, which alone reads it: Firebird 3's gbak reads it through a server of
        // that engine, and its backup is one Firebird 3 restores (a newer gbak's is not).
        return {QStringLiteral("O banco de dados %1 foi gravado por uma versão do Firebird mais nova que o Firebird 3: o "
                               "arquivo está no formato em disco %2, e o Firebird 3 abre até o %3. O Firebird 3 não o "
                               "abre nem o converte; ele ficou como estava. Peça ao administrador que o traga para o "
                               "Firebird 3 num computador com a versão do Firebird que o gravou: a cópia de segurança "
                               "feita pelo gbak do Firebird 3 através do servidor dessa versão, restaurada depois pelo "
                               "gbak do Firebird 3.")
                    .arg(source.database, formats->found.toString(), formats->supported.toString())};
    }
    if (namesNothing(error))
        return {QStringLiteral("Não foi possível abrir o banco de dados %1. Confira %2 do arquivo %3.")
                    .arg(source.database, source.locationLine, source.locationFile),
                false};
    // Any other refusal: the engine's own words say why.
    return {QStringLiteral("Não foi possível abrir o banco de dados %1.").arg(source.database)};
}

} // namespace

ConnectionSource ConnectionSource::configIni(const ConfigIni& config, const QString& database) {
    ConnectionSource s;
    s.database = database;
    s.user = config.user;
    s.locationFile = s.loginFile = config.path;
    s.locationLine = QStringLiteral("a linha 1");
    s.loginLines = configLoginLines(config);
    return s;
}

ConnectionSource ConnectionSource::orderKeys(const ConfigIni& config, const QString& connectIniPath,
                                             bool loginFromConnectIni) {
    ConnectionSource s = configIni(config, config.location);
    if (loginFromConnectIni) {
        s.user = parameterValue(readIniSection(connectIniPath, kConnectionName), QStringLiteral("User_Name")).trimmed();
        s.loginFile = connectIniPath;
        s.loginLines = QStringLiteral("as linhas User_Name= (o usuário) e Password= (a senha) ") + kSection;
    }
    s.consequence = kOrderWindowsClosed;
    return s;
}

QString connectionFailureText(const db::Error& error, const ConnectionSource& source) {
    const Reason reason = reasonOf(error, source);
    QString text = reason.text;
    // What stays closed belongs to the reason, before the engine's words.
    if (!source.consequence.isEmpty())
        text += QLatin1Char(' ') + source.consequence;
    if (reason.withEngineText)
        text += QStringLiteral("\n\nResposta do banco de dados: ") + error.message();
    return text;
}

QString packageVersion() { return QStringLiteral(TARVO_PACKAGE_VERSION); }

QString olderDatabaseText(const QString& database, const QString& user, const QString& owner) {
    const QString ownersCopy = owner.isEmpty()
                                   ? QStringLiteral("na cópia do dono do banco de dados (o usuário que o criou)")
                                   : QStringLiteral("na cópia do dono do banco de dados, %1,").arg(owner);
    // The workstation's user cannot act on it: the text says whom to ask, and for what, in words the
    // administrator recognises, without pointing at documents the workstation does not have.
    return QStringLiteral("O banco de dados %1 é de uma versão anterior a esta do programa (tarvo-dep %2) e precisa ser "
                          "atualizado antes de ser usado; ele ficou como estava, e o programa será fechado. O usuário "
                          "desta estação, %3, não pode atualizá-lo: peça ao administrador que abra esta versão do "
                          "programa uma vez %4 e depois dê às estações o acesso às tabelas desta versão. Feito isso, "
                          "abra o programa de novo nesta estação.")
        .arg(database, packageVersion(), user, ownersCopy);
}

QString tablesWithoutAccessText(const QString& database, const QString& user, const QStringList& tables) {
    // A few names are enough to recognise the case; the standard error has them all.
    constexpr qsizetype kNamed = 5;
    QString names = tables.mid(0, kNamed).join(QStringLiteral(", "));
    if (tables.size() > kNamed)
        names += QStringLiteral(" e outras %1").arg(tables.size() - kNamed);
    return QStringLiteral("O banco de dados %1 já está na versão deste programa (tarvo-dep %2), mas o usuário desta "
                          "estação, %3, ainda não tem acesso às tabelas desta versão (%4), e o programa será fechado. "
                          "Peça ao administrador que dê às estações o acesso às tabelas desta versão. Feito isso, abra "
                          "o programa de novo nesta estação.")
        .arg(database, packageVersion(), user, names);
}

} // namespace shell
