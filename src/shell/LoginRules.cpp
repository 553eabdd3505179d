/*
 * Finds the user by trying the typed password against each stored one, then handles what surrounds
 * a login: the in-use mark, the move of a clear password to its hash, and the access-log row. The
 * reads let a database error reach the caller, while the writes catch it, roll back and carry on.
 * markInUse writes whichever row the marks dataset stands on, so markedInUse, which locates the
 * user's row, has to run before it.
 */
#include "shell/LoginRules.h"

#include "platform/db/Error.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/text/Format.h"
#include "platform/ui/Messages.h"
#include "shell/CommitOrUndo.h"
#include "shell/PasswordHash.h"

#include <QDate>
#include <QTime>

namespace shell {

namespace {

// Called from catch blocks, so a second database error, such as a lost connection, must not escape
// from here. The retaining rollback drops the changes but keeps the transaction open for the
// datasets that work in it.
void undo(db::Transaction& transaction) {
    try {
        transaction.rollbackRetaining();
    } catch (const db::Error&) {
        // The message the caller shows is all the user can be told; nothing was kept either way.
    }
}

} // namespace

std::optional<int> LoginRules::findUser(const QString& typed) {
    db::Query& users = d_.users;
    users.close();
    users.open();
    // The loop below runs to rowCount, so the rows are all fetched first.
    users.fetchAll();
    const int passwordColumn = users.fieldByName(QStringLiteral("SENHA")).index();
    for (int row = 0; row < users.rowCount(); ++row) {
        if (passwordMatches(typed, users.valueAt(row, passwordColumn).toString())) {
            users.moveTo(row);
            return row;
        }
    }
    return std::nullopt;
}

std::optional<QString> LoginRules::markedInUse(const QString& codigo) {
    db::Query& marks = d_.marks;
    marks.close();
    marks.open();
    // A located row whose mark is "1" gives nothing, as a missing row does, but the dataset then
    // stands on that user's row.
    if (marks.locate(QStringLiteral("CODIGO"), codigo) &&
        marks.fieldByName(QStringLiteral("ALIAS_REMOTO")).asString() == QLatin1String("2"))
        return marks.fieldByName(QStringLiteral("NOME")).asString();
    return std::nullopt;
}

void LoginRules::upgradeClearPassword(const QString& codigo, const QString& typed, const QString& stored) {
    if (isPasswordHash(stored))
        return;
    db::Transaction& tr = d_.marksTransaction;
    try {
        // The old value in the where clause guards against a change made meanwhile: if SENHA no
        // longer equals what was read, no row matches and the newer password stays.
        db::Statement st(tr, QStringLiteral("update USUARIOS set SENHA = :SENHA where CODIGO = :CODIGO and SENHA = :ANTERIOR"));
        st.bind(QStringLiteral("SENHA"), hashPassword(typed));
        st.bind(QStringLiteral("CODIGO"), codigo);
        st.bind(QStringLiteral("ANTERIOR"), stored);
        st.execute();
        tr.commitRetaining();
    } catch (const db::Error&) {
        undo(tr);   // left in clear; the next login tries again
    }
}

bool LoginRules::writeAccessLog(const QString& nome) {
    db::Query& log = d_.log;
    bool kept = true;
    try {
        log.open();
        log.append();
        log.fieldByName(QStringLiteral("DESCRICAO")).setAsString(nome);
        log.fieldByName(QStringLiteral("DATA")).setValue(QDate::currentDate());
        log.fieldByName(QStringLiteral("AMBIENTE")).setAsString(text::timeToStr(QTime::currentTime()));
        log.post();   // commits, with the clean-up of the work tables
    } catch (const db::Error&) {
        // When open() itself failed there is no row being edited, so there is nothing to cancel.
        if (log.isEditing())
            log.cancel();
        undo(d_.main);
        ui::Messages::showMessage(kWriteFailed);
        kept = false;
    }
    log.close();
    return kept;
}

bool LoginRules::markInUse(const QString& value) {
    db::Query& marks = d_.marks;
    try {
        marks.edit();
        marks.fieldByName(QStringLiteral("ALIAS_REMOTO")).setAsString(value);
        marks.post();   // commits at once
        return true;
    } catch (const db::Error&) {
        if (marks.isEditing())
            marks.cancel();
        undo(d_.marksTransaction);
        ui::Messages::showMessage(kWriteFailed);
        return false;
    }
}

void LoginRules::releaseMark(const QString& codigo) {
    // The mark as it stands now: another workstation or the users register may have changed it.
    if (markedInUse(codigo))
        markInUse(QStringLiteral("1"));
}

} // namespace shell
