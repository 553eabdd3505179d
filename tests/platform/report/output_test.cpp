// The pages drawn: to PDF (read back with pdftotext), to a printer, to a picture, and their texts
// written to a spreadsheet.

#include "ReportTables.h"

#include "platform/db/Field.h"
#include "platform/report/Barcode.h"
#include "platform/report/Output.h"
#include "platform/report/Painter.h"
#include "platform/report/Report.h"
#include "platform/report/ShapeItems.h"
#include "platform/report/TextItems.h"
#include "platform/ui/ScriptedModal.h"

#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace report;
using reporttest::ReportTables;

namespace {

// Starts the program without a shell and returns what it wrote to standard output, read as UTF-8.
// A program that cannot start, takes longer than the limit or exits with an error yields a marker
// text with its error output instead of an exception, so a caller's content check fails and can
// show the cause.
QString run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(ui::ScriptedModal::kHangMs) || process.exitCode() != 0)
        return QStringLiteral("<%1 failed: %2>").arg(program, QString::fromUtf8(process.readAllStandardError()));
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Gives the same number as first and last page, counted from 1, to read a single page. The layout
// option keeps a row's texts on one line, which the row checks rely on, and the final dash sends
// the text to standard output.
QString pdfPage(const QString& file, int page) {
    return run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-f"), QString::number(page),
                                             QStringLiteral("-l"), QString::number(page), file, QStringLiteral("-")});
}

// An order list with Portuguese text, a rule and a bar code, one line per number.
void buildOrderList(Report& r, db::Query& numbers) {
    r.setTitle(QStringLiteral("Relatório de Contas a Pagar"));
    r.setPdfCreator(QStringLiteral("Quorvans"));
    auto& header = r.addPageHeader(12);
    // The item returned by add is used directly to set its font.
    header.add<Label>(QRectF(0, 0, 120, 6), QStringLiteral("Marmoraria São João — Orçamento nº 123"))
        .setFont(font(QStringLiteral("Arial"), 12, Bold));
    header.add<SystemData>(QRectF(150, 0, 40, 6), SystemData::Kind::PageNumber, QStringLiteral("Pag.: "));
    header.add<Line>(QRectF(0, 10, 190, 0));
    auto& detail = r.addDetail(&numbers, 6);
    // The report keeps both the address of the query and lambdas that refer to it, so the query
    // must outlive each run of the report, not just this function.
    detail.add<Expression>(QRectF(0, 0, 120, 6), [&numbers] {
        return QStringLiteral("Item %1 — pia de granito").arg(numbers.fieldByName(QStringLiteral("N")).asInteger());
    });
    detail.add<Expression>(QRectF(140, 0, 40, 6), [&numbers] {
        // The amount is derived from the row number, so a row can be checked without a table: row
        // 3 prints 300,50.
        return QStringLiteral("%1,50").arg(numbers.fieldByName(QStringLiteral("N")).asInteger() * 100);
    }).setAlignment(Qt::AlignRight);
    // Comes after the last row and needs 20 mm, so it lands on the report's final page.
    r.addSummary(20).add<Barcode>(QRectF(0, 2, 80, 15), QStringLiteral("000012345"));
}

} // namespace

class PdfOutput : public ReportTables {};

// Reads the file back with outside tools and compares it with the document model. The model says
// on which page a row belongs, and the PDF text must agree.
TEST_F(PdfOutput, TextsLandOnTheirPagesAndTheDocumentCarriesTitleAndCreator) {
    // Fifty rows of 6 mm need 300 mm, more than a 297 mm sheet, so a second page is certain.
    createNumbers(50);
    auto numbers = query(QStringLiteral("SELECT N FROM R_NUMERO ORDER BY N"));
    Report r;
    buildOrderList(r, *numbers);
    const Document doc = r.run();
    ASSERT_EQ(doc.pageCount(), 2);
    // The folder is deleted when this object goes out of scope, so it has to stay until the tools
    // have read the file.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("Relatorio.pdf"));
    QString error;
    ASSERT_TRUE(writePdf(doc, file, &error)) << error.toStdString();

    const QString info = run(QStringLiteral("pdfinfo"), {file});
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+2")))) << info.toStdString();
    // The title set on the report travels through the document into the file's properties; the
    // creator checked next takes the same way.
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Title:\\s+Relatório de Contas a Pagar")))) << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Creator:\\s+Quorvans")))) << info.toStdString();
    // A4 is about 595.28 by 841.89 points. The pattern allows for decimals and for a height
    // rounded either down to 841 or up to 842.
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Page size:\\s+595(\\.\\d+)? x 84[12](\\.\\d+)? pts")))) << info.toStdString();

    const QString one = pdfPage(file, 1);
    const QString two = pdfPage(file, 2);
    EXPECT_TRUE(one.contains(QStringLiteral("Marmoraria São João — Orçamento nº 123"))) << one.toStdString();
    EXPECT_TRUE(one.contains(QStringLiteral("Pag.: 1")));
    EXPECT_TRUE(two.contains(QStringLiteral("Pag.: 2")));
    // Every row once, on the page the model put it.
    for (int i = 1; i <= 50; ++i) {
        // The blank and dash after the number keep "Item 1" from matching "Item 10" and the like.
        const QString row = QStringLiteral("Item %1 — pia de granito").arg(i);
        const std::vector<int> pages = doc.pagesWithText(row);
        // Exactly one page may hold the row: a lost row gives none, and one repeated across the
        // break gives two. The front page number is read next, so an empty list must stop here.
        ASSERT_EQ(pages.size(), 1u) << i;
        const QString& text = pages.front() == 1 ? one : two;
        // Asks for description and amount with nothing but white space between them, and a line
        // end right after the amount. For row 3 that is "300,50".
        const QRegularExpression line(QStringLiteral("Item %1 — pia de granito\\s+%2,50\\n").arg(i).arg(i * 100));
        EXPECT_TRUE(text.contains(line)) << row.toStdString();
    }
    // The last row has to be missing from page one, so the two pages really differ.
    EXPECT_FALSE(one.contains(QStringLiteral("Item 50 ")));
}

// Takes the path used for real printers. With PDF as its output format the printer needs no device
// and leaves a file that can be read back.
TEST_F(PdfOutput, APrinterSetUpForPdfReceivesTheSamePages) {
    createNumbers(10);
    auto numbers = query(QStringLiteral("SELECT N FROM R_NUMERO ORDER BY N"));
    Report r;
    buildOrderList(r, *numbers);
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("impresso.pdf")));
    // The file is read right after this call, so the document must be finished and written out by
    // the time it returns.
    ASSERT_TRUE(printDocument(r.run(), printer));
    const QString text = pdfPage(printer.outputFileName(), 1);
    EXPECT_TRUE(text.contains(QStringLiteral("Item 10 — pia de granito"))) << text.toStdString();
    // The title must reach the print job too, not just files written by writePdf.
    EXPECT_TRUE(run(QStringLiteral("pdfinfo"), {printer.outputFileName()}).contains(QStringLiteral("Relatório de Contas a Pagar")));
}

// The target folder does not exist, so the file cannot be created. Both writers must report that
// through their return value.
TEST_F(PdfOutput, AFileThatCannotBeWrittenIsReportedNotIgnored) {
    createNumbers(1);
    auto numbers = query(QStringLiteral("SELECT N FROM R_NUMERO ORDER BY N"));
    Report r;
    buildOrderList(r, *numbers);
    QString error;
    EXPECT_FALSE(writePdf(r.run(), QStringLiteral("/nonexistent-folder/x.pdf"), &error));
    EXPECT_FALSE(error.isEmpty());
    // The text left by the PDF attempt is still in error, so for the spreadsheet the return value
    // alone is checked.
    EXPECT_FALSE(writeXlsx(r.run(), QStringLiteral("/nonexistent-folder/x.xlsx"), &error));
}

TEST(PagePicture, ShapesAndBarsAreDrawnWhereTheModelPutsThem) {
    Report r;
    // Without margins, band coordinates are page coordinates, and the pixel positions below follow
    // directly from the items' rectangles.
    r.setPage(PageSetup::custom(50, 30).setMargins(0, 0, 0, 0));
    auto& band = r.addDetail(nullptr, 30);
    band.add<Box>(QRectF(5, 5, 10, 10), QColor(Qt::green));
    // Just two sides are asked for. The border is changed through the reference the item returns,
    // and 1 mm makes the sides thick enough to sample.
    band.add<Frame>(QRectF(20, 5, 10, 10), Left | Top).border().widthMm = 1.0;
    // Half a millimetre per narrow module is 5 pixels at the resolution used below, wide enough to
    // tell a bar from a space.
    band.add<Barcode>(QRectF(32, 5, 18, 10), QStringLiteral("1")).setNarrowModule(0.5);
    // An inch is 25.4 mm, so 254 dots per inch makes 10 per millimetre and turns the 50 by 30 page
    // into 500 by 300 pixels.
    const QImage image = renderPage(r.run().pages.front(), 254);   // 10 dots to the millimetre
    ASSERT_EQ(image.size(), QSize(500, 300));
    // The middle of the box, which covers pixels 50 to 150 both ways; the point tested next lies
    // just outside it.
    EXPECT_EQ(image.pixelColor(100, 100), QColor(Qt::green));
    EXPECT_EQ(image.pixelColor(40, 40), QColor(Qt::white));
    // The left side starts at x = 20 mm, pixel 200, so 202 falls within its width.
    EXPECT_EQ(image.pixelColor(202, 100).lightness(), 0);   // the left side, 1 mm wide
    EXPECT_EQ(image.pixelColor(250, 52).lightness(), 0);    // the top side
    EXPECT_EQ(image.pixelColor(250, 100), QColor(Qt::white));
    // Within the last millimetre before the frame's right edge at pixel 300, where a right side
    // would have been.
    EXPECT_EQ(image.pixelColor(292, 100), QColor(Qt::white));   // the right side was not asked for
    // The bar covers pixels 320 to 325, and the point at 327 is already past it.
    EXPECT_EQ(image.pixelColor(322, 100).lightness(), 0);    // the first bar: 0.5 mm from x = 32 mm
    EXPECT_EQ(image.pixelColor(327, 100), QColor(Qt::white));  // then a wide space
}

class SpreadsheetOutput : public ReportTables {};

// Writes a two-page report and rebuilds the cells from the raw XML. Texts on the same line share a
// row, texts at the same position share a column, and the second page continues below the first.
TEST_F(SpreadsheetOutput, TextsShareRowsByLineAndColumnsByPosition) {
    createNumbers(6);   // five rows on page 1, one on page 2
    auto numbers = query(QStringLiteral("SELECT N FROM R_NUMERO ORDER BY N"));
    Report r;
    // The colon and the slash are not allowed in a sheet name, and the name checked below has lost
    // both.
    r.setTitle(QStringLiteral("Relação: Chapas/Ret"));
    // Height 40 less the header of 6 leaves 34, room for five rows of 6.
    r.setPage(PageSetup::custom(100, 40).setMargins(0, 0, 0, 0));
    auto& header = r.addPageHeader(6);
    header.add<Label>(QRectF(0, 0, 40, 5), QStringLiteral("Descrição"));
    header.add<Label>(QRectF(60, 0, 30, 5), QStringLiteral("Valor"));
    auto& detail = r.addDetail(numbers.get(), 6);
    auto& d = detail.add<Label>(QRectF(0, 0, 40, 5));
    auto& v = detail.add<Label>(QRectF(60, 0, 30, 5));
    v.setAlignment(Qt::AlignRight);
    // Fills the labels from the current row before the band prints. Row 2 gets an empty amount on
    // purpose, to see that no cell is made for it and that the later amounts keep their column.
    detail.beforePrint = [&](Band&, bool&) {
        const qint64 n = numbers->fieldByName(QStringLiteral("N")).asInteger();
        d.setText(QStringLiteral("Granito %1").arg(n));
        v.setText(n == 2 ? QString() : QStringLiteral("%1.000,00").arg(n));
    };
    const Document doc = r.run();
    ASSERT_EQ(doc.pageCount(), 2);

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("planilha.xlsx"));
    QString error;
    ASSERT_TRUE(writeXlsx(doc, file, &error)) << error.toStdString();
    // An xlsx file is a zip archive; the option -p writes the named entry to standard output
    // without unpacking anything.
    const QString sheet = run(QStringLiteral("unzip"), {QStringLiteral("-p"), file, QStringLiteral("xl/worksheets/sheet1.xml")});
    const QString strings = run(QStringLiteral("unzip"), {QStringLiteral("-p"), file, QStringLiteral("xl/sharedStrings.xml")});
    const QString book = run(QStringLiteral("unzip"), {QStringLiteral("-p"), file, QStringLiteral("xl/workbook.xml")});
    EXPECT_TRUE(book.contains(QStringLiteral("name=\"Relação ChapasRet\""))) << book.toStdString();

    // Shared strings in order of first use; cells point at them by index.
    QStringList table;
    // Collects the strings in file order, so a string's position in the list is the index the
    // cells use.
    const QRegularExpression si(QStringLiteral("<t[^>]*>([^<]*)</t>"));
    for (auto it = si.globalMatch(strings); it.hasNext();)
        table << it.next().captured(1);
    // Texts are shared strings; amounts are numbers the sheet can sum, with the decimals they showed.
    QMap<QString, QString> cells;
    // Captures the address, the remaining attributes and the value. A cell without a value does
    // not match and stays out of the map.
    const QRegularExpression cell(QStringLiteral("<c r=\"([A-Z]+\\d+)\"([^>]*)><v>([^<]*)</v></c>"));
    for (auto it = cell.globalMatch(sheet); it.hasNext();) {
        const auto m = it.next();
        // The attribute t="s" marks the value as an index into the shared strings. Other values
        // get a leading equals sign, so the number 1000 and a text "1000" cannot pass for each
        // other.
        cells[m.captured(1)] = m.captured(2).contains(QStringLiteral("t=\"s\"")) ? table.value(m.captured(3).toInt())
                                                                                 : QStringLiteral("=") + m.captured(3);
    }
    // B3 is missing because row 2 had no amount. Row 7 repeats the page header for page two, and
    // the sixth record follows in row 8.
    const QMap<QString, QString> expected{
        {"A1", "Descrição"}, {"B1", "Valor"},
        {"A2", "Granito 1"}, {"B2", "=1000"}, {"A3", "Granito 2"},
        {"A4", "Granito 3"}, {"B4", "=3000"}, {"A5", "Granito 4"}, {"B5", "=4000"},
        {"A6", "Granito 5"}, {"B6", "=5000"},
        {"A7", "Descrição"}, {"B7", "Valor"}, {"A8", "Granito 6"}, {"B8", "=6000"}};
    EXPECT_EQ(cells, expected);
    const QString styles = run(QStringLiteral("unzip"), {QStringLiteral("-p"), file, QStringLiteral("xl/styles.xml")});
    // The cell holds the bare 1000, so the two decimals that were printed have to come from a
    // number format.
    EXPECT_TRUE(styles.contains(QStringLiteral("formatCode=\"#,##0.00\""))) << styles.toStdString();
}

// Puts one printed text through the whole writer per case and looks at the type of the resulting
// cell. Texts that lose nothing as numbers become numbers; those where digits or signs would be
// lost stay as they are.
TEST(SpreadsheetNumbers, PrintedAmountsBecomeNumbersAndCodesStayTexts) {
    struct Case {
        const char* printed;
        bool number;
        double value;
    };
    // Points separate thousands and the comma the decimals. So 1.234.567,891 is a number, while
    // 1.23 is not, as its point is not followed by three digits. Leading zeros keep 007 a text,
    // but the single zero of 0,5 does not.
    const Case cases[] = {
        {"2.430,00", true, 2430},   {"-0,10", true, -0.1},      {"12", true, 12},
        {"1.234.567,891", true, 1234567.891}, {"0,5", true, 0.5},
        {"000000007", false, 0},    {"007", false, 0},          {"01/02/2024", false, 0},
        {"14:30", false, 0},        {"2  Chapas", false, 0},    {"R$ 10,00", false, 0},
        {"12345678000190", false, 0},   // a registry number keeps its digits as text
        {"1.23", false, 0},         {"-", false, 0},            {"10,00%", false, 0},
    };
    for (const Case& c : cases) {
        Report r;
        r.setTitle(QStringLiteral("Números"));
        r.setPage(PageSetup::custom(100, 40).setMargins(0, 0, 0, 0));
        // The only text in the report, so its cell is A1.
        r.addTitle(6).add<Label>(QRectF(0, 0, 40, 5), QString::fromUtf8(c.printed));
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("n.xlsx"));
        QString error;
        ASSERT_TRUE(writeXlsx(r.run(), file, &error)) << error.toStdString();
        const QString sheet = run(QStringLiteral("unzip"), {QStringLiteral("-p"), file, QStringLiteral("xl/worksheets/sheet1.xml")});
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("<c r=\"A1\"([^>]*)><v>([^<]*)</v>")).match(sheet);
        ASSERT_TRUE(m.hasMatch()) << c.printed;
        // A cell without the shared string mark counts as a number.
        EXPECT_EQ(!m.captured(1).contains(QStringLiteral("t=\"s\"")), c.number) << c.printed;
        // In a text cell the captured value is an index into the shared strings, so comparing it
        // with an amount would mean nothing.
        if (c.number) {
            EXPECT_DOUBLE_EQ(m.captured(2).toDouble(), c.value) << c.printed;
        }
    }
}

// Dates are converted only when the report asks for it, and then only if the whole text is a real
// date with day, month and a year of four digits.
TEST(SpreadsheetDates, AReportThatAsksForItWritesItsPrintedDatesAsDates) {
    // Day comes before month: 10/03/2024 is 10 March, ten days after 29 February, and the two
    // serials differ by ten. 31/02 does not exist, and a short year or an added time also leaves
    // the cell a text.
    const struct {
        const char* printed;
        bool datesAsked;
        const char* serial;   // the spreadsheet's day number; empty: a text cell
    } cases[] = {
        {"10/03/2024", true, "45361"}, {"29/02/2024", true, "45351"}, {"10/03/2024", false, ""},
        {"31/02/2024", true, ""},      {"10/03/24", true, ""},        {"10/03/2024 14:30", true, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.printed);
        Report r;
        r.setTitle(QStringLiteral("Datas"));
        // The first and third cases print the same text and differ in this setting alone.
        r.setSpreadsheetDates(c.datesAsked);
        r.setPage(PageSetup::custom(100, 40).setMargins(0, 0, 0, 0));
        r.addTitle(6).add<Label>(QRectF(0, 0, 60, 5), QString::fromLatin1(c.printed));
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("d.xlsx"));
        QString error;
        ASSERT_TRUE(writeXlsx(r.run(), file, &error)) << error.toStdString();
        const QString sheet = run(QStringLiteral("unzip"), {QStringLiteral("-p"), file, QStringLiteral("xl/worksheets/sheet1.xml")});
        const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("<c r=\"A1\"([^>]*)><v>([^<]*)</v>")).match(sheet);
        ASSERT_TRUE(m.hasMatch());
        EXPECT_EQ(!m.captured(1).contains(QStringLiteral("t=\"s\"")), *c.serial != 0);
        if (*c.serial) {
            EXPECT_EQ(m.captured(2), QString::fromLatin1(c.serial));
        }
    }
}

// Each title breaks a rule for sheet names, and the workbook must come out with a name that keeps
// to the rules.
TEST(SpreadsheetSheetName, TitlesASpreadsheetWouldRefuseStillGiveAValidSheet) {
    // Apostrophes may not stand at either end, and the blanks they enclosed go with them. If
    // nothing is left, a default name is used. "History" is reserved by Excel and gets a number.
    // The last title has 32 characters: cut to 31 it ends in an apostrophe, which must go as well
    // and leaves 30, so the ends have to be cleaned after the cut.
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("'Vendas'"), QStringLiteral("Vendas")},
        {QStringLiteral("' Vendas do mês '"), QStringLiteral("Vendas do mês")},
        {QStringLiteral("''"), QStringLiteral("Relatório")},
        {QStringLiteral("History"), QStringLiteral("History 1")},
        {QString(30, u'A') + QStringLiteral("'B"), QString(30, u'A')},   // cut at 31 characters onto an apostrophe
    };
    for (const auto& [title, expected] : cases) {
        SCOPED_TRACE(title.toStdString());
        Report r;
        r.setTitle(title);
        r.setPage(PageSetup::custom(100, 40).setMargins(0, 0, 0, 0));
        r.addTitle(6).add<Label>(QRectF(0, 0, 40, 5), QStringLiteral("Texto"));
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("planilha.xlsx"));
        QString error;
        ASSERT_TRUE(writeXlsx(r.run(), file, &error)) << error.toStdString();
        const QString book = run(QStringLiteral("unzip"), {QStringLiteral("-p"), file, QStringLiteral("xl/workbook.xml")});
        // Looks for the name together with its quotes, so extra characters at either end would
        // fail. The expected name is escaped because it stands in an XML attribute.
        EXPECT_TRUE(book.contains(QStringLiteral("name=\"%1\"").arg(expected.toHtmlEscaped()))) << book.toStdString();
    }
}
