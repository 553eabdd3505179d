#pragma once

// The regional settings every text of the system is written and read with. Fixed, so that a
// workstation set to another language shows and reads the same numbers and dates.

#include <QChar>
#include <QString>

namespace text::ptbr {

inline constexpr QChar decimalSeparator = u',';
inline constexpr QChar thousandSeparator = u'.';
inline constexpr QChar dateSeparator = u'/';
inline constexpr QChar timeSeparator = u':';
inline const QString currencySymbol = QStringLiteral("R$");

inline const QString shortDateFormat = QStringLiteral("dd/mm/yyyy");
inline const QString longDateFormat = QStringLiteral("dddd, d' de 'mmmm' de 'yyyy");
inline const QString shortTimeFormat = QStringLiteral("hh:mm");
inline const QString longTimeFormat = QStringLiteral("hh:mm:ss");

// Indexed 1-12.
inline const QString longMonthNames[] = {
    QString(), QStringLiteral("janeiro"), QStringLiteral("fevereiro"), QStringLiteral("março"),
    QStringLiteral("abril"), QStringLiteral("maio"), QStringLiteral("junho"), QStringLiteral("julho"),
    QStringLiteral("agosto"), QStringLiteral("setembro"), QStringLiteral("outubro"),
    QStringLiteral("novembro"), QStringLiteral("dezembro")};
inline const QString shortMonthNames[] = {
    QString(), QStringLiteral("jan"), QStringLiteral("fev"), QStringLiteral("mar"), QStringLiteral("abr"),
    QStringLiteral("mai"), QStringLiteral("jun"), QStringLiteral("jul"), QStringLiteral("ago"),
    QStringLiteral("set"), QStringLiteral("out"), QStringLiteral("nov"), QStringLiteral("dez")};

// Indexed by QDate::dayOfWeek(): 1 Monday ... 7 Sunday.
inline const QString longDayNames[] = {
    QString(), QStringLiteral("segunda-feira"), QStringLiteral("terça-feira"),
    QStringLiteral("quarta-feira"), QStringLiteral("quinta-feira"), QStringLiteral("sexta-feira"),
    QStringLiteral("sábado"), QStringLiteral("domingo")};
inline const QString shortDayNames[] = {
    QString(), QStringLiteral("seg"), QStringLiteral("ter"), QStringLiteral("qua"), QStringLiteral("qui"),
    QStringLiteral("sex"), QStringLiteral("sáb"), QStringLiteral("dom")};

} // namespace text::ptbr
