#pragma once

#include "platform/ui/MaskEdit.h"

#include <QDate>

class QCalendarWidget;

namespace ui {

// A date typed as dd/mm/yyyy through the mask "!99/99/0000;1;_", with a calendar that drops down
// from the button at its right.
class DateEdit : public MaskEdit {
    Q_OBJECT
public:
    static constexpr const char* dateMask = "!99/99/0000;1;_";

    explicit DateEdit(QWidget* parent = nullptr);

    // The date typed; invalid while the box is blank or holds no real date.
    QDate date() const;
    // An invalid date blanks the box.
    void setDate(const QDate& date);

    // Drops the calendar down, when the box takes input.
    void showCalendar();
    bool isCalendarVisible() const;
    QCalendarWidget* calendar() const { return calendar_; }

signals:
    // A day was picked in the calendar.
    void dateChosen(const QDate& date);

protected:
    virtual bool takesInput() const { return !isReadOnly() && isEnabled(); }

private:
    QWidget* popup_;
    QCalendarWidget* calendar_;
};

} // namespace ui
