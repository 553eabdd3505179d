// Bar codes, pictures and dataset fields as the page model receives them.

#include "ReportTables.h"

#include "platform/db/Error.h"
#include "platform/db/Field.h"
#include "platform/report/Barcode.h"
#include "platform/report/Code39.h"
#include "platform/report/Picture.h"
#include "platform/report/Report.h"
#include "platform/report/TextItems.h"

#include <QBuffer>
#include <QTemporaryDir>

#include <numeric>

using namespace report;
using reporttest::ReportTables;

namespace {

// Gives the bytes of an image file of one colour without touching the disk. The default of 40 by
// 20 pixels sets the sizes and the 2:1 shape that the picture test expects.
QByteArray encoded(const QColor& color, const char* format, QSize size = QSize(40, 20)) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

} // namespace

TEST(Code39, EncodesTheCharactersItCarriesWithStartAndStopAndNoCheckCharacter) {
    struct Case {
        QString text;
        size_t characters;   // with start and stop; 0 when refused
    };
    // The counts are the text's length plus start and stop: "PED-2026/0042" has 13 characters,
    // hence 15. Accented letters, "?", "€" and an empty text are refused.
    const std::vector<Case> cases{
        {QStringLiteral("000000001"), 11},
        {QStringLiteral("PED-2026/0042"), 15},
        {QStringLiteral("A B.$+%"), 9},
        {QStringLiteral("AÇÃO"), 0},
        {QStringLiteral("12?"), 0},
        {QStringLiteral("€1"), 0},
        {QString(), 0},
    };
    for (const Case& c : cases) {
        QString error;
        const std::vector<int> elements = code39Elements(c.text, &error);
        // A refusal has two signs, no elements and a message, and both are required.
        if (c.characters == 0) {
            EXPECT_TRUE(elements.empty()) << c.text.toStdString();
            EXPECT_FALSE(error.isEmpty()) << c.text.toStdString();
            continue;
        }
        // Nine elements a character, three of them wide, and a narrow gap between characters.
        ASSERT_EQ(elements.size(), c.characters * 10 - 1) << c.text.toStdString();
        // In the list 1 is a narrow element and 2 a wide one. "000000001" gives 11 characters, so
        // 109 elements with 33 wide; a check character would raise both numbers.
        EXPECT_EQ(std::count(elements.begin(), elements.end(), 2), static_cast<long>(c.characters * 3));
        // The start character "*": narrow bar, wide space, narrow bar, narrow space, wide bar...
        const std::vector<int> start(elements.begin(), elements.begin() + 9);
        EXPECT_EQ(start, (std::vector<int>{1, 2, 1, 1, 2, 1, 2, 1, 1}));
        EXPECT_EQ(std::vector<int>(elements.end() - 9, elements.end()), start) << "stop is '*' too";
    }
}

TEST(BarcodeItem, WideElementsFollowTheRatioAndTheNarrowModule) {
    for (const double ratio : {2.0, 3.0}) {
        Report r;
        // Without margins the positions on the page equal those given in the band, so the checks
        // below can use 5 and 2 directly.
        r.page().setMargins(0, 0, 0, 0);
        auto& code = r.addDetail(nullptr, 20).addNamed<Barcode>(QStringLiteral("bc"), QRectF(5, 2, 80, 12),
                                                                  QStringLiteral("123"));
        const double narrow = units96ToMm(1);
        code.setRatio(ratio);
        code.setNarrowModule(narrow);
        code.setShowText(true);
        const Page page = r.run().pages.front();
        const auto parts = page.findAll(QStringLiteral("bc"));
        ASSERT_EQ(parts.size(), 2u);   // the bars and the text beneath
        const Element& bars = *parts[0];
        // Nine elements alternate and begin with a bar, so each character has five bars; "123"
        // with start and stop makes 5 characters and 25 bars.
        ASSERT_EQ(bars.bars.size(), 25u);
        // 5 characters of 6 narrow and 3 wide elements, 4 narrow gaps.
        const double width = 5 * (6 + 3 * ratio) * narrow + 4 * narrow;
        // Counted in narrow modules, the width is 5 * 12 + 4 = 64 at ratio 2 and 5 * 15 + 4 = 79
        // at ratio 3.
        EXPECT_NEAR(bars.rect.width(), width, 1e-9) << ratio;
        // The last element is a bar with no gap after it, so its right edge is the item's left, 5,
        // plus the whole width.
        EXPECT_NEAR(bars.bars.back().right(), 5 + width, 1e-9) << ratio;
        double widest = 0;
        for (const QRectF& bar : bars.bars)
            widest = std::max(widest, bar.width());
        EXPECT_NEAR(widest, ratio * narrow, 1e-9);
        // The item is 12 high, but the text takes its share from the bars; it starts exactly where
        // they end.
        EXPECT_LT(bars.bars.front().height(), 12);
        EXPECT_EQ(parts[1]->text(), QStringLiteral("123"));
        EXPECT_NEAR(parts[1]->rect.top(), 2 + bars.bars.front().height(), 1e-9);
    }
    // Text Code 39 cannot carry prints nothing and the report goes on.
    Report r;
    r.addDetail(nullptr, 20).addNamed<Barcode>(QStringLiteral("bc"), QRectF(0, 0, 50, 10), QStringLiteral("ção"));
    EXPECT_EQ(r.run().pages.front().find(QStringLiteral("bc")), nullptr);
}

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class PictureItems : public ReportTables {};

TEST_F(PictureItems, PicturesFromBlobsAndFilesAreDecodedInMemoryAndBadOnesLeaveNothing) {
    createOrders();
    QTemporaryDir dir;
    const QString pngFile = dir.filePath(QStringLiteral("logoEtiq.png"));
    {
        // The block closes the file before loadFile() reads it.
        QFile f(pngFile);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(encoded(Qt::blue, "PNG"));
    }
    // Pictures per row: a JPEG, garbage, an empty blob and none.
    db::Query write(tr, QStringLiteral("UPDATE R_ITEM SET FOTO = :FOTO WHERE CODIGO = :CODIGO"));
    const std::vector<QByteArray> blobs{encoded(Qt::red, "JPG"), QByteArray("not a picture"), QByteArray(), {}};
    // Only rows 1 to 3 are written; row 4 keeps the NULL that createOrders() put there, which is
    // the case without a picture.
    for (int i = 0; i < 3; ++i) {
        write.setParam(QStringLiteral("FOTO"), blobs[static_cast<size_t>(i)]);
        write.setParam(QStringLiteral("CODIGO"), i + 1);
        write.execSql();
    }
    auto items = query(QStringLiteral("SELECT * FROM R_ITEM WHERE CODIGO <= 4 ORDER BY CODIGO"));

    Report r;
    auto& title = r.addTitle(30);
    auto& logo = title.addNamed<Picture>(QStringLiteral("logo"), QRectF(0, 0, 30, 20));
    EXPECT_TRUE(logo.loadFile(pngFile));
    logo.setStretch(true);
    auto& natural = title.addNamed<Picture>(QStringLiteral("natural"), QRectF(40, 0, 30, 20));
    EXPECT_TRUE(natural.loadFile(pngFile));
    auto& missing = title.addNamed<Picture>(QStringLiteral("missing"), QRectF(80, 0, 30, 20));
    // A file that is not there gives false rather than an exception, and the item then prints
    // nothing.
    EXPECT_FALSE(missing.loadFile(dir.filePath(QStringLiteral("Sistema/none.jpg"))));
    auto& row = r.addDetail(items.get(), 25).addNamed<Picture>(QStringLiteral("foto"), QRectF(0, 0, 40, 20));
    row.setField(items.get(), QStringLiteral("FOTO"));
    row.setStretch(true);
    // The picture is 2:1 and so is its 40 by 20 box, so keeping the proportions still fills the
    // box completely.
    row.setKeepAspectRatio(true);

    const Page page = r.run().pages.front();
    const Element& l = *page.find(QStringLiteral("logo"));
    // The item stands at 0, 0 in its band, so the 10, 10 here comes from the page margins, which
    // this report leaves at their defaults.
    EXPECT_EQ(l.imageRect, QRectF(10, 10, 30, 20));
    EXPECT_EQ(l.image.pixelColor(5, 5), QColor(Qt::blue));
    const Element& n = *page.find(QStringLiteral("natural"));
    // Without stretch the picture keeps its own size, 40 by 20 pixels converted to millimetres,
    // and ignores the 30 by 20 box.
    EXPECT_EQ(n.imageRect, QRectF(50, 10, units96ToMm(40), units96ToMm(20)));
    EXPECT_EQ(page.find(QStringLiteral("missing")), nullptr);
    const auto fotos = page.findAll(QStringLiteral("foto"));
    ASSERT_EQ(fotos.size(), 1u);   // only the JPEG row has a picture
    EXPECT_NEAR(fotos[0]->imageRect.width(), 40, 1e-9);
    EXPECT_NEAR(fotos[0]->imageRect.height(), 20, 1e-9);
    // JPEG is lossy, so the red may be off by up to 8; the PNG above is compared exactly.
    EXPECT_NEAR(fotos[0]->image.pixelColor(5, 5).red(), 255, 8);
    // Bytes that only begin like a JPEG must give a null image, not a partly decoded one.
    EXPECT_EQ(decodePicture(QByteArray("\xff\xd8 broken jpeg")).isNull(), true);
}

// Row 4 of R_ITEM has the value 100.00; the two casts add a date and a NULL that the table itself
// does not offer.
TEST_F(PictureItems, FieldsPrintThroughTheirMasksAndDisplayFormats) {
    createOrders();
    auto items = query(QStringLiteral("SELECT CODIGO, VALOR, DESCRICAO, CAST('2026-03-07' AS DATE) AS DIA, "
                                      "CAST(NULL AS VARCHAR(5)) AS NADA FROM R_ITEM WHERE CODIGO = 4"));
    // Opened before the report runs, because the display format is set on a field of the open
    // query.
    items->open();
    items->fieldByName(QStringLiteral("VALOR")).setDisplayFormat(QStringLiteral("#########,0.00"));
    Report r;
    auto& band = r.addDetail(items.get(), 10);
    band.addNamed<DbText>(QStringLiteral("plain"), QRectF(0, 0, 30, 5), items.get(), QStringLiteral("VALOR"));
    band.addNamed<DbText>(QStringLiteral("masked"), QRectF(30, 0, 30, 5), items.get(), QStringLiteral("VALOR"),
                          QStringLiteral("#,##0.000"));
    band.addNamed<DbText>(QStringLiteral("day"), QRectF(60, 0, 30, 5), items.get(), QStringLiteral("DIA"));
    band.addNamed<DbText>(QStringLiteral("null"), QRectF(90, 0, 30, 5), items.get(), QStringLiteral("NADA"));
    const Page page = r.run().pages.front();
    // Without a mask of its own the item uses the field's display format.
    EXPECT_EQ(page.find(QStringLiteral("plain"))->text(), QStringLiteral("100,00"));
    // The item's mask wins over the field's format. The comma is the decimal sign, so this is one
    // hundred with three decimals.
    EXPECT_EQ(page.find(QStringLiteral("masked"))->text(), QStringLiteral("100,000"));
    EXPECT_EQ(page.find(QStringLiteral("day"))->text(), QStringLiteral("07/03/2026"));
    // A NULL leaves no element at all, not one with an empty text.
    EXPECT_EQ(page.find(QStringLiteral("null")), nullptr);
    // A field the dataset does not have is a mistake of the report, said at once.
    band.addNamed<DbText>(QStringLiteral("unknown"), QRectF(120, 0, 30, 5), items.get(), QStringLiteral("NO_SUCH"));
    // Adding the item raises nothing; the error comes from run(), when the field is needed.
    EXPECT_THROW(r.run(), db::Error);
}
