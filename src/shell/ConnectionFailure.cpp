#include "shell/ConnectionFailure.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "shell/ConnectionConfig.h"
#include "shell/PackageVersion.h"

#include <ibase.h>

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

QString serverName(const db::Location& location) {
    return location.port.isEmpty() ? QStringLiteral("%1, porta 3050").arg(location.host)
                                   : QStringLiteral("%1, porta %2").arg(location.host, location.port);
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
    const db::Location location = db::Location::parse(source.database);
    QString text;
    if (hasAnyCode(error, {isc_login, isc_login_error})) {
        text = QStringLiteral("O servidor do banco de dados recusou o usuário %1 com a senha informada. "
                              "Corrija %2 do arquivo %3.")
                   .arg(source.user, source.loginLines, source.loginFile);
    } else if (!location.isEmbedded() &&
               hasAnyCode(error, {isc_network_error, isc_net_connect_err, isc_net_connect_listen_err, isc_net_lookup_err})) {
        text = QStringLiteral("Não foi possível falar com o servidor do banco de dados (%1). Verifique se o servidor "
                              "está ligado e ao alcance desta estação, e confira %2 do arquivo %3.")
                   .arg(serverName(location), source.locationLine, source.locationFile);
    } else {
        text = QStringLiteral("Não foi possível abrir o banco de dados %1. Confira %2 do arquivo %3.")
                   .arg(source.database, source.locationLine, source.locationFile);
    }
    if (!source.consequence.isEmpty())
        text += QLatin1Char(' ') + source.consequence;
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
                          "programa uma vez %4 e depois dê às estações o acesso às tabelas novas. Feito isso, abra o "
                          "programa de novo nesta estação.")
        .arg(database, packageVersion(), user, ownersCopy);
}

QString tablesWithoutAccessText(const QString& database, const QString& user, const QStringList& tables) {
    // A few names are enough to recognise the case; the standard error has them all.
    constexpr qsizetype kNamed = 5;
    QString names = tables.mid(0, kNamed).join(QStringLiteral(", "));
    if (tables.size() > kNamed)
        names += QStringLiteral(" e outras %1").arg(tables.size() - kNamed);
    return QStringLiteral("O banco de dados %1 já está na versão deste programa (tarvo-dep %2), mas o usuário desta "
                          "estação, %3, ainda não tem acesso às tabelas novas (%4), e o programa será fechado. Peça "
                          "ao administrador que dê às estações o acesso às tabelas novas. Feito isso, abra o "
                          "programa de novo nesta estação.")
        .arg(database, packageVersion(), user, names);
}

} // namespace shell
