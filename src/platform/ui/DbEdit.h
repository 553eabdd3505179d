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

} // namespace ui
