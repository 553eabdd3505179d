// Which bands print, in what order, with what values: master-detail with groups and totals,
// groups on keys of several fields, sub-details, child bands, hooks that skip and resize bands.

#include "ReportTables.h"

#include "platform/report/Report.h"
#include "platform/report/ShapeItems.h"
#include "platform/report/TextItems.h"
#include "platform/report/Units.h"
#include "platform/text/Format.h"

#include <QRegularExpression>

using namespace report;
using reporttest::ReportTables;

namespace {

// Walks pages and elements in their stored order, so comparing the result with a list checks print
// order and not just presence. The band pattern is matched unanchored: a plain word also accepts
// longer band names that contain it, while the default accepts any name, an empty one included.
QStringList textsOf(const Document& doc, const QRegularExpression& bands = QRegularExpression(QStringLiteral(".*"))) {
    QStringList out;
    for (const Page& page : doc.pages)
        for (const Element& e : page.elements)
            if (e.kind == ElementKind::Text && bands.match(e.band).hasMatch())
                out << e.text();
    return out;
}

// Throws when the name is missing, so the test fails with a readable message instead of
// dereferencing null. The reference points into the page passed in, which has to outlive its use,
// and nothing here checks that the name occurs just once.
const Element& only(const Page& page, const QString& name) {
    const Element* e = page.find(name);
    if (!e)
        throw std::runtime_error(("no element " + name).toStdString());
    return *e;
}

} // namespace

// Adds nothing to its base; it gives these tests a suite name of their own. The database helpers
// they call, such as createOrders and query, come from ReportTables.
class MasterDetail : public ReportTables {};

// Builds a full master-detail report and runs the same object twice. The hooks keep the totals in
// local variables captured by reference, so those variables must stay alive for both runs, and the
// result depends on when each hook fires relative to the printing of its band.
TEST_F(MasterDetail, GroupsItemsAndTotalsComeOutInOrderEveryRun) {
    createOrders();
    // Sorting by CLIENTE first keeps a client's orders adjacent. A group breaks when its key
    // changes from one row to the next, so scattered rows would give one client several headers
    // and partial totals.
    auto orders = query(QStringLiteral("SELECT * FROM R_PEDIDO ORDER BY CLIENTE, CODIGO"));
    // The parameter carries the name of the master's field: with the master source set below, the
    // items read are those of the order being printed.
    auto items = query(QStringLiteral("SELECT * FROM R_ITEM WHERE N_PEDIDO = :CODIGO ORDER BY CODIGO"));
    items->setMasterSource(orders.get());
    orders->open();

    Report r;
    r.setTitle(QStringLiteral("Pedidos"));
    double groupTotal = 0, grandTotal = 0;
    int starts = 0;
    // Fires once at the start of a run, which the count in starts confirms. Without the reset the
    // second run would add to the first and end with 271,20 instead of 135,60.
    r.beforePrint = [&](Report&) {
        groupTotal = grandTotal = 0;
        ++starts;
    };

    auto& header = r.addPageHeader(10);
    header.setName(QStringLiteral("header"));
    header.add<Label>(QRectF(0, 0, 100, 5), QStringLiteral("Relatório de Pedidos"));
    header.add<SystemData>(QRectF(150, 0, 40, 5), SystemData::Kind::PageNumber, QStringLiteral("Pag.: "));
    auto& title = r.addTitle(8);
    title.setName(QStringLiteral("title"));
    title.add<Label>(QRectF(0, 0, 100, 5), QStringLiteral("Pedidos por cliente"));
    auto& columns = r.addColumnHeader(6);
    columns.setName(QStringLiteral("columns"));
    columns.add<Label>(QRectF(0, 0, 20, 5), QStringLiteral("Pedido"));
    columns.add<Label>(QRectF(20, 0, 60, 5), QStringLiteral("Descrição"));
    columns.add<Label>(QRectF(100, 0, 30, 5), QStringLiteral("Valor"));

    auto& detail = r.addDetail(orders.get(), 5);
    detail.setName(QStringLiteral("detail"));
    detail.addNamed<DbText>(QStringLiteral("pedido"), QRectF(0, 0, 20, 5), orders.get(), QStringLiteral("CODIGO"));
    // The header is added after the detail yet prints before it: a band's kind and its link to the
    // detail decide the place, not the order of the calls.
    auto& group = r.addGroupHeader(detail, QStringLiteral("CLIENTE"), 7);
    group.setName(QStringLiteral("group"));
    group.add<DbText>(QRectF(0, 0, 80, 6), orders.get(), QStringLiteral("CLIENTE"));
    auto& footer = r.addGroupFooter(group, 6);
    footer.setName(QStringLiteral("groupFooter"));
    // Evaluated when the footer prints, by which time the item hook has added up the whole group.
    // Capturing by reference is what lets it see the sum and not the zero of the moment it was
    // built.
    footer.add<Expression>(QRectF(0, 0, 100, 5), [&] { return QStringLiteral("Total do cliente: ") + text::formatFloat(QStringLiteral("#,##0.00"), groupTotal); });
    // Clearing must wait until the footer has printed; done before, it would show 0,00 for every
    // client. Clearing here also starts the next client at zero, and leaves grandTotal alone.
    footer.afterPrint = [&](Band&) { groupTotal = 0; };

    // Items hang under the detail, so they print after their own order and before the next one.
    auto& sub = r.addSubDetail(detail, items.get(), 4.5);
    sub.setName(QStringLiteral("items"));
    sub.add<DbText>(QRectF(20, 0, 60, 4), items.get(), QStringLiteral("DESCRICAO"));
    // The mask is written with a comma for thousands and a point for decimals, but the output
    // expected below uses the decimal comma, as in 10,10.
    auto& value = sub.add<DbText>(QRectF(100, 0, 30, 4), items.get(), QStringLiteral("VALOR"), QStringLiteral("#,##0.00"));
    value.setAlignment(Qt::AlignRight);
    // Runs for every item row with the dataset standing on it, and reads the field's value, not
    // the formatted text. For Ana it adds 10.10, 20.20 and 5.00, which gives the 35,30 of her
    // footer.
    sub.beforePrint = [&](Band&, bool&) {
        const double v = items->fieldByName(QStringLiteral("VALOR")).asFloat();
        groupTotal += v;
        grandTotal += v;
    };
    auto& summary = r.addSummary(8);
    summary.setName(QStringLiteral("summary"));
    // Prints after the last group footer. The sum is 35,30 + 100,30 + 0,00 = 135,60; it survives
    // the footers because they clear the other variable.
    summary.add<Expression>(QRectF(0, 2, 100, 5), [&] { return QStringLiteral("Total geral: ") + text::formatFloat(QStringLiteral("#,##0.00"), grandTotal); });

    // One flat list in print order: page header, title, column header, then the groups. Orders 1
    // and 2 share the client Ana and so one header and one footer. Order 4 has no items, so its
    // line is followed directly by a footer with 0,00.
    const QStringList expected{
        QStringLiteral("Relatório de Pedidos"), QStringLiteral("Pag.: 1"), QStringLiteral("Pedidos por cliente"),
        QStringLiteral("Pedido"), QStringLiteral("Descrição"), QStringLiteral("Valor"),
        QStringLiteral("Ana"), QStringLiteral("1"), QStringLiteral("Item 1a"), QStringLiteral("10,10"),
        QStringLiteral("Item 1b"), QStringLiteral("20,20"), QStringLiteral("2"), QStringLiteral("Item 2a"),
        QStringLiteral("5,00"), QStringLiteral("Total do cliente: 35,30"),
        QStringLiteral("Bruno"), QStringLiteral("3"), QStringLiteral("Item 3a"), QStringLiteral("100,00"),
        QStringLiteral("Item 3b"), QStringLiteral("0,10"), QStringLiteral("Item 3c"), QStringLiteral("0,20"),
        QStringLiteral("Total do cliente: 100,30"),
        QStringLiteral("Carla"), QStringLiteral("4"), QStringLiteral("Total do cliente: 0,00"),
        QStringLiteral("Total geral: 135,60")};

    const Document first = r.run();
    // Asserted rather than expected because the position checks further down read the front page.
    ASSERT_EQ(first.pageCount(), 1);
    EXPECT_EQ(textsOf(first), expected);
    // A second run, as printing from the preview does, starts the totals again.
    const Document second = r.run();
    EXPECT_EQ(textsOf(second), expected);
    EXPECT_EQ(starts, 2);

    // Bands follow one another from the top margin down.
    const Page& page = first.pages.front();
    // The top margin of 10 plus the page header of 10.
    EXPECT_DOUBLE_EQ(page.findText(QStringLiteral("Pedidos por cliente"))->rect.top(), 20.0);
    // Margin 10, page header 10, title 8 and column header 6 put the first group header at 34.
    EXPECT_DOUBLE_EQ(page.findText(QStringLiteral("Ana"))->rect.top(), 10 + 10 + 8 + 6);
    // The group header is 7 high, so the first order line starts at 41. The lookup goes by the
    // item's name, as the text "1" would be a weak key.
    EXPECT_DOUBLE_EQ(only(page, QStringLiteral("pedido")).rect.top(), 34 + 7);
    EXPECT_DOUBLE_EQ(page.findText(QStringLiteral("Item 1a"))->rect.top(), 41 + 5);
    // The first item band starts at 46 and takes its own 4.5, not the 5 of the detail, so the
    // second starts at 50.5.
    EXPECT_DOUBLE_EQ(page.findText(QStringLiteral("Item 1b"))->rect.top(), 46 + 4.5);
    // Right-aligned values end at the right edge of their item.
    const Element* amount = page.findText(QStringLiteral("100,00"));
    // The item starts at 100 and is 30 wide, which ends it at 130 within the band; the left margin
    // adds 10. The small tolerance absorbs rounding in the placed text.
    EXPECT_NEAR(amount->rect.right(), 10 + 130, 0.01);
}

struct GroupCase {
    // Becomes the suffix of the test's name through the lambda at the end of the instantiation, so
    // it must be unique in the suite and made of letters and digits.
    const char* name;
    // An entry may itself join several fields with semicolons, which makes one group on their
    // combination; two entries make two nested groups instead.
    QStringList keys;   // one group per entry, outermost first
    QStringList expected;
};

class GroupKeys : public ReportTables, public ::testing::WithParamInterface<GroupCase> {};

// Prints the same four rows under different keys. The group bands are built in a loop, and their
// texts carry the nesting level, so the list shows both which group broke and in what order.
TEST_P(GroupKeys, HeadersAndFootersFollowTheKeys) {
    t.exec(QStringLiteral("CREATE TABLE R_LANC (ID INTEGER, CCU VARCHAR(10), HIST VARCHAR(10))"));
    // One block statement carries all four inserts. The rows are chosen so that HIST changes alone
    // between 2 and 3, and CCU changes alone between 3 and 4.
    t.exec(QStringLiteral("EXECUTE BLOCK AS BEGIN "
                          "INSERT INTO R_LANC VALUES (1, 'X', '1'); INSERT INTO R_LANC VALUES (2, 'X', '1'); "
                          "INSERT INTO R_LANC VALUES (3, 'X', '2'); INSERT INTO R_LANC VALUES (4, 'Y', '2'); END"));
    auto rows = query(QStringLiteral("SELECT * FROM R_LANC ORDER BY ID"));

    Report r;
    auto& detail = r.addDetail(rows.get(), 5);
    detail.add<DbText>(QRectF(0, 0, 20, 5), rows.get(), QStringLiteral("ID"));
    int level = 0;
    // Each pass adds a group inside the ones before it, so the list's first key becomes level 0,
    // the outermost.
    for (const QString& key : GetParam().keys) {
        auto& header = r.addGroupHeader(detail, key, 5);
        // The key and level are captured by value because the loop moves on before the report
        // runs; by reference, the headers would read the loop's later state. The dataset is
        // captured by reference and outlives the run.
        header.add<Expression>(QRectF(0, 0, 50, 5), [&rows, key, level] {
            QStringList values;
            // A joined key is split into its fields: "CCU;HIST" on row 1 yields X and 1, printed
            // as "H0 X/1".
            for (const QString& f : key.split(QLatin1Char(';')))
                values << rows->fieldByName(f).asString();
            return QStringLiteral("H%1 %2").arg(level).arg(values.join(QLatin1Char('/')));
        });
        auto& footer = r.addGroupFooter(header, 5);
        // Prints the ID the dataset shows while the footer is evaluated. The expected "F0 after 3"
        // means it must still show the last row of the closing group, although the break is caused
        // by row 4.
        footer.add<Expression>(QRectF(0, 0, 50, 5), [&rows, level] {
            return QStringLiteral("F%1 after %2").arg(level).arg(rows->fieldByName(QStringLiteral("ID")).asString());
        });
        ++level;
    }
    EXPECT_EQ(textsOf(r.run()), GetParam().expected);
}

// Headers open from the outermost in, footers close from the innermost out. In the nested case,
// row 4 has the same HIST as row 3 but a new CCU: the inner group closes and opens again all the
// same, because a break of the outer group ends the inner one. In the joined key a change of
// either field is a break.
INSTANTIATE_TEST_SUITE_P(
    Report, GroupKeys,
    ::testing::Values(
        GroupCase{"oneFieldKey", {QStringLiteral("CCU")},
                  {"H0 X", "1", "2", "3", "F0 after 3", "H0 Y", "4", "F0 after 4"}},
        GroupCase{"keyOfTwoFields", {QStringLiteral("CCU;HIST")},
                  {"H0 X/1", "1", "2", "F0 after 2", "H0 X/2", "3", "F0 after 3", "H0 Y/2", "4", "F0 after 4"}},
        GroupCase{"nestedGroups", {QStringLiteral("CCU"), QStringLiteral("HIST")},
                  {"H0 X", "H1 1", "1", "2", "F1 after 2", "H1 2", "3", "F1 after 3", "F0 after 3",
                   "H0 Y", "H1 2", "4", "F1 after 4", "F0 after 4"}}),
    [](const auto& info) { return std::string(info.param.name); });

// A single hook changes the band and two of its items row by row. Settings made there stay on the
// objects, so the hook sets every property for both kinds of row; otherwise a big item's look
// would carry over to the next.
TEST_F(MasterDetail, HooksSkipBandsChangeTheirHeightAndRestyleItems) {
    createOrders();
    auto items = query(QStringLiteral("SELECT * FROM R_ITEM ORDER BY CODIGO"));
    Report r;
    auto& detail = r.addDetail(items.get(), 5);
    auto& description = detail.addNamed<DbText>(QStringLiteral("desc"), QRectF(0, 0, 60, 5), items.get(), QStringLiteral("DESCRICAO"));
    // A line without height, on the lower edge of the normal 5 mm band.
    auto& rule = detail.addNamed<Line>(QStringLiteral("rule"), QRectF(0, 5, 100, 0));
    // A copy taken before any hook runs. Each row starts from it, so the bold of one row cannot
    // build on another.
    const QFont plain = description.font();
    detail.beforePrint = [&](Band& band, bool& print) {
        const double v = items->fieldByName(QStringLiteral("VALOR")).asFloat();
        // Items 3b (0,10) and 3c (0,20) fall below the limit, and the four expected texts are the
        // rest.
        print = v >= 1.0;                       // cents-only items are left out
        const bool big = v >= 100.0;
        band.setHeight(big ? 10 : 5);           // a big item gets a double line
        QFont f = plain;
        f.setBold(big);
        description.setFont(f);
        description.setColor(big ? QColor(Qt::red) : QColor(Qt::black));
        description.setLeft(big ? 10 : 0);
        rule.setVisible(!big);
    };
    const Document doc = r.run();
    const Page& page = doc.pages.front();
    EXPECT_EQ(textsOf(doc), (QStringList{"Item 1a", "Item 1b", "Item 2a", "Item 3a"}));
    const auto rows = page.findAll(QStringLiteral("desc"));
    // The checks below index the vector up to 3, so a wrong count has to stop the test here.
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_DOUBLE_EQ(rows[0]->rect.top(), 10);
    EXPECT_DOUBLE_EQ(rows[1]->rect.top(), 15);
    EXPECT_DOUBLE_EQ(rows[2]->rect.top(), 20);
    // Row four still starts one normal step below row three: its doubled height pushes down what
    // follows it, not itself.
    EXPECT_DOUBLE_EQ(rows[3]->rect.top(), 25);
    EXPECT_TRUE(rows[3]->font.bold());
    EXPECT_EQ(rows[3]->color, QColor(Qt::red));
    // The left of 10 set by the hook counts from the band, and the page margin adds another 10.
    // Row three, with left 0, sits at 10.
    EXPECT_DOUBLE_EQ(rows[3]->rect.left(), 20);
    EXPECT_FALSE(rows[2]->font.bold());
    EXPECT_DOUBLE_EQ(rows[2]->rect.left(), 10);
    // Four rows print, and the big one hides its rule.
    EXPECT_EQ(page.findAll(QStringLiteral("rule")).size(), 3u);
    // The hook is the band's last word: a following band starts below the doubled height.
    auto& summary = r.addSummary(5);
    summary.addNamed<Label>(QStringLiteral("end"), QRectF(0, 0, 20, 5), QStringLiteral("fim"));
    // Margin 10, three rows of 5 and one of 10 make 35; the two skipped rows take no space. The
    // temporary document lives until the whole expression ends, which covers the reference that
    // only returns.
    EXPECT_DOUBLE_EQ(only(r.run().pages.front(), QStringLiteral("end")).rect.top(), 35);
}

// Three sub-details under one detail cover the three cases: an empty dataset with printing forced,
// no dataset, and an empty dataset left to the default. Order 3 has one item above 50 and order 4
// has none.
TEST_F(MasterDetail, SubDetailsPrintOncePerMasterWithoutRowsOrWithoutDataset) {
    createOrders();
    auto orders = query(QStringLiteral("SELECT * FROM R_PEDIDO WHERE CODIGO IN (3, 4) ORDER BY CODIGO"));
    auto items = query(QStringLiteral("SELECT * FROM R_ITEM WHERE N_PEDIDO = :CODIGO AND VALOR > 50"));
    items->setMasterSource(orders.get());
    Report r;
    auto& detail = r.addDetail(orders.get(), 5);
    detail.add<DbText>(QRectF(0, 0, 20, 5), orders.get(), QStringLiteral("CODIGO"));
    auto& lines = r.addSubDetail(detail, items.get(), 5);
    // Makes the band print once when the order has no matching item. Its label appears, its field
    // does not.
    lines.setPrintIfEmpty(true);
    lines.add<Label>(QRectF(0, 0, 20, 5), QStringLiteral("item:"));
    lines.addNamed<DbText>(QStringLiteral("itemDesc"), QRectF(20, 0, 40, 5), items.get(), QStringLiteral("DESCRICAO"));
    int subtotals = 0;
    auto& subtotal = r.addSubDetail(detail, nullptr, 5);
    // Counts its own evaluations, so "subtotal 1" followed by "subtotal 2" also shows that the
    // text is evaluated once per printed band.
    subtotal.add<Expression>(QRectF(0, 0, 40, 5), [&] { return QStringLiteral("subtotal %1").arg(++subtotals); });
    // Reads the same dataset as the first sub-detail, which has already gone through its rows. For
    // order 3 it must therefore start from the first row again, and without the print-if-empty
    // setting it leaves order 4 out.
    auto& hidden = r.addSubDetail(detail, items.get(), 5);
    hidden.add<Label>(QRectF(0, 0, 40, 5), QStringLiteral("never when empty"));

    const Document doc = r.run();
    EXPECT_EQ(textsOf(doc), (QStringList{"3", "item:", "Item 3a", "subtotal 1", "never when empty",
                                          "4", "item:", "subtotal 2"}));
    // The empty pass prints the band with nothing in its field.
    EXPECT_EQ(doc.pages.front().findAll(QStringLiteral("itemDesc")).size(), 1u);
}

TEST_F(MasterDetail, AReportWithoutRowsStillPrintsItsFrameAndADetailWithoutDatasetPrintsOnce) {
    createOrders();
    auto none = query(QStringLiteral("SELECT * FROM R_PEDIDO WHERE CODIGO < 0"));
    Report r;
    r.addTitle(5).add<Label>(QRectF(0, 0, 40, 5), QStringLiteral("título"));
    // An existing but empty dataset yields no detail band, while title and summary still print.
    r.addDetail(none.get(), 5).add<DbText>(QRectF(0, 0, 40, 5), none.get(), QStringLiteral("CLIENTE"));
    r.addSummary(5).add<Label>(QRectF(0, 0, 40, 5), QStringLiteral("resumo"));
    EXPECT_EQ(textsOf(r.run()), (QStringList{"título", "resumo"}));

    // The caller's current row, printed once.
    auto orders = query(QStringLiteral("SELECT * FROM R_PEDIDO ORDER BY CODIGO"));
    // The caller opens the dataset and moves it to the second row itself; the report below is
    // given no dataset to move.
    orders->open();
    orders->next();
    Report single;
    // Null means a single pass. The field still reads from orders, at whatever row it stands on.
    single.addDetail(nullptr, 5).add<DbText>(QRectF(0, 0, 40, 5), orders.get(), QStringLiteral("OBS"));
    EXPECT_EQ(textsOf(single.run()), (QStringList{"entregar pela manhã"}));
    // The run must leave the caller's position where it was.
    EXPECT_EQ(orders->recNo(), 2);
}

TEST(ReportBands, ChildrenFollowTheirParentAndSwitchedOffThingsPrintNothing) {
    Report r;
    auto& title = r.addTitle(5);
    title.add<Label>(QRectF(0, 0, 40, 5), QStringLiteral("title"));
    auto& child = r.addChild(title, 5);
    child.add<Label>(QRectF(0, 0, 40, 5), QStringLiteral("child of title"));
    // A child can be the parent of another child, and the chain prints from the top down.
    r.addChild(child, 5).add<Label>(QRectF(0, 0, 40, 5), QStringLiteral("grandchild"));

    auto& detail = r.addDetail(nullptr, 5);
    detail.add<Label>(QRectF(0, 0, 40, 5), QStringLiteral("detail"));
    // Refusing the parent also drops its child: "child of skipped" is missing from the expected
    // list although nothing switched it off itself.
    detail.beforePrint = [](Band&, bool& print) { print = false; };
    r.addChild(detail, 5).add<Label>(QRectF(0, 0, 40, 5), QStringLiteral("child of skipped"));

    auto& summary = r.addSummary(5);
    summary.add<Label>(QRectF(0, 0, 40, 5), QStringLiteral("visible"));
    summary.add<Label>(QRectF(0, 0, 40, 5), QStringLiteral("invisible")).setVisible(false);
    // With margins of 10 the band is 190 wide, so an item starting at 190 lies on the edge and is
    // dropped.
    summary.add<Label>(QRectF(190, 0, 40, 5), QStringLiteral("beyond the band"));
    // Starting 1 mm inside is enough to be printed, although the item runs far past the band's
    // edge.
    summary.add<Label>(QRectF(189, 0, 40, 5), QStringLiteral("starts inside"));
    auto& off = r.addPageFooter(5);
    off.add<Label>(QRectF(0, 0, 40, 5), QStringLiteral("footer"));
    off.setEnabled(false);

    EXPECT_EQ(textsOf(r.run()), (QStringList{"title", "child of title", "grandchild", "visible", "starts inside"}));
}

// A band of fixed height ends at that height, set when the report is built or in its hook: what
// does not lie wholly within it is not printed, and the band is no taller; a band that may grow
// keeps every item.
TEST(ReportBands, ABandOfFixedHeightPrintsOnlyWhatLiesWithinItsHeight) {
    for (const bool fixed : {true, false}) {
        SCOPED_TRACE(fixed);
        Report r;
        auto& header = r.addPageHeader(20);
        header.setName(QStringLiteral("header"));
        header.setFixedHeight(fixed);
        // The hook cuts the header from 20 to 8. The limits below are measured against that
        // height, not the one given at building.
        header.beforePrint = [](Band& b, bool&) { b.setHeight(8); };
        header.add<Label>(QRectF(0, 0, 40, 4), QStringLiteral("inside"));
        // Ends at 4 + 4 = 8, exactly the band's height, and still counts as within it.
        header.add<Label>(QRectF(0, 4, 40, 4), QStringLiteral("to the edge"));
        // Starts inside but ends at 10, so the fixed band drops it whole instead of cutting it.
        header.add<Label>(QRectF(0, 6, 40, 4), QStringLiteral("across the edge"));
        header.add<Label>(QRectF(0, 12, 40, 4), QStringLiteral("below"));
        header.add<Line>(QRectF(0, 8, 40, 0));
        r.addTitle(5).add<Label>(QRectF(0, 0, 40, 5), QStringLiteral("title"));
        const Document doc = r.run();
        const QStringList expected = fixed ? QStringList{"inside", "to the edge", "title"}
                                           : QStringList{"inside", "to the edge", "across the edge", "below", "title"};
        EXPECT_EQ(textsOf(doc), expected);
        int lines = 0;
        for (const Element& e : doc.pages.front().elements)
            lines += e.kind == ElementKind::Line ? 1 : 0;
        EXPECT_EQ(lines, 1);   // a rule on the edge is within the band
        if (fixed) {
            // The header is the first band placed, so its area is at the front. The dropped items
            // must not have stretched it.
            EXPECT_EQ(doc.pages.front().bands.front().rect.height(), 8);
        }
    }
}

TEST(ReportBands, BandBackgroundAndFrameCoverTheBand) {
    Report r;
    r.page().setMargins(5, 5, 5, 5);
    auto& detail = r.addDetail(nullptr, 6);
    detail.setName(QStringLiteral("row"));
    detail.setColor(QColor(0xF2, 0xF2, 0xF2));
    detail.setBorder(Border{Top | Bottom});
    detail.add<Label>(QRectF(0, 0, 40, 5), QStringLiteral("x"));
    const Page page = r.run().pages.front();
    // Order matters as later elements are drawn over earlier ones: the background first, the label
    // in the middle, the frame last.
    ASSERT_EQ(page.elements.size(), 3u);
    EXPECT_EQ(page.elements[0].kind, ElementKind::Box);
    // Margins of 5 on a 210 mm page leave a width of 200. The height is the band's 6, not the
    // label's 5.
    EXPECT_EQ(page.elements[0].rect, QRectF(5, 5, 200, 6));
    EXPECT_EQ(page.elements[0].fill, QColor(0xF2, 0xF2, 0xF2));
    EXPECT_EQ(page.elements[2].kind, ElementKind::Frame);
    EXPECT_EQ(page.elements[2].border.sides, Top | Bottom);
    EXPECT_EQ(page.elements[2].band, QStringLiteral("row"));
}

TEST(ReportBands, PagesTellWhereEachBandWasPlacedAndWhichReportMadeThem) {
    Report r;
    r.setName(QStringLiteral("TF_Exemplo"));
    r.page().setMargins(5, 5, 5, 5);
    r.addPageHeader(10).setName(QStringLiteral("header"));
    auto& rows = r.addDetail(nullptr, 6);
    rows.setName(QStringLiteral("row"));
    // Two copies print from the single pass of a detail without dataset, which gives two areas of
    // the same name.
    rows.setCopies(2);
    r.addPageFooter(4).setName(QStringLiteral("footer"));
    const Document doc = r.run();
    EXPECT_EQ(doc.name, QStringLiteral("TF_Exemplo"));
    std::vector<std::pair<QString, QRectF>> areas;
    for (const BandArea& a : doc.pages.front().bands)
        areas.emplace_back(a.band, a.rect);
    // The rows follow the header at 5 + 10 = 15 and 15 + 6 = 21. The footer does not follow them:
    // it sits at the bottom of the 297 mm page, at 297 - 5 - 4 = 288.
    EXPECT_EQ(areas, (std::vector<std::pair<QString, QRectF>>{{QStringLiteral("header"), QRectF(5, 5, 200, 10)},
                                                             {QStringLiteral("row"), QRectF(5, 15, 200, 6)},
                                                             {QStringLiteral("row"), QRectF(5, 21, 200, 6)},
                                                             {QStringLiteral("footer"), QRectF(5, 288, 200, 4)}}));
}

// One pass of the outer detail hosts datasets that do not depend on each other. The sub-details
// print in the order they were added, and as neither query has a master source, each gives its
// full result.
TEST_F(MasterDetail, DatasetsPrintOneAfterAnotherUnderADetailWithoutDataset) {
    createOrders();
    auto orders = query(QStringLiteral("SELECT * FROM R_PEDIDO WHERE CODIGO <= 2 ORDER BY CODIGO"));
    auto items = query(QStringLiteral("SELECT * FROM R_ITEM WHERE VALOR > 10 ORDER BY CODIGO"));
    Report r;
    auto& once = r.addDetail(nullptr, 5);
    once.add<Label>(QRectF(0, 0, 40, 5), QStringLiteral("Pedidos"));
    r.addSubDetail(once, orders.get(), 5).add<DbText>(QRectF(0, 0, 40, 5), orders.get(), QStringLiteral("CLIENTE"));
    auto& closing = r.addSubDetail(once, nullptr, 5);
    closing.add<Label>(QRectF(0, 0, 40, 5), QStringLiteral("Itens"));
    r.addSubDetail(once, items.get(), 5).add<DbText>(QRectF(0, 0, 40, 5), items.get(), QStringLiteral("DESCRICAO"));
    // Both orders belong to Ana and no group merges them, so the name comes twice. The value limit
    // of 10 keeps items of 10,10, 20,20 and 100,00.
    EXPECT_EQ(textsOf(r.run()), (QStringList{"Pedidos", "Ana", "Ana", "Itens", "Item 1a", "Item 1b", "Item 3a"}));
}
