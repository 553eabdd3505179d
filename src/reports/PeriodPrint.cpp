/*
 * Builds the pieces that printed period reports share: page headers, captions, row cells, charts
 * and master-detail bands. A report passes the same PrintColumn list to addCaptions() and
 * addCells(), so captions and values line up through their common x and width. The field functions
 * and the beforePrint callbacks run later, while rows print, and hold plain pointers, so the
 * queries and sums behind them must outlive the printing.
 */
#include "reports/PeriodPrint.h"

#include "platform/chart/ChartImage.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/report/Fonts.h"
#include "platform/report/Picture.h"
#include "platform/report/Report.h"
#include "platform/report/ShapeItems.h"
#include "platform/report/TextItems.h"
#include "platform/text/Format.h"
#include "registers/RecordSheet.h"
#include "reports/PeriodReport.h"

namespace reports {

QFont printFont(double points, bool bold) {
    return report::font(QStringLiteral("Arial"), points, bold ? report::Bold : report::Plain);
}

namespace {

// The company's name, the title and the page number, date and time of printing at the right.
report::PageHeaderBand& addHeaderTop(report::Report& report, db::Transaction& transaction, const QString& title,
                                     double height) {
    auto& header = report.addPageHeader(height);
    header.setName(QStringLiteral("PageHeaderBand1"));
    // Measures are in millimetres. The name and the title stop 45 short of the right edge and the
    // system data takes the last 40, which leaves a gap of 5 between them.
    const double width = report.page().contentWidth();
    registers::addCompanyName(header, QRectF(0, 0, width - 45, 6), printFont(12, true), transaction);
    auto& heading = header.addNamed<report::Label>(QStringLiteral("QRLabelTitulo"), QRectF(0, 7, width - 45, 6), title);
    heading.setFont(printFont(10, true));
    heading.setFit(report::TextFit::Title);
    const struct {
        const char* name;
        report::SystemData::Kind kind;
        const char* prefix;
    } system[] = {{"QRSysData1", report::SystemData::Kind::PageNumber, "Pag.: "},
                  {"QRSysData2", report::SystemData::Kind::Date, "Data: "},
                  {"QRSysData3", report::SystemData::Kind::Time, "Hora: "}};
    double y = 0;
    for (const auto& s : system) {
        header.addNamed<report::SystemData>(QString::fromLatin1(s.name), QRectF(width - 40, y, 40, 4), s.kind,
                                            QString::fromLatin1(s.prefix))
            .setFont(printFont());
        // The three lines stand at 0, 4 and 8 and end at 12, above the captions.
        y += 4;
    }
    // The rule lies half a millimetre above the band's end. With kHeaderHeight at 22 it is at
    // 21.5, just under captions that run from 16 to 20.5.
    header.add<report::Line>(QRectF(0, height - 0.5, width, 0));
    return header;
}

} // namespace

report::PageHeaderBand& addPeriodHeader(report::Report& report, db::Transaction& transaction, const QString& title,
                                        const QString& from, const QString& to, const QString& separator) {
    return addHeaderTop(report, transaction, title + from + separator + to, kHeaderHeight);
}

report::PageHeaderBand& addPersonHeader(report::Report& report, db::Transaction& transaction, const QString& title,
                                        const QString& personLine, double captionTop) {
    // The 5.5 leaves room for captions 4.5 high and the rule: with captionTop at 20 they end at
    // 24.5, the rule is at 25 and the band ends at 25.5. The person's line runs from 14 to 19, so
    // a captionTop below 19 would print over it.
    auto& header = addHeaderTop(report, transaction, title, captionTop + 5.5);
    header.addNamed<report::Label>(QStringLiteral("Pessoa"), QRectF(0, 14, report.page().contentWidth() - 45, 5), personLine)
        .setFont(printFont(9, true));
    return header;
}

report::Picture& addChart(report::Band& band, const QRectF& rect, const chart::ChartDefinition& definition) {
    // Drawn at 120 pixels to the inch: the chart's texts keep the size they have on screen.
    constexpr double kPixelsPerMm = 120.0 / 25.4;
    auto& picture = band.addNamed<report::Picture>(QStringLiteral("DBChart1"), rect);
    // A chart 70 mm high gets 331 pixels, from 70 * 120 / 25.4 = 330.7 rounded.
    picture.setImage(chart::renderChart(definition, QSize(qRound(rect.width() * kPixelsPerMm),
                                                          qRound(rect.height() * kPixelsPerMm))));
    picture.setStretch(true);
    return picture;
}

// The lambda keeps the field name as a bare pointer, so pass a string literal or text that lives
// as long as the function. The field is looked up at each call, which gives the value of the row
// then current.
std::function<QString()> fieldText(db::Query* rows, const char* field) {
    return [rows, field] { return rows->fieldByName(QString::fromLatin1(field)).asString(); };
}

std::function<QString()> fieldDate(db::Query* rows, const char* field) {
    return [rows, field] {
        const db::Field& f = rows->fieldByName(QString::fromLatin1(field));
        // A null date prints blank and never reaches dayText().
        return f.isNull() ? QString() : dayText(f.asDate());
    };
}

// The mask is captured by value, so unlike the query and the field name it may be a temporary.
std::function<QString()> fieldAmount(db::Query* rows, const char* field, const QString& mask, bool zeroWhenNull) {
    return [rows, field, mask, zeroWhenNull] {
        const db::Field& f = rows->fieldByName(QString::fromLatin1(field));
        return f.isNull() && !zeroWhenNull ? QString() : text::formatFloat(mask, f.asFloat());
    };
}

void previewWithoutResizing(report::Report& report) {
    report.previewOptions().minimizeButton = false;
    report.previewOptions().maximizeButton = false;
}

void addChartTitle(report::Report& report, const chart::ChartDefinition& definition) {
    // The chart takes 70 mm from 1 down, which leaves 1 mm free above and below it.
    auto& title = report.addTitle(72);
    title.setName(QStringLiteral("TitleBand1"));
    addChart(title, QRectF(0, 1, report.page().contentWidth(), 70), definition);
}

// The master band's callback sets the sum to zero and the detail band's adds each row before it
// prints, so a column showing running includes its own row. Rows of 10 and 20 under one master and
// 5 under the next give 10, 30 and then 5.
report::Band& addMasterDetail(report::Report& report, db::Query* master, const QString& nameField, db::Query* rows,
                              const QList<PrintColumn>& columns, const QString& valueField, double& running) {
    auto& line = report.addDetail(master, 8);
    line.setName(QStringLiteral("DetailBand1"));
    addCodeAndName(line, master, nameField);
    // The callbacks share the caller's variable through this pointer; capturing running by value
    // would give each of them a copy of its own.
    double* sum = &running;
    line.beforePrint = [sum](report::Band&, bool&) { *sum = 0; };
    auto& row = report.addSubDetail(line, rows, 5);
    row.setName(QStringLiteral("SubDetailBand1"));
    // With the default top of 0.5 and a height of 4.5, the cells end exactly at the band's height
    // of 5.
    addCells(row, columns);
    row.beforePrint = [sum, rows, valueField](report::Band&, bool&) { *sum += rows->fieldByName(valueField).asFloat(); };
    return row;
}

void addCodeAndName(report::Band& band, db::Query* rows, const QString& nameField) {
    band.addNamed<report::DbText>(QStringLiteral("CODIGO"), QRectF(0, 1, 20, 5), rows, QStringLiteral("CODIGO"))
        .setFont(printFont(9, true));
    band.addNamed<report::DbText>(QStringLiteral("NOME"), QRectF(22, 1, 120, 5), rows, nameField).setFont(printFont(9, true));
}

void addCaptions(report::Band& header, const QList<PrintColumn>& columns, double y) {
    for (const PrintColumn& c : columns) {
        auto& label = header.add<report::Label>(QRectF(c.x, y, c.width, 4.5), c.caption);
        label.setFont(printFont(8, true));
        if (c.right)
            label.setAlignment(Qt::AlignRight | Qt::AlignTop);
    }
}

// The band creates the items; the returned pointers let the caller adjust single cells and follow
// the order of columns, so index 0 is the first column.
std::vector<report::TextItem*> addCells(report::Band& band, const QList<PrintColumn>& columns, double y, bool bold) {
    std::vector<report::TextItem*> cells;
    for (const PrintColumn& c : columns) {
        auto& cell = band.addNamed<report::Expression>(c.name, QRectF(c.x, y, c.width, 4.5), c.text);
        cell.setFont(printFont(8, bold));
        if (c.right)
            cell.setAlignment(Qt::AlignRight | Qt::AlignTop);
        cells.push_back(&cell);
    }
    return cells;
}

} // namespace reports
