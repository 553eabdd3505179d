#pragma once

#include <QDateTime>
#include <QString>

namespace db { class Transaction; }

namespace shell {

// One entry of the activity log as TDM::GravaLog takes it: three lines joined by carriage returns,
//   "-" module and screen          e.g. "-CADASTROS PESSOAIS - FORNECEDORES"
//   "*" user " - " date " hr: " time, of the logged user
//   " - " the operation and its data
// The module and event texts are given without their leading "-" and " - ".
QString logEntry(const QString& module, const QString& event, const QDateTime& when = QDateTime::currentDateTime());

// Appends the entry to the logged user's row of the day in ARQLOG inside the caller's
// transaction, without committing: a change and the line that records it land together or not at
// all. TDM::GravaLog is the form that commits on its own.
void appendToActivityLog(db::Transaction& transaction, const QString& entry, const QDate& day = QDate::currentDate());

// The same three lines as the payables entry window adds them to the day's text: every line,
// the last one included, ending with a carriage return and a line feed.
void appendActivityLines(db::Transaction& transaction, const QString& module, const QString& event,
                         const QDateTime& when = QDateTime::currentDateTime());

} // namespace shell
