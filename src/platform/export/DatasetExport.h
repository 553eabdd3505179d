#pragma once

#include "platform/export/ExportError.h"
#include "platform/export/ExportOptions.h"

#include <QString>

namespace db { class Query; }

namespace exporting {

// Writes every row of the dataset (as filtered), from the first, to the file in the chosen format
// (the clipboard format puts them on the clipboard and takes no path);
// pending edits are posted first, as moving through the rows would. The current row stays where
// it was. Throws ExportError when the file cannot be written; the target is then left as it was.
void exportDataset(db::Query& query, const QString& path, const ExportOptions& options);

// The line written for ExportOptions::exportDate.
QString exportDateLine(const QDateTime& moment);

} // namespace exporting
