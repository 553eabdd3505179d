#pragma once

#include "platform/export/ExportOptions.h"

#include <QString>

namespace db { class Query; }

namespace exporting {

// Exports into a new file of the temporary folder, named afresh with the format's extension, and
// returns its path; the file stays for the program that will show it. Throws ExportError.
QString exportToTemporaryFile(db::Query& query, const ExportOptions& options);

// Opens a file in the program the system associates with its type; false when none took it.
bool openWithAssociatedProgram(const QString& path);

} // namespace exporting
