#pragma once

#include <QFont>
#include <QList>
#include <QString>

#include <functional>

namespace db {
class Query;
class Transaction;
}
namespace report {
class Band;
class Report;
}

namespace purchasing_stock {

// One column of a stock printout: its heading and, on the detail band, the field it prints (or a
// text the printout computes for the row). The cell is named after the field, or after name.
struct StockColumn {
    double x = 0;
    double width = 0;
    QString heading;
    QString field;
    QString mask;
    bool right = false;
    QString name;
    std::function<QString()> compute;   // set: the cell prints this instead of the field
};

// A column printing a field through a mask, and one printing what the printout computes.
StockColumn fieldColumn(double x, double width, const QString& heading, const QString& field, const QString& mask = {},
                        bool right = false);
StockColumn computedColumn(double x, double width, const QString& heading, const QString& name,
                           std::function<QString()> compute, bool right = true);

QFont stockFont(double points = 8, bool bold = false);

// The page header of the stock printouts: the company's name at the top left, "Pag.:" with the page
// number and the date (and the time when asked) at the top right. Returns the header band; lines of
// the printout's own go below y = 12.
report::Band& addStockPageHeader(report::Report& report, double height, db::Transaction& transaction,
                                 bool withTime = false);
// The headings of the columns on a band at height y, bold.
void addHeadings(report::Band& band, double y, const QList<StockColumn>& columns);
// The cells of the columns on a detail band over the dataset.
void addCells(report::Band& band, db::Query* rows, const QList<StockColumn>& columns);

// Names a report's preview opens without its minimise and maximise buttons.
void withoutMinMaxButtons(report::Report& report);

} // namespace purchasing_stock
