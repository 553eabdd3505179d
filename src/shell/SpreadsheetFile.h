#pragma once

#include "platform/export/ExportOptions.h"

#include <QString>

namespace db { class Query; }

namespace shell {

// Saves the rows as a spreadsheet in a new file of the temporary folder, readable by this user
// only, and opens it in the program the system gives its type; tells the user when either fails.
// Returns the file's path, empty when it could not be written.
QString openAsSpreadsheet(db::Query& rows, const exporting::ExportOptions& options);

} // namespace shell
