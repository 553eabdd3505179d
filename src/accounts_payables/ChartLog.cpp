/*
 * Builds one activity-log entry, with the date taken from this machine's clock, and appends it
 * through the transaction the caller passes in.
 */
#include "accounts_payables/ChartLog.h"

#include "platform/text/Format.h"
#include "shell/ActivityLog.h"

#include <QDate>

namespace accounts_payables {

void logChartChange(db::Transaction& transaction, const QString& module, const QString& event) {
    shell::appendToActivityLog(
        transaction, shell::logEntry(module, event + QStringLiteral(" - DATA = ") + text::dateToStr(QDate::currentDate())));
}

} // namespace accounts_payables
