#pragma once

#include "platform/ui/DateEdit.h"
#include "platform/ui/MaskEdit.h"

namespace db { class Query; }

namespace ui {

class EditBinding;
class FieldLink;

// A text box bound to a field (see EditBinding for how it shows and writes the value).
class DbEdit : public MaskEdit {
    Q_OBJECT
public:
    explicit DbEdit(QWidget* parent = nullptr);
    void setField(db::Query* query, const QString& fieldName);
    FieldLink& link();

private:
    EditBinding* binding_;
};

// A date box with its calendar, bound to a date field; a blank box writes null.
class DbDateEdit : public DateEdit {
    Q_OBJECT
public:
    explicit DbDateEdit(QWidget* parent = nullptr);
    void setField(db::Query* query, const QString& fieldName);
    FieldLink& link();

protected:
    bool takesInput() const override;

private:
    EditBinding* binding_;
};

// Writes the text of the data-aware box that has the focus (focus: the window's focus widget) into
// its row now. A toolbar or a button clicked from code does not take the focus, so the box being
// typed in was not left and a half-typed value would otherwise be dropped without a word. True when
// there is nothing to write or the value was taken; false, with its error shown, when it does not
// convert.
bool writeBoxBeingTyped(QWidget* focus);

} // namespace ui
