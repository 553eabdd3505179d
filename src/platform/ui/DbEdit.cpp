/*
 * Joins a text box and a date box to fields through an EditBinding that each creates for itself;
 * setField and link pass straight to its FieldLink. writeBoxBeingTyped accepts either kind and
 * writes its text while it still has the focus.
 */
#include "platform/ui/DbEdit.h"

#include "platform/ui/EditBinding.h"
#include "platform/ui/FieldLink.h"

namespace ui {

DbEdit::DbEdit(QWidget* parent) : MaskEdit(parent), binding_(new EditBinding(this)) {}

void DbEdit::setField(db::Query* query, const QString& fieldName) { binding_->link().setField(query, fieldName); }

FieldLink& DbEdit::link() { return binding_->link(); }

DbDateEdit::DbDateEdit(QWidget* parent) : DateEdit(parent), binding_(new EditBinding(this)) {
    connect(this, &DateEdit::dateChosen, binding_, &EditBinding::commitTyped);
}

void DbDateEdit::setField(db::Query* query, const QString& fieldName) { binding_->link().setField(query, fieldName); }

FieldLink& DbDateEdit::link() { return binding_->link(); }

bool DbDateEdit::takesInput() const { return DateEdit::takesInput() && binding_->link().canWrite(); }

bool writeBoxBeingTyped(QWidget* focus) {
    MaskEdit* box = nullptr;
    FieldLink* link = nullptr;
    if (auto* e = qobject_cast<DbEdit*>(focus)) {
        box = e;
        link = &e->link();
    } else if (auto* d = qobject_cast<DbDateEdit*>(focus)) {
        // A date box is a MaskEdit too, so both kinds share the blank test below.
        box = d;
        link = &d->link();
    }
    if (!link || !link->isEditing() || !link->field())
        return true;
    // Only a box with a mask can write null here; an unmasked box without text writes an empty
    // string.
    const bool blank = !box->mask().isEmpty() && box->isBlank();
    return link->write(blank ? QVariant() : QVariant(box->text()));
}

} // namespace ui
