#pragma once

#include <QDateTime>
#include <QString>

namespace shell {

// One entry of the activity log as TDM::GravaLog takes it: three lines joined by carriage returns,
//   "-" module and screen          e.g. "-CADASTROS PESSOAIS - FORNECEDORES"
//   "*" user " - " date " hr: " time, of the logged user
//   " - " the operation and its data
// The module and event texts are given without their leading "-" and " - ".
QString logEntry(const QString& module, const QString& event, const QDateTime& when = QDateTime::currentDateTime());

} // namespace shell
