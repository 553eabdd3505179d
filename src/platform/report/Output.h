#pragma once

#include "platform/report/PageModel.h"

#include <QString>

class QPrinter;

namespace report {

// Writes the pages to a PDF file with the document's title and creator. Returns false, with
// *error set, when the file cannot be written.
bool writePdf(const Document& document, const QString& path, QString* error = nullptr);

// Sends the pages to a printer already set up (chosen by the user, or a PDF printer in tests).
bool printDocument(const Document& document, QPrinter& printer, QString* error = nullptr);

// Writes every text of the pages into a spreadsheet: texts that stand on one line of a page share
// a row, texts that start at one position across the pages share a column.
bool writeXlsx(const Document& document, const QString& path, QString* error = nullptr);

} // namespace report
