#pragma once

#include "platform/report/TextItems.h"

#include <QFont>
#include <QString>

#include <initializer_list>

namespace db {
class Query;
}

namespace report {
class Band;
}

namespace operations {

// A column of a listing: its place and width (mm), its heading, and whether it is right-aligned.
struct ReportColumn {
    double x = 0;
    double w = 0;
    const char* head = "";
    bool right = false;
};

// The headings of the columns at a height of a band.
void addColumnHeads(report::Band& band, std::initializer_list<ReportColumn> columns, double y, const QFont& font);
// A text of a detail line in a column.
report::Expression& addColumnText(report::Band& band, const QString& name, const ReportColumn& column, const QFont& font,
                                  report::Expression::Function value);

// A number column of the query's current row, null read as 0; a date column as dd/mm/yyyy, empty
// when null.
double numberOf(db::Query& query, const char* column);
QString dateTextOf(db::Query& query, const char* column);

} // namespace operations
