#pragma once

#include <QString>

namespace db { class Query; }

namespace accounts_payables {

// Lists the chart's items whose description holds the typed text anywhere, in any case, ordered
// by description (the window says so when none does, without taking the keyboard). The dataset
// is reopened on the new selection.
void searchChart(db::Query& chart, const QString& table, const QString& descriptionColumn, const QString& typed);

// Reopens the chart on a selection and order of its own (a line each), keeping the row it stood on
// when that row is still listed.
void reopenChart(db::Query& chart, const QString& selection, const QString& order);

} // namespace accounts_payables
