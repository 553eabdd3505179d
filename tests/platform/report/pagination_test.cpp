// How bands fill pages: page header and footer flags, a memo running over pages, a label sheet of
// two labels per band fed by consecutive rows, labels in columns with bar codes, band copies.

#include "ReportTables.h"

#include "platform/report/Barcode.h"
#include "platform/report/Report.h"
#include "platform/report/TextItems.h"
#include "platform/report/Units.h"

using namespace report;
using reporttest::ReportTables;

namespace {

// A row of the flag table. The name goes into the test's name as it stands, so it must be unique
// and made of letters, digits or underscores. The page lists hold the numbers, counted from 1, of
// the pages expected to carry the header and the footer.
struct FlagCase {
    const char* name;
    bool headerOnFirst;
    bool footerOnLast;
    std::vector<int> headerPages;
    std::vector<int> footerPages;
};

class HeaderFooterFlags : public ::testing::TestWithParam<FlagCase> {};

} // namespace

// Prints the same twelve rows for each pair of flags, notes on which pages the header, the footer
// and the rows turn up, and compares the three lists with the case.
TEST_P(HeaderFooterFlags, DecideTheFirstAndLastPages) {
    const FlagCase& c = GetParam();
    Report r;   // A4, 10 mm margins: 277 mm of content
    auto& header = r.addPageHeader(10);
    header.addNamed<Label>(QStringLiteral("head"), QRectF(0, 0, 50, 5), QStringLiteral("cabeçalho"));
    header.setPrintOnFirstPage(c.headerOnFirst);
    auto& footer = r.addPageFooter(10);
    footer.addNamed<SystemData>(QStringLiteral("foot"), QRectF(0, 0, 50, 5), SystemData::Kind::PageNumber,
                                QStringLiteral("Página: "));
    footer.setPrintOnLastPage(c.footerOnLast);
    // Without a data set the band is printed once; setCopies below turns that into twelve rows.
    auto& detail = r.addDetail(nullptr, 50);
    detail.addNamed<Label>(QStringLiteral("row"), QRectF(0, 0, 50, 5), QStringLiteral("linha"));
    detail.setCopies(12);   // 5 rows of 50 mm fit between header and footer: pages of 5, 5 and 2

    const Document doc = r.run();
    // Fatal on purpose, since pages[0] and pages[1] are read further down.
    ASSERT_EQ(doc.pageCount(), 3);
    std::vector<int> headers, footers, rows;
    for (const Page& page : doc.pages) {
        if (page.find(QStringLiteral("head")))
            headers.push_back(page.number);
        // find gives null on a page without the item, which is how a suppressed footer shows.
        if (const Element* foot = page.find(QStringLiteral("foot"))) {
            footers.push_back(page.number);
            EXPECT_EQ(foot->text(), QStringLiteral("Página: %1").arg(page.number));
            // The footer stands on the bottom margin, at 277 mm, also on the last page, where two
            // rows leave empty space above it.
            EXPECT_DOUBLE_EQ(foot->rect.top(), 297 - 10 - 10);
        }
        rows.push_back(static_cast<int>(page.findAll(QStringLiteral("row")).size()));
    }
    EXPECT_EQ(headers, c.headerPages);
    EXPECT_EQ(footers, c.footerPages);
    // The flags cannot change these counts: even the full 277 mm of content hold five rows, as six
    // need 300 mm.
    EXPECT_EQ(rows, (std::vector<int>{5, 5, 2}));
    // Rows start below the header on pages that have one.
    EXPECT_DOUBLE_EQ(doc.pages[1].findAll(QStringLiteral("row")).front()->rect.top(), 20);
    // A first page without its header gives the 10 mm back to the rows, which then start right at
    // the top margin.
    EXPECT_DOUBLE_EQ(doc.pages[0].findAll(QStringLiteral("row")).front()->rect.top(), c.headerOnFirst ? 20 : 10);
}

// The four combinations of the two flags. The header flag may take away page 1 alone and the
// footer flag page 3 alone.
INSTANTIATE_TEST_SUITE_P(
    Report, HeaderFooterFlags,
    ::testing::Values(FlagCase{"both", true, true, {1, 2, 3}, {1, 2, 3}},
                      FlagCase{"noHeaderOnFirst", false, true, {2, 3}, {1, 2, 3}},
                      FlagCase{"noFooterOnLast", true, false, {1, 2, 3}, {1, 2}},
                      FlagCase{"neither", false, false, {2, 3}, {1, 2}}),
    [](const auto& info) { return std::string(info.param.name); });

// A memo of 30 lines is printed from a summary band declared 10 mm high, so it has to be split. On
// page 1 it starts at 40 mm and may reach 84 mm, which leaves 44 mm; each later page offers the 66
// mm from 18 to 84.
TEST(MemoOverPages, GoesOnBelowTheNextPageHeaderWithoutLosingALine) {
    Report r;
    r.setPage(PageSetup::custom(100, 100).setMargins(10, 10, 10, 10));
    auto& header = r.addPageHeader(8);
    header.add<SystemData>(QRectF(0, 0, 40, 5), SystemData::Kind::PageNumber, QStringLiteral("Pag.: "));
    r.addTitle(20).add<Label>(QRectF(0, 0, 60, 5), QStringLiteral("Normas"));
    QStringList lines;
    // Each number is padded to two digits, as in "Cláusula 01", so every line is different and a
    // lost or repeated one can be told from its neighbours.
    for (int i = 1; i <= 30; ++i)
        lines << QStringLiteral("Cláusula %1 do pedido").arg(i, 2, 10, QLatin1Char('0'));
    auto& summary = r.addSummary(10);
    auto& memo = summary.addNamed<Memo>(QStringLiteral("memo"), QRectF(0, 2, 80, 6), lines.join(QLatin1Char('\n')));
    // The stamp lies in the 2 mm above the memo. It is a single line in the band that gets split,
    // and serves to show which part such an item goes with.
    summary.addNamed<Label>(QStringLiteral("stamp"), QRectF(60, 0, 20, 2), QStringLiteral("x"));
    memo.setFont(font(QStringLiteral("Arial"), 10));
    auto& footer = r.addPageFooter(6);
    footer.add<Label>(QRectF(0, 0, 40, 5), QStringLiteral("rodapé"));

    const Document doc = r.run();
    ASSERT_GE(doc.pageCount(), 3);
    QStringList printed;
    // The lowest point the memo may reach, 84 mm: the paper's height less the bottom margin and
    // the page footer.
    const double bottom = 100 - 10 - 6;
    for (const Page& page : doc.pages) {
        const auto parts = page.findAll(QStringLiteral("memo"));
        if (page.number == 1) {
            ASSERT_EQ(parts.size(), 1u);
            // Top margin, page header, title and the memo's own offset in its band: 40 mm.
            EXPECT_DOUBLE_EQ(parts.front()->rect.top(), 10 + 8 + 20 + 2);
        } else {
            ASSERT_EQ(parts.size(), 1u) << "page " << page.number;
            // The title and the memo's 2 mm offset are not repeated, so a continued part starts at
            // 18 mm, directly under the header.
            EXPECT_DOUBLE_EQ(parts.front()->rect.top(), 10 + 8) << "page " << page.number;
            EXPECT_TRUE(page.containsText(QStringLiteral("Pag.: %1").arg(page.number)));
        }
        for (const TextLine& line : parts.front()->lines)
            EXPECT_LE(line.origin.y(), bottom);
        // The tolerance takes up the rounding of many added line heights.
        EXPECT_LE(parts.front()->rect.bottom(), bottom + 0.001);
        EXPECT_TRUE(page.containsText(QStringLiteral("rodapé")));
        // The parts are gathered line by line in page order, so the comparison after the loop
        // fails on a line that is lost, repeated or out of place at a page break.
        printed << parts.front()->text().split(QLatin1Char('\n'));
    }
    EXPECT_EQ(printed, lines);
    // What cannot split stays on the first part only.
    EXPECT_EQ(doc.pages[0].findAll(QStringLiteral("stamp")).size(), 1u);
    EXPECT_EQ(doc.pages[1].findAll(QStringLiteral("stamp")).size(), 0u);
}

class LabelSheet : public ReportTables {};

// Each band uses up two rows, so 23 rows make twelve bands: ten on the first page and two on the
// second, the last one with its right half blank.
TEST_F(LabelSheet, TwoLabelsPerBandFromConsecutiveRowsTenBandsToALetterPage) {
    createAddressees(23);
    // The band keeps a plain pointer to this query, which therefore has to live until the run is
    // over. The order by code is what makes the names expected below predictable.
    auto rows = query(QStringLiteral("SELECT * FROM R_ETIQUETA ORDER BY CODIGO"));
    Report r;
    // Under the 12 mm top margin 267.4 mm of the letter page are left. Ten bands take 256.6 mm,
    // and an eleventh would bring that to 282.26 mm.
    r.setPage(PageSetup::letter().setMargins(1.0, 12.0, 10.0, 0));
    auto& band = r.addDetail(rows.get(), 25.66);
    band.setWidth(204.79);
    // The overlong street text must not make the band grow: a single taller band would push the
    // labels after it off the positions of the sheet.
    band.setFixedHeight(true);
    const QFont arial8 = font(QStringLiteral("Arial"), 8);
    struct Side {
        Label* name;
        Label* street;
        Label* city;
    };
    // Adds the three lines of one label at fixed distances below its top and names them by prefix
    // and number, as in "L1" to "L3"; the checks look them up by these names.
    auto side = [&](const QString& prefix, double left, double top, double width) {
        Side s{&band.addNamed<Label>(prefix + QStringLiteral("1"), QRectF(left, top, width, 4)),
               &band.addNamed<Label>(prefix + QStringLiteral("2"), QRectF(left, top + 5.55, width, 4)),
               &band.addNamed<Label>(prefix + QStringLiteral("3"), QRectF(left, top + 10.58, width, 4))};
        for (Label* l : {s.name, s.street, s.city})
            l->setFont(arial8);
        return s;
    };
    const Side left = side(QStringLiteral("L"), 5.82, 4.50, 71.17);
    const Side right = side(QStringLiteral("R"), 113.77, 4.76, 78.05);
    // Reads whatever row the query stands on at the time of the call, so it has to be called again
    // after each move. With blank set the fields are not read at all.
    auto fill = [&](const Side& s, bool blank) {
        s.name->setText(blank ? QString() : rows->fieldByName(QStringLiteral("NOME")).asString());
        s.street->setText(blank ? QString() : rows->fieldByName(QStringLiteral("ENDER")).asString() + QStringLiteral(" - Centro com um nome comprido demais para a etiqueta"));
        s.city->setText(blank ? QString() : rows->fieldByName(QStringLiteral("CIDADE")).asString());
    };
    // Runs before each band and moves the query one row further itself; the report's own step to
    // the next row comes on top, which makes two rows a band. The left texts must be copied before
    // next(), or both labels would show the same row.
    band.beforePrint = [&](Band&, bool&) {
        fill(left, false);
        rows->next();   // the right label takes the following row
        // In the twelfth band the left label takes row 23 and next() runs off the end, so the
        // right label is emptied instead of being filled from a row that is not there.
        fill(right, rows->eof());
    };

    const Document doc = r.run();
    ASSERT_EQ(doc.pageCount(), 2);
    EXPECT_EQ(doc.pages[0].findAll(QStringLiteral("L1")).size(), 10u);
    EXPECT_EQ(doc.pages[1].findAll(QStringLiteral("L1")).size(), 2u);
    const Page& first = doc.pages[0];
    EXPECT_EQ(first.findAll(QStringLiteral("L1"))[0]->text(), QStringLiteral("Nome 01"));
    EXPECT_EQ(first.findAll(QStringLiteral("R1"))[0]->text(), QStringLiteral("Nome 02"));
    EXPECT_EQ(first.findAll(QStringLiteral("L1"))[1]->text(), QStringLiteral("Nome 03"));
    // The second band of page 2 is the twelfth, whose left label has row 2 × 11 + 1 = 23.
    EXPECT_EQ(doc.pages[1].findAll(QStringLiteral("L1"))[1]->text(), QStringLiteral("Nome 23"));
    // A label with no text leaves no element on the page, so the one found here belongs to the
    // eleventh band, with row 22.
    EXPECT_EQ(doc.pages[1].findAll(QStringLiteral("R1")).size(), 1u);   // the last right label is blank

    // Positions in mm from the paper's corner.
    const Element* l = first.findAll(QStringLiteral("L1"))[1];
    EXPECT_NEAR(l->rect.left(), 1.0 + 5.82, 1e-9);
    EXPECT_NEAR(l->rect.top(), 12.0 + 25.66 + 4.50, 1e-9);
    const Element* rl = first.findAll(QStringLiteral("R3"))[0];
    EXPECT_NEAR(rl->rect.left(), 1.0 + 113.77, 1e-9);
    // The right label starts at 4.76 mm in the band, not at 4.50 like the left one.
    EXPECT_NEAR(rl->rect.top(), 12.0 + 4.76 + 10.58, 1e-9);
    // A long line is printed whole in its own place on the label, smaller; the labels keep their
    // places on the sheet (above).
    const Element* street = first.findAll(QStringLiteral("L2"))[0];
    EXPECT_FALSE(street->clip);
    EXPECT_LT(street->font.pointSizeF(), 8);
    // QRectF compares with a tolerance of its own, so the sums need not agree to the last bit.
    EXPECT_EQ(street->rect, QRectF(1.0 + 5.82, 12.0 + 4.50 + 5.55, 71.17, 4));
    EXPECT_FALSE(first.findAll(QStringLiteral("L1"))[0]->clip);
}

// Five labels go across the two columns first and then down, four to a page, and the fifth opens
// page 2.
TEST_F(LabelSheet, LabelsFlowThroughColumnsWithTheirBarCodes) {
    createAddressees(5);
    auto rows = query(QStringLiteral("SELECT * FROM R_ETIQUETA ORDER BY CODIGO"));
    Report r;
    r.setPage(PageSetup::custom(103, 60).setMargins(1, 1, 1, 1));   // two rows of two labels a page
    auto& band = r.addDetail(rows.get(), 29);
    // 101 mm lie between the side margins; less the gap of 1 mm that makes 100 for two columns.
    band.setColumns(2, 1.0);                                         // 50 mm each
    band.addNamed<DbText>(QStringLiteral("nome"), QRectF(2, 1, 46, 4), rows.get(), QStringLiteral("NOME"));
    auto& code = band.addNamed<Barcode>(QStringLiteral("codigo"), QRectF(2, 8, 46, 12));
    code.setRatio(3.0);
    code.setNarrowModule(0.25);
    // The bar code has no field of its own, so the hook gives it the current row's code, padded to
    // nine digits: 2 becomes "000000002".
    band.beforePrint = [&](Band&, bool&) {
        code.setText(QStringLiteral("%1").arg(rows->fieldByName(QStringLiteral("CODIGO")).asInteger(), 9, 10, QLatin1Char('0')));
    };

    const Document doc = r.run();
    ASSERT_EQ(doc.pageCount(), 2);
    const auto names = doc.pages[0].findAll(QStringLiteral("nome"));
    ASSERT_EQ(names.size(), 4u);
    // Left is 1 + 2 in the first column and 1 + 50 + 1 + 2 in the second; top is 1 + 1, and 29 mm
    // more in the second row.
    const std::vector<QPointF> expected{{3, 2}, {54, 2}, {3, 31}, {54, 31}};
    for (size_t i = 0; i < names.size(); ++i) {
        EXPECT_NEAR(names[i]->rect.left(), expected[i].x(), 1e-9) << i;
        EXPECT_NEAR(names[i]->rect.top(), expected[i].y(), 1e-9) << i;
    }
    EXPECT_EQ(names[1]->text(), QStringLiteral("Nome 02"));
    EXPECT_EQ(doc.pages[1].find(QStringLiteral("nome"))->text(), QStringLiteral("Nome 05"));

    // "000000002" and the start and stop characters: 11 characters of 5 bars.
    const auto codes = doc.pages[0].findAll(QStringLiteral("codigo"));
    ASSERT_EQ(codes.size(), 4u);
    EXPECT_EQ(codes[1]->bars.size(), 55u);
    // The first bar stands on the item's left edge, at 54 mm, with no blank space put before it.
    EXPECT_NEAR(codes[1]->bars.front().left(), 1 + 50 + 1 + 2, 1e-9);   // the second column
    EXPECT_NEAR(codes[1]->bars.front().top(), 1 + 8, 1e-9);
    EXPECT_NEAR(codes[1]->bars.front().height(), 12, 1e-9);
}

TEST(BandCopies, ABandPrintsAsManyTimesAsAskedWithOneRunOfItsHook) {
    Report r;
    // 25 mm of paper without margins take one band of 23 mm, so each copy gets a page of its own.
    r.setPage(PageSetup::custom(103, 25).setMargins(0, 0, 0, 0));
    auto& band = r.addDetail(nullptr, 23);
    band.addNamed<Label>(QStringLiteral("col1"), QRectF(1, 1, 49, 5));
    band.addNamed<Label>(QStringLiteral("col2"), QRectF(52, 1, 49, 5));
    int hooks = 0;
    // The labels are created empty and get their text here. As the hook runs once for the three
    // copies, texts found on every page show that the copies reuse what it set.
    band.beforePrint = [&](Band& b, bool&) {
        ++hooks;
        b.itemAs<Label>(QStringLiteral("col1"))->setText(QStringLiteral("texto"));
        b.itemAs<Label>(QStringLiteral("col2"))->setText(QStringLiteral("texto"));
    };
    band.setCopies(3);
    const Document doc = r.run();
    EXPECT_EQ(hooks, 1);
    ASSERT_EQ(doc.pageCount(), 3);   // one band to a label page
    for (const Page& page : doc.pages) {
        EXPECT_EQ(page.find(QStringLiteral("col1"))->text(), QStringLiteral("texto"));
        EXPECT_EQ(page.find(QStringLiteral("col2"))->text(), QStringLiteral("texto"));
        EXPECT_DOUBLE_EQ(page.find(QStringLiteral("col1"))->rect.top(), 1);
    }
}

class ColumnBands : public ReportTables {};

// Prints the numbers 1 to 11 twice, with and without a heading on each page. Both passes share one
// query, so the second also depends on the run starting again at the first row.
TEST_F(ColumnBands, HeadingsRepeatFootersCloseEachPageAndSurfaceItemsStayOnThePaper) {
    createNumbers(11);
    auto numbers = query(QStringLiteral("SELECT N FROM R_NUMERO ORDER BY N"));
    for (const bool repeat : {true, false}) {
        Report r;
        r.setPage(PageSetup::custom(100, 100).setMargins(10, 10, 10, 10));
        // Surface items are placed from the paper's corner, not from the margins: 95 mm is inside
        // the bottom margin, which starts at 90.
        r.surface().addNamed<Label>(QStringLiteral("mark"), QRectF(2, 95, 30, 4), QStringLiteral("via do cliente"));
        auto& heading = r.addColumnHeader(8);
        heading.addNamed<Label>(QStringLiteral("heading"), QRectF(0, 0, 30, 5), QStringLiteral("Valor"));
        heading.setRepeatOnEveryPage(repeat);
        double running = 0;
        // The sum is set back at the start of the run, not at each page, so the column footers
        // show running totals.
        r.beforePrint = [&](Report&) { running = 0; };
        auto& detail = r.addDetail(numbers.get(), 10);
        detail.addNamed<DbText>(QStringLiteral("n"), QRectF(0, 0, 30, 5), numbers.get(), QStringLiteral("N"));
        // A row is added once it has been printed. The footer of page 1 thus shows 1 + 2 + 3 + 4 +
        // 5 = 15, without the 6 that opens page 2.
        detail.afterPrint = [&](Band&) { running += numbers->fieldByName(QStringLiteral("N")).asFloat(); };
        auto& sums = r.addColumnFooter(8);
        // The text is worked out when the footer is printed, so it shows the sum as it stands at
        // that moment.
        sums.addNamed<Expression>(QStringLiteral("sum"), QRectF(0, 0, 40, 5), [&] { return QStringLiteral("Soma %1").arg(running); });
        r.addPageFooter(5).addNamed<SystemData>(QStringLiteral("page"), QRectF(0, 0, 30, 5), SystemData::Kind::PageNumber);

        // The rows fall as 5, 5 and 1 when the heading repeats, and as 5 and 6 when it does not.
        const Document doc = r.run();
        // 80 mm of content less 8 + 5 of footers: 67 mm; 5 rows under the heading, 6 without.
        ASSERT_EQ(doc.pageCount(), repeat ? 3 : 2) << repeat;
        std::vector<QString> sumsPrinted;
        for (const Page& page : doc.pages) {
            const Element* mark = page.find(QStringLiteral("mark"));
            ASSERT_NE(mark, nullptr);
            EXPECT_EQ(mark->rect.topLeft(), QPointF(2, 95));
            EXPECT_EQ(page.find(QStringLiteral("heading")) != nullptr, page.number == 1 || repeat) << page.number;
            const auto rows = page.findAll(QStringLiteral("n"));
            const Element* sum = page.find(QStringLiteral("sum"));
            ASSERT_NE(sum, nullptr);
            // The text is 5 mm high in a band of 10, so the band ends 5 mm below it.
            EXPECT_DOUBLE_EQ(sum->rect.top(), rows.back()->rect.bottom() + 5);   // right below the last row
            sumsPrinted.push_back(sum->text());
            // Unlike the column footer, the page footer does not follow the rows: it stays at 100
            // - 10 - 5.
            EXPECT_DOUBLE_EQ(page.find(QStringLiteral("page"))->rect.top(), 85);
        }
        // Running totals kept by the hooks carry over the pages.
        if (repeat)
            EXPECT_EQ(sumsPrinted, (std::vector<QString>{"Soma 15", "Soma 55", "Soma 66"}));
        else
            EXPECT_EQ(sumsPrinted, (std::vector<QString>{"Soma 15", "Soma 66"}));
    }
}
