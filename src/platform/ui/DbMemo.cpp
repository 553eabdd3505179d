/*
 * Edits a field's text over several lines; the editor holds \n breaks and the field gets \r\n.
 * Typed keys, input methods and pastes pass through admit(), which filters and shortens the text
 * before it goes in. The insertion raises textChanged, and changed() writes the whole text to the
 * field. showing_ keeps text loaded by show() from being written back.
 */
#include "platform/ui/DbMemo.h"

#include "platform/db/Field.h"
#include "platform/ui/EditBinding.h"
#include "platform/ui/FieldLink.h"
#include "platform/ui/Messages.h"
#include "platform/ui/TextInput.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QTextCursor>

namespace ui {

DbMemo::DbMemo(QWidget* parent) : QPlainTextEdit(parent), link_(new FieldLink(this)) {
    link_->onShow = [this] { show(); };
    setTabChangesFocus(true);
    connect(this, &QPlainTextEdit::textChanged, this, &DbMemo::changed);
}

void DbMemo::setField(db::Query* query, const QString& fieldName) { link_->setField(query, fieldName); }

// A positive maxLength_ wins over the size of a String field; 0 means no limit.
int DbMemo::maxLength() const {
    if (maxLength_ > 0)
        return maxLength_;
    const db::Field* f = link_->field();
    return f && f->dataType() == db::DataType::String ? f->size() : 0;
}

void DbMemo::show() {
    QString shown;
    if (link_->field())
        shown = link_->field()->asString();
    // Pairs go first: replacing each \r on its own beforehand would turn one \r\n into two breaks.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (shown != toPlainText()) {
        showing_ = true;
        setPlainText(shown);
        showing_ = false;
    }
}

bool DbMemo::inert() const { return !link_->canWrite(); }

void DbMemo::changed() {
    if (showing_)
        return;
    if (inert()) {
        show();   // a change that slipped past the keys (a menu's delete) is undone
        return;
    }
    QString stored = toPlainText();
    stored.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    link_->write(stored, true);
}

bool DbMemo::admit(QString& text) {
    // Characters the database cannot hold are left out and told; the rest of a paste goes in.
    QStringList removed;
    text = withoutForeignCharacters(text, &removed);
    if (!removed.isEmpty())
        Messages::warning(foreignCharactersMessage(removed));
    if (text.isEmpty())
        return false;
    const int limit = maxLength();
    if (limit > 0) {
        // Stored breaks take two characters.
        const QString current = toPlainText();
        // Selected text is taken off because the insertion replaces it. With a limit of 10,
        // "ab\ncd" uses 6 and leaves room for 4: of a pasted "x\nyzw", the part "x\nyz" costs
        // 1+2+1+1, one too many, so "x\ny" goes in.
        const qsizetype used = current.size() + current.count(QLatin1Char('\n')) -
                               textCursor().selectedText().size();
        const qsizetype room = limit - used;
        qsizetype take = 0, cost = 0;
        while (take < text.size()) {
            const qsizetype c = text[take] == QLatin1Char('\n') ? 2 : 1;
            if (cost + c > room)
                break;
            cost += c;
            ++take;
        }
        text.truncate(take);
        if (text.isEmpty())
            return false;
    }
    return true;
}

void DbMemo::keyPressEvent(QKeyEvent* e) {
    // Accepted rather than ignored, so the key does not go on to the parent widget.
    if (inert() && (isEditingKey(e) || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)) {
        e->accept();
        return;
    }
    QString typed = e->text();
    const bool inserts = !isReadOnly() && !typed.isEmpty() && (typed[0].isPrint() || typed[0] == QLatin1Char('\r')) &&
                         !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if (inserts) {
        // Return arrives as \r, but admit() counts breaks as \n, at two characters each.
        if (typed == QLatin1String("\r"))
            typed = QStringLiteral("\n");
        const QString before = typed;
        // A key press goes in whole or not at all, since the event still carries its original
        // text.
        if (!admit(typed) || typed != before) {
            e->accept();
            return;
        }
    }
    QPlainTextEdit::keyPressEvent(e);
}

void DbMemo::inputMethodEvent(QInputMethodEvent* e) {
    if (inert()) {
        e->accept();
        return;
    }
    QString commit = e->commitString();
    if (!isReadOnly() && !commit.isEmpty()) {
        const QString before = commit;
        if (!admit(commit)) {
            e->accept();
            return;
        }
        // The event holds the full commit string, so a shortened one is inserted here and the
        // event goes no further.
        if (commit != before) {
            textCursor().insertText(commit);
            e->accept();
            return;
        }
    }
    QPlainTextEdit::inputMethodEvent(e);
}

void DbMemo::insertFromMimeData(const QMimeData* source) {
    if (isReadOnly() || inert() || !source->hasText())
        return;
    QString text = source->text();
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (!admit(text))
        return;
    textCursor().insertText(text);
    ensureCursorVisible();
}

} // namespace ui
