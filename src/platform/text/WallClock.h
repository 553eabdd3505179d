#pragma once

#include <QDate>
#include <QDateTime>
#include <QTime>

namespace text {

// A date and time as the shop's clock reads it, tied to no time zone: what the database stores.
// Made a local time instead, a day whose midnight the workstation's clock skipped (summer time
// beginning at 00:00) would be no moment at all, and show as nothing.
inline QDateTime wallClock(const QDate& date, const QTime& time = QTime(0, 0)) { return QDateTime(date, time, Qt::UTC); }

} // namespace text
