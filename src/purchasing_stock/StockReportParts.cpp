/*
 * Builds the page header, the heading row and the detail cells that the stock printouts share. A
 * printout describes its columns once, as a list of StockColumn, and hands that list to both
 * addHeadings and addCells, so a heading and its cell agree in position, width and alignment. A
 * column whose compute is set prints what that function returns; otherwise its cell reads the
 * field from the dataset.
 */
#include "purchasing_stock/StockReportParts.h"

#include "platform/report/Fonts.h"
#include "platform/report/Report.h"
#include "platform/report/TextItems.h"
#include "registers/RecordSheet.h"

namespace purchasing_stock {

StockColumn fieldColumn(double x, double width, const QString& heading, const QString& field, const QString& mask,
                        bool right) {
    StockColumn c;
    c.x = x;
    c.width = width;
    c.heading = heading;
    c.field = field;
    c.mask = mask;
    c.right = right;
    return c;
}

StockColumn computedColumn(double x, double width, const QString& heading, const QString& name,
                           std::function<QString()> compute, bool right) {
    // The mask stays empty because addCells applies none to a computed column: compute has to
    // return its text already formatted.
    StockColumn c = fieldColumn(x, width, heading, name, {}, right);
    c.name = name;
    c.compute = std::move(compute);
    return c;
}

QFont stockFont(double points, bool bold) {
    return report::font(QStringLiteral("Arial"), points, bold ? report::Bold : report::Plain);
}

report::Band& addStockPageHeader(report::Report& report, double height, db::Transaction& transaction, bool withTime) {
    auto& header = report.addPageHeader(height);
    header.setName(QStringLiteral("QRBand1"));
    const double width = report.page().contentWidth();
    // The name stops 50 short of the right edge and the block on the right starts 45 short of it,
    // which leaves a gap of 5: on a content width of 190 they meet at 140 and 145.
    registers::addCompanyName(header, QRectF(0, 0, width - 50, 7), stockFont(12, true), transaction);
    header.addNamed<report::SystemData>(QStringLiteral("QRSysData1"), QRectF(width - 45, 0, 45, 4),
                                        report::SystemData::Kind::PageNumber, QStringLiteral("Pag.: "))
        .setFont(stockFont());
    header.addNamed<report::SystemData>(QStringLiteral("QRSysData2"), QRectF(width - 45, 4, 45, 4),
                                        report::SystemData::Kind::Date, QStringLiteral("Data: "))
        .setFont(stockFont());
    // The time is the third line of height 4, from y 8 to 12, under the page number and the date.
    if (withTime)
        header.addNamed<report::SystemData>(QStringLiteral("QRSysData3"), QRectF(width - 45, 8, 45, 4),
                                            report::SystemData::Kind::Time, QStringLiteral("Hora: "))
            .setFont(stockFont());
    return header;
}

void addHeadings(report::Band& band, double y, const QList<StockColumn>& columns) {
    for (const StockColumn& c : columns) {
        // The prefix keeps the heading's name apart from that of its cell, which addCells names
        // with the bare field or name.
        auto& l = band.addNamed<report::Label>(QStringLiteral("Titulo_") + (c.name.isEmpty() ? c.field : c.name),
                                               QRectF(c.x, y, c.width, 4.5), c.heading);
        l.setFont(stockFont(8, true));
        if (c.right)
            l.setAlignment(Qt::AlignRight | Qt::AlignTop);
    }
}

void addCells(report::Band& band, db::Query* rows, const QList<StockColumn>& columns) {
    for (const StockColumn& c : columns) {
        const QString name = c.name.isEmpty() ? c.field : c.name;
        const QRectF rect(c.x, 0, c.width, 4.5);
        report::TextItem* item = nullptr;
        // An empty std::function tests false, so compute wins over the field whenever it is set.
        if (c.compute)
            item = &band.addNamed<report::Expression>(name, rect, c.compute);
        else
            item = &band.addNamed<report::DbText>(name, rect, rows, c.field, c.mask);
        item->setFont(stockFont());
        if (c.right)
            item->setAlignment(Qt::AlignRight | Qt::AlignTop);
    }
}

void withoutMinMaxButtons(report::Report& report) {
    report.previewOptions().minimizeButton = false;
    report.previewOptions().maximizeButton = false;
}

} // namespace purchasing_stock
