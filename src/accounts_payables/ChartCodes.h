#pragma once

#include "shell/KeyCounters.h"

#include <QString>

namespace db { class Transaction; }

namespace accounts_payables {

// The code of a new item of a chart of accounts (TABREC, TABDES): the highest code by its numeric
// value plus 10 (so 9990 is followed by 10000), or `first` when the chart has none. The chart's
// highest item is held in the caller's transaction until it ends, so a second workstation saving
// an item at the same moment waits for this one's item and numbers after it. A chart whose next
// code would not fit its five characters is refused with a message.
QString nextChartCode(db::Transaction& transaction, const QString& table, int first,
                      const shell::LockRetry& retry = {});

inline constexpr int kFirstRevenueCode = 1010;
inline constexpr int kFirstExpenseCode = 5010;

} // namespace accounts_payables
