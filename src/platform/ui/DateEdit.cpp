/*
 * A masked date box with a calendar in a popup below it. showCalendar opens the calendar on the
 * date typed; picking a day hides it, writes the day into the box and emits dateChosen. The box's
 * text is the only place the date is kept: date() parses it at each call and setDate replaces it.
 */
#include "platform/ui/DateEdit.h"

#include <QAction>
#include <QCalendarWidget>
#include <QFrame>
#include <QStyle>
#include <QVBoxLayout>

namespace ui {

DateEdit::DateEdit(QWidget* parent) : MaskEdit(parent) {
    setEditMask(QString::fromLatin1(dateMask));
    QAction* drop = addAction(style()->standardIcon(QStyle::SP_ArrowDown), QLineEdit::TrailingPosition);
    drop->setObjectName(QStringLiteral("calendarButton"));
    drop->setToolTip(QStringLiteral("Calendário"));
    connect(drop, &QAction::triggered, this, &DateEdit::showCalendar);

    auto* frame = new QFrame(this, Qt::Popup);
    frame->setFrameShape(QFrame::Box);
    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(1, 1, 1, 1);
    calendar_ = new QCalendarWidget(frame);
    calendar_->setGridVisible(true);
    calendar_->setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
    layout->addWidget(calendar_);
    popup_ = frame;
    // The signal goes out last, so its receivers already find the new day in date() and the popup
    // closed.
    connect(calendar_, &QCalendarWidget::activated, this, [this](const QDate& d) {
        popup_->hide();
        setDate(d);
        setFocus(Qt::PopupFocusReason);
        emit dateChosen(d);
    });
    // Makes a single click choose the day, as Enter does.
    connect(calendar_, &QCalendarWidget::clicked, calendar_, &QCalendarWidget::activated);
}

QDate DateEdit::date() const {
    // A complete text can still be no real date, such as 31/02/2024; fromString then returns an
    // invalid one.
    if (!isComplete())
        return {};
    return QDate::fromString(text(), QStringLiteral("dd/MM/yyyy"));
}

void DateEdit::setDate(const QDate& date) {
    setText(date.isValid() ? date.toString(QStringLiteral("dd/MM/yyyy")) : QString());
}

void DateEdit::showCalendar() {
    if (!takesInput())
        return;
    const QDate current = date();
    calendar_->setSelectedDate(current.isValid() ? current : QDate::currentDate());
    popup_->adjustSize();
    // The popup is a window of its own, so the box's lower left corner is translated to screen
    // coordinates.
    popup_->move(mapToGlobal(QPoint(0, height())));
    popup_->show();
    calendar_->setFocus(Qt::PopupFocusReason);
}

bool DateEdit::isCalendarVisible() const { return popup_->isVisible(); }

} // namespace ui
