#pragma once

#include "platform/chart/ChartDefinition.h"

#include <QFont>
#include <QList>
#include <QRectF>
#include <QString>

#include <functional>
#include <vector>

namespace db {
class Query;
class Transaction;
}
namespace report {
class Band;
class PageHeaderBand;
class Picture;
class Report;
class TextItem;
}

namespace reports {

// Masks the period reports print amounts with.
inline const QString kPrintAmount = QStringLiteral("###########,0.00");

QFont printFont(double points = 8, bool bold = false);

// Where the captions of a period report's columns stand on its page header, and the header's
// height with them.
inline constexpr double kCaptionTop = 16;
inline constexpr double kHeaderHeight = 22;

// The page header of the period reports: the company's name at the top, the title followed by the
// period's start, separator and end, "Pag.:" with the page number and the date and time of
// printing at the right; a rule under the captions. Returns the band for the report's captions.
report::PageHeaderBand& addPeriodHeader(report::Report& report, db::Transaction& transaction, const QString& title,
                                        const QString& from, const QString& to,
                                        const QString& separator = QStringLiteral("    Até   "));

// The page header of one person's figures over a period: as the period reports' with a line naming
// the person under the title; the captions go at captionTop, the rule under them.
report::PageHeaderBand& addPersonHeader(report::Report& report, db::Transaction& transaction, const QString& title,
                                        const QString& personLine, double captionTop);

// The chart drawn into the rectangle of a band, as the window shows it.
report::Picture& addChart(report::Band& band, const QRectF& rect, const chart::ChartDefinition& definition);
// A title band (printed once, at the top of the first page) holding the chart.
void addChartTitle(report::Report& report, const chart::ChartDefinition& definition);

// A printed column: its caption on the page header and the text a row prints under it.
struct PrintColumn {
    double x = 0;
    double width = 0;
    QString caption;
    QString name;                    // the item's name on the row band
    std::function<QString()> text;
    bool right = true;
};

// What a printed column takes from a field of the current row: its text, its date, its amount in
// the mask (a null amount prints blank, or 0 when zeroWhenNull).
std::function<QString()> fieldText(db::Query* rows, const char* field);
std::function<QString()> fieldDate(db::Query* rows, const char* field);
std::function<QString()> fieldAmount(db::Query* rows, const char* field, const QString& mask = kPrintAmount,
                                     bool zeroWhenNull = false);

// The print preview of a report without its minimize and maximize buttons.
void previewWithoutResizing(report::Report& report);

// A code and a name of the dataset's row, bold, as a group's or a person's line ("CODIGO" and
// "NOME").
void addCodeAndName(report::Band& band, db::Query* rows, const QString& nameField);

// A line per row of the master dataset (its code and name) and under it the rows of the detail
// dataset in columns; running holds the sum of the rows' valueField under the current master row.
// Returns the band of the detail rows.
report::Band& addMasterDetail(report::Report& report, db::Query* master, const QString& nameField, db::Query* rows,
                              const QList<PrintColumn>& columns, const QString& valueField, double& running);

// The captions of the columns on the page header, at kCaptionTop unless told.
void addCaptions(report::Band& header, const QList<PrintColumn>& columns, double y = kCaptionTop);
// The row's texts of the columns on a band; returns them in the same order.
std::vector<report::TextItem*> addCells(report::Band& band, const QList<PrintColumn>& columns, double y = 0.5,
                                        bool bold = false);

} // namespace reports
