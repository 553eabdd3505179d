#include "shell/U_DM.h"

#include "platform/db/Error.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/text/Format.h"
#include "shell/ActivityLog.h"
#include "shell/KeyCounters.h"
#include "shell/Session.h"

namespace shell {

namespace {

QString entryLines(const QString& module, const QString& event, const QDateTime& when, const QString& lineBreak) {
    return QLatin1Char('-') + module + lineBreak + QLatin1Char('*') + currentUser().nome + QStringLiteral(" - ")
        + text::dateToStr(when.date()) + QStringLiteral(" hr: ") + text::timeToStr(when.time()) + lineBreak
        + QStringLiteral(" - ") + event;
}

// Adds the text as it stands to the end of the logged user's row of the day.
void appendText(db::Transaction& tr, const QString& text, const QDate& day) {
    const LoggedUser& user = currentUser();
    // The entry is added to the day's text in SQL, never read, added to and written back, so that
    // two workstations logging at the same moment both keep theirs.
    auto bindEntry = [&](db::Statement& st) {
        st.bind(QStringLiteral("ENTRADA"), text);
        st.bind(QStringLiteral("NOME"), user.nome);
        st.bind(QStringLiteral("DATA"), day);
        st.bind(QStringLiteral("CODUSU"), user.codigo.toInt());
    };
    db::Statement append(tr, QStringLiteral(
        "update ARQLOG set TEXTO = coalesce(TEXTO, '') || :ENTRADA, USUARIO = :NOME "
        "where CODIGO = (select min(CODIGO) from ARQLOG where DATA = :DATA and CODUSU = :CODUSU)"));
    bindEntry(append);
    append.execute();
    if (append.affectedRows() == 0) {
        // The day's first entry: its row, keyed by the log's generator.
        db::Statement add(tr, QStringLiteral(
            "insert into ARQLOG (CODIGO, DATA, TEXTO, CODUSU, USUARIO) "
            "values (gen_id(GEN_ARQLOG_ID, 1), :DATA, :ENTRADA, :CODUSU, :NOME)"));
        bindEntry(add);
        add.execute();
    }
}

} // namespace

QString logEntry(const QString& module, const QString& event, const QDateTime& when) {
    return entryLines(module, event, when, QStringLiteral("\r"));
}

void appendToActivityLog(db::Transaction& tr, const QString& entry, const QDate& day) {
    appendText(tr, QLatin1Char('\r') + entry + QLatin1Char('\r'), day);
}

void appendActivityLines(db::Transaction& tr, const QString& module, const QString& event, const QDateTime& when) {
    const QString crLf = QStringLiteral("\r\n");
    appendText(tr, entryLines(module, event, when, crLf) + crLf, when.date());
}

} // namespace shell

void TDM::GravaLog(const QString& entry) { GravaLog(entry, QDate::currentDate()); }

void TDM::GravaLog(const QString& entry, const QDate& day) {
    // The line goes in a short transaction of its own on the data module's connection, committed
    // at once: whatever the windows have pending in the data module's shared transaction is
    // neither committed nor undone with it. A row another workstation is writing at that moment
    // is waited for.
    shell::retryWhileLocked(shell::LockRetry{}, QStringLiteral("Não foi possível gravar o registro de atividades: outra "
                                                               "estação está gravando nele. Tente de novo em instantes."),
                            [&] {
        db::Transaction tr(BcoDados(), db::TransactionParams::posting(), db::EndAction::Rollback);
        shell::appendToActivityLog(tr, entry, day);
        tr.commit();
    });
}
