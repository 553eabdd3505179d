#include "platform/ui/EditBinding.h"

#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/MaskEdit.h"
#include "platform/ui/Messages.h"
#include "platform/ui/TextInput.h"

#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QTimer>

#include <algorithm>

namespace ui {

namespace {

bool isDateField(const db::Field& f) {
    return f.dataType() == db::DataType::DateTime || f.dataType() == db::DataType::Date;
}

} // namespace

bool isEditingKey(const QKeyEvent* e) {
    for (QKeySequence::StandardKey k :
         {QKeySequence::Paste, QKeySequence::Cut, QKeySequence::Undo, QKeySequence::Redo, QKeySequence::Delete,
          QKeySequence::Backspace, QKeySequence::DeleteEndOfWord, QKeySequence::DeleteStartOfWord,
          QKeySequence::DeleteEndOfLine, QKeySequence::DeleteCompleteLine})
        if (e->matches(k))
            return true;
    if (e->key() == Qt::Key_Backspace || e->key() == Qt::Key_Delete)
        return true;
    const QString text = e->text();
    return !text.isEmpty() && text[0].isPrint() && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
}

EditBinding::EditBinding(MaskEdit* edit) : QObject(edit), edit_(edit), link_(this) {
    link_.onShow = [this] { show(); };
    connect(edit, &QLineEdit::textEdited, this, &EditBinding::typed);
    edit->installEventFilter(this);
}

void EditBinding::show() {
    if (!edit_)
        return;
    const db::Field* f = link_.field();
    pending_ = false;
    shownValue_ = f ? f->value() : QVariant();
    if (f) {
        // The field's mask serves a box that has none of its own.
        if (edit_->editMask().isEmpty() || edit_->editMask() == fieldMask_) {
            if (edit_->editMask() != f->editMask())
                edit_->setEditMask(f->editMask());
            fieldMask_ = f->editMask();
        }
        if (edit_->mask().isEmpty()) {
            // A length the window gave the box itself, shorter than the column's, is kept.
            if (edit_->maxLength() != lengthShown_)
                ownLength_ = edit_->maxLength();
            const int columnLength = f->dataType() == db::DataType::String && f->size() > 0 ? f->size() : kNoLength;
            lengthShown_ = std::min(ownLength_, columnLength);
            // Setting a length sets the box's text again.
            if (edit_->maxLength() != lengthShown_)
                edit_->setMaxLength(lengthShown_);
        }
        // A number column's box takes no more digits than the column holds.
        edit_->setMaxIntegerDigits(f->isNumeric() ? f->integerDigits() : 0);
        QString shown;
        if (!edit_->mask().isEmpty() && isDateField(*f))
            shown = f->isNull() ? QString() : f->asDate().toString(QStringLiteral("dd/MM/yyyy"));
        else if (edit_->hasFocus() && link_.isEditing())
            shown = link_.editText();
        else
            shown = link_.displayText();
        // A masked box shows its literals when blank: blank is what an empty value looks like.
        if (shown != edit_->text() && !(shown.isEmpty() && edit_->isBlank()))
            edit_->setText(shown);
    } else if (!edit_->isBlank()) {
        edit_->setText(QString());
    }
}

QVariant EditBinding::value() const {
    if (!edit_->mask().isEmpty() && edit_->isBlank())
        return QVariant();
    return edit_->text();
}

void EditBinding::typed() {
    if (!link_.canWrite()) {
        show();
        return;
    }
    // The box's validator refuses such characters as they come; a masked box is checked here.
    pending_ = !firstForeignCharacter(edit_->text()).isEmpty() || !link_.write(value(), true);
    // A typing that does not convert leaves the field as it was before the typing: a post from
    // code must not store what an earlier keystroke made of it.
    if (pending_)
        link_.write(shownValue_, true);
}

void EditBinding::commitTyped() {
    typed();
    leave();
}

void EditBinding::leave() {
    if (!pending_ || !link_.canWrite())
        return;
    pending_ = false;
    const QString foreign = firstForeignCharacter(edit_->text());
    if (!foreign.isEmpty()) {
        Messages::warning(foreignCharacterMessage(foreign));
    } else if (link_.write(value())) {
        return;
    }
    // The value stays in the box, and the box gets the focus back to have it corrected.
    pending_ = true;
    QTimer::singleShot(0, edit_, [edit = edit_] { edit->setFocus(Qt::OtherFocusReason); });
}

bool EditBinding::eventFilter(QObject* watched, QEvent* event) {
    if (watched != edit_)
        return false;
    switch (event->type()) {
    case QEvent::KeyPress:
        // Typing does not start an edit: while the dataset browses the keys that change text do nothing.
        if (!link_.canWrite() && isEditingKey(static_cast<QKeyEvent*>(event)))
            return true;
        break;
    case QEvent::InputMethod:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        if (!link_.canWrite())
            return true;
        break;
    case QEvent::FocusIn:
        // The edit format while typing.
        if (link_.isEditing() && !pending_)
            show();
        break;
    case QEvent::FocusOut: {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // Another window or a menu taking the focus is not leaving the box.
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
            break;
        leave();
        if (!pending_)
            show();
        break;
    }
    default:
        break;
    }
    return false;
}

} // namespace ui
