#include "shell/DatabaseVersion.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "shell/ConnectionFailure.h"

#include <ibase.h>

namespace shell {

namespace {

const QString kPrefix = QStringLiteral("tarvo-dep ");

} // namespace

QString versionRecordName(const QString& version) { return kPrefix + version; }

QVersionNumber recordedVersion(db::Database& database) {
    db::Transaction tr(database, db::TransactionParams::readCommitted());
    {
        db::Statement table(tr, QStringLiteral("select 1 from RDB$RELATIONS where RDB$RELATION_NAME = 'ATUALIZACOES'"));
        table.openCursor();
        if (!table.fetch())
            return {};
    }
    QVersionNumber highest;
    try {
        db::Statement st(tr, QStringLiteral("select trim(NOME) from ATUALIZACOES where NOME starting with :P"));
        st.bind(QStringLiteral("P"), kPrefix);
        st.openCursor();
        while (st.fetch())
            highest = std::max(highest, QVersionNumber::fromString(st.value(0).toString().mid(kPrefix.size())));
    } catch (const db::Error& e) {
        if (!e.hasCode(isc_no_priv))
            throw;
        return {};
    }
    return highest;
}

QVersionNumber programVersion() { return QVersionNumber::fromString(packageVersion()); }

void recordProgramVersion(db::Database& database) {
    db::Transaction tr(database, db::TransactionParams::snapshot());
    // (a grant already there is left as it is)
    db::Statement(tr, QStringLiteral("grant select on ATUALIZACOES to PUBLIC")).execute();
    db::Statement st(tr, QStringLiteral("update or insert into ATUALIZACOES (NOME, DATA) values (:N, CURRENT_TIMESTAMP) "
                                        "matching (NOME)"));
    st.bind(QStringLiteral("N"), versionRecordName(packageVersion()));
    st.execute();
    tr.commit();
}

QString newerDatabaseText(const QString& database, const QVersionNumber& recorded) {
    return QStringLiteral("O banco de dados %1 é da versão %2; este programa é a versão %3: instale a versão %2 nesta "
                          "estação (o pacote tarvo-dep %2, com o administrador) e abra o programa de novo. O programa "
                          "será fechado sem gravar nada no banco.")
        .arg(database, recorded.toString(), packageVersion());
}

QString upgradeStoppedText(const QString& database, const QString& reason) {
    return QStringLiteral("O banco de dados %1 não foi atualizado para esta versão do programa (tarvo-dep %2). %3 Esta "
                          "versão não foi registrada no banco: as estações que já a têm esperam até que seja, e o "
                          "programa será fechado. Resolvida a causa (quem prende a linha fora do programa, por "
                          "exemplo), abra o programa de novo aqui, como dono do banco: a atualização será tentada de "
                          "novo.")
        .arg(database, packageVersion(), reason);
}

} // namespace shell
