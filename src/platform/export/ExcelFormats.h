#pragma once

#include <QString>

namespace exporting {

// A grid's number mask ("##########,0.00", "#,##0.##", "0.000", "R$ #,##0.00"; up to three
// sections split by ';') as the spreadsheet's number format. A ',' anywhere in the integer part
// asks for thousands separators, as the mask rules say; the spreadsheet wants it in "#,##0".
// Empty stays empty (the spreadsheet's general format).
QString excelNumberFormat(const QString& mask);

// A date or time pattern of the windows ("dd/MM/yyyy", "hh:mm") as the spreadsheet writes it.
QString excelDateFormat(const QString& pattern);

} // namespace exporting
