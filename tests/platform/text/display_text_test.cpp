/*
 * Runs values of many QVariant kinds through text::displayText and compares the text shown. The
 * kind of value decides how the format is read: a number takes it as a digit mask, a date or time
 * as a date pattern, and an empty format gives that kind's default text.
 */
#include "platform/text/Format.h"
#include "support/QStringPrinter.h"

#include <gtest/gtest.h>

// A null of a known type shows as blank, not "0,00". Text ignores a number mask, so "João" with
// "#0.00" stays "João". With no format, a date and time at exactly midnight shows the date alone.
TEST(DisplayText, WhatACellShowsForEachKindOfValue) {
    const struct {
        QVariant value;
        const char* format;
        const char* expected;
    } cases[] = {
        {QVariant(), "#0.00", ""},
        {QVariant(QMetaType(QMetaType::Double)), "#0.00", ""},
        {QVariant(QMetaType(QMetaType::QString)), "", ""},
        {QVariant(1234.5), "#########,0.00", "1.234,50"},
        {QVariant(-0.001), "#0.00", "0,00"},
        {QVariant(1234.5), "", "1234,5"},
        {QVariant(qint64(42)), "0000", "0042"},
        {QVariant(42), "", "42"},
        {QVariant(QDate(2024, 3, 5)), "", "05/03/2024"},
        {QVariant(QDate(2024, 3, 5)), "mmmm/yyyy", "março/2024"},
        {QVariant(QDateTime(QDate(2024, 3, 5), QTime(0, 0))), "", "05/03/2024"},
        {QVariant(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9))), "", "05/03/2024 14:07:09"},
        {QVariant(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9))), "dd/mm/yyyy", "05/03/2024"},
        {QVariant(QTime(14, 7, 9)), "", "14:07:09"},
        {QVariant(QTime(14, 7, 9)), "hh:mm", "14:07"},
        {QVariant(QStringLiteral("João")), "#0.00", "João"},
        {QVariant(QByteArray("\x01\x02", 2)), "", "(BLOB)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value.typeName() << " " << c.value.toString().toStdString() << " / " << c.format);
        EXPECT_EQ(text::displayText(c.value, QString::fromUtf8(c.format)), QString::fromUtf8(c.expected));
    }
}
