/*
 * Ties two kinds of combo box to a dataset through a FieldLink, whose onShow brings the field's
 * value into the box by way of show(). DbComboBox writes the text itself; DbLookupComboBox finds a
 * row of a list dataset by its key and writes that key. A choice from the list runs the other way,
 * through textActivated or choose(), and a failed write there ends in show(), which puts the
 * stored value back. A box that is bound but cannot be written is inert: it holds off the popup,
 * the wheel and nearly all keys.
 */
#include "platform/ui/DbComboBox.h"

#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/FieldLink.h"
#include "platform/ui/Guarded.h"
#include "platform/ui/Messages.h"
#include "platform/ui/QueryModel.h"
#include "platform/ui/TextInput.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QWheelEvent>

namespace ui {

namespace {

// Keys a box that cannot change still lets through: the ones that leave it.
bool leavesBox(const QKeyEvent* e) { return e->key() == Qt::Key_Tab || e->key() == Qt::Key_Backtab; }

} // namespace

// ---------------------------------------------------------------- DbComboBox

DbComboBox::DbComboBox(QWidget* parent)
    : QComboBox(parent), link_(new FieldLink(this)), validator_(new TextInputValidator(this)) {
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setPlaceholderText(QStringLiteral(" "));
    link_->onShow = [this] { show(); };
    connect(this, &QComboBox::textActivated, this, [this](const QString& text) {
        if (link_->fieldName().isEmpty())
            return;
        if (!link_->canWrite() || !link_->write(text))
            show();
    });
    connect(this, &QComboBox::editTextChanged, this, [this](const QString& text) {
        // Qt marks the line edit as modified when the user types, not when code sets its text, so
        // what show() puts in is not written back.
        if (isEditable() && lineEdit()->isModified() && link_->canWrite())
            link_->write(text, true);
    });
    connect(validator_, &TextInputValidator::refused, this, [this](const QString& message) {
        // Queued, so the message opens from the event loop, after the code that sent refused has
        // returned.
        if (hasFocus())
            QMetaObject::invokeMethod(this, [message] { Messages::warning(message); }, Qt::QueuedConnection);
    });
}

void DbComboBox::setField(db::Query* query, const QString& fieldName) { link_->setField(query, fieldName); }

void DbComboBox::setEditable(bool editable) {
    QComboBox::setEditable(editable);
    // The validator sits on the line edit, which exists only while the box is editable, so it is
    // set again each time.
    if (editable)
        setValidator(validator_);
    show();
}

void DbComboBox::setCharCase(CharCase charCase) { validator_->setCharCase(charCase); }

bool DbComboBox::inert() const { return !link_->fieldName().isEmpty() && !link_->canWrite(); }

void DbComboBox::show() {
    if (link_->fieldName().isEmpty())
        return;
    const db::Field* f = link_->field();
    const QString value = f ? f->asString() : QString();
    // A value that is not in the list gives -1, which empties the edit text; setEditText below
    // then puts the value back.
    const int row = findText(value);
    if (currentIndex() != row)
        setCurrentIndex(row);
    if (isEditable()) {
        // Text that already matches is left alone: setting it again would send the caret to the
        // end.
        if (currentText() != value)
            setEditText(value);
        lineEdit()->setModified(false);
        lineEdit()->setReadOnly(inert());
        // A String field of size 40 takes 40 characters; another type, or a size of 0, gets
        // QLineEdit's own default limit.
        lineEdit()->setMaxLength(f && f->dataType() == db::DataType::String && f->size() > 0 ? f->size() : 32767);
    }
}

void DbComboBox::showPopup() {
    if (!inert())
        QComboBox::showPopup();
}

void DbComboBox::keyPressEvent(QKeyEvent* e) {
    if (inert() && !leavesBox(e)) {
        e->ignore();
        return;
    }
    QComboBox::keyPressEvent(e);
}

void DbComboBox::wheelEvent(QWheelEvent* e) {
    if (inert()) {
        e->ignore();
        return;
    }
    QComboBox::wheelEvent(e);
}

// ---------------------------------------------------------------- DbLookupComboBox

DbLookupComboBox::DbLookupComboBox(QWidget* parent)
    : QComboBox(parent), link_(new FieldLink(this)), model_(new QueryModel(this)) {
    setPlaceholderText(QStringLiteral(" "));
    setModel(model_);
    link_->onShow = [this] { show(); };
    connect(this, qOverload<int>(&QComboBox::activated), this, &DbLookupComboBox::choose);
    connect(model_, &QueryModel::columnsChanged, this, &DbLookupComboBox::show);
}

void DbLookupComboBox::setListSource(db::Query* list, const QString& keyField, const QString& listField) {
    keyField_ = keyField;
    GridColumn shown;
    shown.field = listField;
    model_->setColumns({shown});
    model_->setQuery(list);
    setModelColumn(0);
    show();
}

void DbLookupComboBox::setField(db::Query* query, const QString& fieldName) { link_->setField(query, fieldName); }

db::Query* DbLookupComboBox::listSource() const { return model_->query(); }

bool DbLookupComboBox::bound() const { return !link_->fieldName().isEmpty(); }

bool DbLookupComboBox::inert() const { return bound() && !link_->canWrite(); }

QVariant DbLookupComboBox::keyValue() const {
    if (!bound())
        return key_;
    const db::Field* f = link_->field();
    return f ? f->value() : QVariant();
}

void DbLookupComboBox::setKeyValue(const QVariant& key) {
    if (bound()) {
        if (link_->canWrite())
            link_->write(key);
    } else {
        key_ = key;
    }
    show();
}

int DbLookupComboBox::rowOfKey(const QVariant& key) const {
    db::Query* list = listSource();
    if (db::isNullValue(key) || !list || !list->isActive() || keyField_.isEmpty())
        return -1;
    // The wanted row may lie beyond those read so far, so the whole list is read before the scan.
    // Keys are compared as trimmed text and the first match wins.
    list->fetchAll();
    const QString wanted = db::variantToFieldText(key).trimmed();
    for (int row = 0; row < model_->rowCount(); ++row)
        if (db::variantToFieldText(model_->value(row, keyField_)).trimmed() == wanted)
            return row;
    return -1;
}

void DbLookupComboBox::show() {
    if (showing_)
        return;
    // While this is set, nested calls of show() and choose() return at once, so a signal raised by
    // reading or moving the list cannot start a second pass.
    showing_ = true;
    const int row = rowOfKey(keyValue());
    if (currentIndex() != row)
        setCurrentIndex(row);
    // The list dataset stands on the row of the key shown, as choosing it would leave it.
    db::Query* list = listSource();
    // A list row being edited is not left, since moving away from it would post it.
    if (row >= 0 && list->currentRow() != row && !list->isEditing())
        runGuarded([&] { list->moveTo(row); });
    showing_ = false;
}

void DbLookupComboBox::choose(int row) {
    if (showing_ || row < 0)
        return;
    if (inert()) {
        show();
        return;
    }
    db::Query* list = listSource();
    // The box already displays the new row when activated arrives, so each failure from here on
    // calls show() to go back to the row of the stored key.
    if (!runGuarded([&] { list->moveTo(row); })) {
        show();
        return;
    }
    const QVariant key = model_->value(row, keyField_);
    if (bound()) {
        if (!link_->write(key)) {
            show();
            return;
        }
    } else {
        key_ = key;
    }
    emit keyChosen(key);
}

void DbLookupComboBox::showPopup() {
    if (inert())
        return;
    // The list fetches its rows as they are reached, and the popup is as high as the rows already
    // there: fetched first, it opens as high as its visible rows, or as all the list has.
    runGuarded([this] {
        while (model_->rowCount() < maxVisibleItems() && model_->canFetchMore({}))
            model_->fetchMore({});
    });
    // The result of the guarded fetch is not checked: the popup opens with whatever rows are
    // there.
    QComboBox::showPopup();
}

void DbLookupComboBox::keyPressEvent(QKeyEvent* e) {
    if (inert() && !leavesBox(e)) {
        e->ignore();
        return;
    }
    // A null key matches no row, so show() leaves the box at index -1. A bound box that cannot be
    // written has already returned above.
    if (escapeClears_ && e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        setKeyValue({});
        e->accept();
        return;
    }
    QComboBox::keyPressEvent(e);
}

void DbLookupComboBox::wheelEvent(QWheelEvent* e) {
    if (inert()) {
        e->ignore();
        return;
    }
    QComboBox::wheelEvent(e);
}

} // namespace ui
