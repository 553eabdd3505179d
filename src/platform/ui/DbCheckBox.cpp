/*
 * Keeps a check box and a field holding one of two texts in step: show() turns the text into a
 * tick, nextCheckState() turns a click into a write.
 */
#include "platform/ui/DbCheckBox.h"

#include "platform/db/Field.h"
#include "platform/ui/FieldLink.h"

namespace ui {

DbCheckBox::DbCheckBox(QWidget* parent) : DbCheckBox(QString(), parent) {}

DbCheckBox::DbCheckBox(const QString& text, QWidget* parent) : QCheckBox(text, parent), link_(new FieldLink(this)) {
    link_->onShow = [this] { show(); };
}

void DbCheckBox::setField(db::Query* query, const QString& fieldName) { link_->setField(query, fieldName); }

void DbCheckBox::setValues(const QString& checked, const QString& unchecked) {
    checked_ = checked;
    unchecked_ = unchecked;
    show();
}

void DbCheckBox::show() {
    const db::Field* f = link_->field();
    // Both texts are trimmed, so a padded "S " matches "S"; without a field the box is unchecked.
    setChecked(f && f->asString().trimmed() == checked_.trimmed());
}

void DbCheckBox::nextCheckState() {
    if (link_->fieldName().isEmpty()) {
        QCheckBox::nextCheckState();   // not bound: an ordinary box
        return;
    }
    if (!link_->canWrite())
        return;
    const bool nowChecked = !isChecked();
    // The tick moves only once the write has succeeded, so a refused click leaves the box as it
    // was.
    if (link_->write(nowChecked ? checked_ : unchecked_))
        setChecked(nowChecked);
}

} // namespace ui
