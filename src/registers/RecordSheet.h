#pragma once

#include <QFont>
#include <QRectF>
#include <QString>

namespace db { class Query; }
namespace report {
class Band;
class Report;
}

namespace registers {

inline constexpr double kSheetRow = 6.5;   // mm from one printed line of a record sheet to the next

// Lays out the label and value pairs of one record on a band, as the registers' record sheets
// print them; each value's item is named after its column.
class SheetWriter {
public:
    SheetWriter(report::Band& band, db::Query& record) : band_(band), record_(record) {}

    void pair(double x, double y, double labelWidth, const QString& label, const QString& column, double valueWidth,
              const QString& mask = {});
    void heading(double y, const QString& text);
    void rule(double y);

private:
    report::Band& band_;
    db::Query& record_;
};

// The page header of a record sheet: its title, "Data:" with the day it prints and a rule.
void addSheetHeader(report::Report& report, const QString& title);

} // namespace registers

namespace db { class Transaction; }

namespace registers {

// The company's name as the report headers print it (the EMPRESA row).
QString companyName(db::Transaction& transaction);

// A label "QRLabelEmpresa" on a page header that prints the company's name, read when the
// header prints.
void addCompanyName(report::Band& header, const QRectF& rect, const QFont& font, db::Transaction& transaction);

} // namespace registers
