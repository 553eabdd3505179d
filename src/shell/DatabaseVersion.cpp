/*
 * Reads from ATUALIZACOES which program version a database was last brought up to, writes this
 * program's own version there, and words the Portuguese messages for when the two disagree or an
 * upgrade stops. Reading and writing share one row name, a fixed prefix plus the version, so what
 * recordProgramVersion stores is what recordedVersion later finds. Reading opens its own
 * transaction; writing uses the caller's and leaves the commit to it, so the revokes, the grant
 * and the record stand or fall together.
 */
#include "shell/DatabaseVersion.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/RefusalReason.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "shell/ConnectionFailure.h"

#include <ibase.h>

namespace shell {

namespace {

// The trailing space belongs to the prefix: cutting off its length leaves just the number,
// "tarvo-dep 0.7" giving "0.7".
const QString kPrefix = QStringLiteral("tarvo-dep ");

} // namespace

QString versionRecordName(const QString& version) { return kPrefix + version; }

QString RecordedVersion::text() const {
    // Tested first, because an unreadable record also has a null number and would otherwise read
    // as no version at all.
    if (!readable)
        return QStringLiteral("uma versão que este usuário não pode ler (anterior à 0.5)");
    return number.isNull() ? QStringLiteral("nenhuma versão") : QStringLiteral("a versão ") + number.toString();
}

RecordedVersion recordedVersion(db::Database& database) {
    db::Transaction tr(database, db::TransactionParams::readCommitted());
    {
        // The catalogue is asked first, so a database without the table yields a null, readable
        // version instead of an error.
        db::Statement table(tr, QStringLiteral("select 1 from RDB$RELATIONS where RDB$RELATION_NAME = 'ATUALIZACOES'"));
        table.openCursor();
        if (!table.fetch())
            return {};
    }
    RecordedVersion highest;
    try {
        db::Statement st(tr, QStringLiteral("select trim(NOME) from ATUALIZACOES where NOME starting with :P"));
        st.bind(QStringLiteral("P"), kPrefix);
        st.openCursor();
        // Compared as version numbers, not as text, so 0.10 ranks above 0.9; a null number ranks
        // lowest and never replaces a real one.
        while (st.fetch())
            highest.number = std::max(highest.number, QVersionNumber::fromString(st.value(0).toString().mid(kPrefix.size())));
    } catch (const db::Error& e) {
        // Only a missing privilege becomes an answer; any other error goes on to the caller.
        if (!e.hasCode(isc_no_priv))
            throw;
        return {QVersionNumber(), false};
    }
    return highest;
}

QVersionNumber programVersion() { return QVersionNumber::fromString(packageVersion()); }

TakenPrivileges recordProgramVersion(db::Transaction& tr, const ProgramObjects& program) {
    db::nameRow(tr, {});
    const TakenPrivileges taken = holdEarlierWorkstationsOff(tr, program);
    // (a grant already there is left as it is)
    db::Statement(tr, QStringLiteral("grant select on ATUALIZACOES to PUBLIC")).execute();
    const QString record = versionRecordName(packageVersion());
    // Set only now, since the revokes and grants above ran under an empty row name.
    db::nameRow(tr, versionRecordRow());
    // Matching on NOME keeps one row per version: a repeated start just renews DATA.
    db::Statement st(tr, QStringLiteral("update or insert into ATUALIZACOES (NOME, DATA) values (:N, CURRENT_TIMESTAMP) "
                                        "matching (NOME)"));
    st.bind(QStringLiteral("N"), record);
    st.execute();
    return taken;
}

QString versionRecordRow() {
    return QStringLiteral("NOME %1 da tabela ATUALIZACOES").arg(versionRecordName(packageVersion()));
}

QString versionNotRecordedText(const QString& row, const QString& reason) {
    return QStringLiteral("O registro desta versão, que tira das estações de outras versões o acesso às tabelas, foi "
                          "recusado pelo banco %1(%2), e nada dele nem das atualizações das linhas foi gravado.")
        .arg(row.isEmpty() ? QString() : QStringLiteral("na linha de %1 ").arg(row), reason);
}

QString newerDatabaseText(const QString& database, const QVersionNumber& recorded) {
    return QStringLiteral("O banco de dados %1 é da versão %2; este programa é a versão %3: instale a versão %2 nesta "
                          "estação (o pacote tarvo-dep %2, com o administrador) e abra o programa de novo. O programa "
                          "será fechado sem gravar nada no banco.")
        .arg(database, recorded.toString(), packageVersion());
}

QString upgradeStoppedText(const QString& database, const QString& reason, const QString& engineText) {
    return QStringLiteral("O banco de dados %1 não foi atualizado para esta versão do programa (tarvo-dep %2). %3 Esta "
                          "versão não foi registrada no banco: as estações que já a têm esperam até que seja, as das "
                          "versões anteriores seguem como estavam, e o programa será fechado. Resolvida a causa, abra o "
                          "programa de novo aqui, como dono do banco: a atualização será tentada de novo.")
               .arg(database, packageVersion(), reason) +
           engineWords(engineText);
}

QString engineWords(const QString& engineText) {
    // Blank text gives an empty string, so callers can append the result unconditionally.
    if (engineText.trimmed().isEmpty())
        return {};
    return QStringLiteral("\n\nResposta do banco de dados:\n") + engineText.trimmed();
}

} // namespace shell
