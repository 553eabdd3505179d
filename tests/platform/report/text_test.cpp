// Texts on the page: alignment, wrapping and stretching, system data, fonts and units.

#include "platform/report/FigureWidths.h"
#include "platform/report/Fonts.h"
#include "platform/report/Report.h"
#include "platform/report/RichText.h"
#include "platform/report/ShapeItems.h"
#include "platform/report/TextItems.h"
#include "platform/report/TextMetrics.h"
#include "platform/report/Units.h"

#include <QFontInfo>
#include <QFontMetricsF>

#include <random>

#include <gtest/gtest.h>

using namespace report;

namespace {

// For reports meant to fill a single page. The check is not fatal because fatal assertions can be
// used only in functions that return void.
Page runOnePage(Report& r) {
    Document doc = r.run();
    EXPECT_EQ(doc.pageCount(), 1);
    return doc.pages.front();
}

// The width in millimetres, from the same measuring object whose wrapping and figure widths are
// tested below.
double widthOf(const QFont& f, const QString& text) {
    return detail::TextMetrics::instance().width(f, text);
}

} // namespace

// A screen unit is 1/96 of an inch, so 75 units are 75 / 96 × 25.4 = 19.84 mm.
TEST(ReportUnits, ScreenUnitsBecomeMillimetres) {
    EXPECT_DOUBLE_EQ(units96ToMm(96), 25.4);
    EXPECT_NEAR(units96ToMm(75), 19.84, 0.01);
    EXPECT_DOUBLE_EQ(mmToUnits96(25.4), 96);
    EXPECT_EQ(rectFromUnits96(96, 48, 192, 0), QRectF(25.4, 12.7, 50.8, 0));
    // Landscape swaps the sides of the paper, so the width becomes the longer one.
    EXPECT_EQ(PageSetup::a4(Orientation::Landscape).size(), QSizeF(297, 210));
    EXPECT_EQ(PageSetup::letter().size(), QSizeF(215.9, 279.4));
}

// A font name as a report asks for it, and the installed family that has to answer to it.
struct FontCase {
    const char* family;
    const char* expected;
};

class FontSubstitutes : public ::testing::TestWithParam<FontCase> {};

TEST_P(FontSubstitutes, WindowsNamesFindMetricCompatibleFonts) {
    const QFont f = font(QString::fromLatin1(GetParam().family), 10);
    // QFontInfo tells which font was really found, while the QFont would just repeat the name
    // asked for. The Liberation fonts therefore have to be installed where the tests run.
    EXPECT_EQ(QFontInfo(f).family(), QString::fromLatin1(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(Report, FontSubstitutes,
                         ::testing::Values(FontCase{"Arial", "Liberation Sans"},
                                           FontCase{"Arial Narrow", "Liberation Sans Narrow"},
                                           FontCase{"Courier New", "Liberation Mono"},
                                           FontCase{"Courier", "Liberation Mono"},
                                           FontCase{"MS Serif", "Liberation Serif"},
                                           FontCase{"Times New Roman", "Liberation Serif"}));

// Figures are measured from their characters' advances and their pairs' kerning, not shaped whole:
// the width must be the shaped width exactly, or a line could break or clip where it did not
// before. Every family the reports use, in each style, at every quarter point a text may shrink to.
TEST(TextMetrics, FiguresMeasureAsTheShaperLaysThemOut) {
    detail::TextMetrics& tm = detail::TextMetrics::instance();
    // The random texts use no characters but these, so each of them can be measured figure by
    // figure.
    const std::u16string_view chars = detail::FigureWidths::kCharacters;
    // The seed is fixed and the standard defines this generator's sequence, so each run tests the
    // same texts and a failure can be repeated.
    std::mt19937 random(20261214);
    QStringList texts{QStringLiteral("1.234.567,89"), QStringLiteral("-0,01"), QStringLiteral("14/12/2026"),
                      QStringLiteral("11/11/1111"), QStringLiteral("(12) 3456-7890"), QStringLiteral("100%"),
                      QStringLiteral("7/7 - 10:45"), QStringLiteral(" 1 "), QStringLiteral("()")};
    // Adds sixty texts of 1 to 20 characters to the nine written out above, to bring in pairs
    // nobody would think of.
    for (int i = 0; i < 60; ++i) {
        QString t;
        for (int n = 1 + static_cast<int>(random() % 20); n > 0; --n)
            t += QChar(chars[random() % chars.size()]);
        texts << t;
    }
    int compared = 0;
    for (const char* family : {"Arial", "Arial Narrow", "Courier New", "Times New Roman", "MS Serif"}) {
        for (const unsigned style : {0u, unsigned(Bold), unsigned(Italic), unsigned(Bold | Italic)}) {
            for (double points = kSmallestLabelPoints; points <= 14; points += 0.25) {
                const QFont f = font(QString::fromLatin1(family), points, style);
                // The shaper has to measure for the same device as TextMetrics. At another
                // resolution the advances would be rounded differently and the comparison would
                // mean nothing.
                const QFontMetricsF shaper(f, tm.device());
                for (const QString& t : texts) {
                    // Equal to the last bit, with no tolerance. The check is fatal, so one wrong
                    // pair does not report itself thousands of times over.
                    ASSERT_EQ(widthOf(f, t), shaper.horizontalAdvance(t) / detail::TextMetrics::dotsPerMm())
                        << family << " " << style << " " << points << " \"" << t.toStdString() << "\"";
                    ++compared;
                }
            }
        }
    }
    // Makes sure the loops did run. Each size compares 69 texts in 5 families and 4 styles, 1380
    // in all, so passing 50000 takes at least 37 sizes.
    EXPECT_GT(compared, 50000);
}

// A value that shrank to the floor and still does not fit is wrapped without measuring it whole
// first; whether it fits after all or not, its lines are the ones measuring first gives.
TEST(TextMetrics, WrappingATextEstimatedWiderGivesTheSameLines) {
    detail::TextMetrics& tm = detail::TextMetrics::instance();
    const QFont f = font(QStringLiteral("Arial"), kLegibleFloorPoints);
    // An ordinary sentence, texts that end in spaces, and a long word with no space to break at.
    const QString paragraphs[] = {QStringLiteral("Recebimento da parcela 3/5 do pedido 1234 - Marmoraria Pedra Bonita"),
                                  QStringLiteral("Curto   "), QStringLiteral("Semespaçosnenhumquecaibanalinha"),
                                  QStringLiteral("um dois  ")};
    for (const QString& p : paragraphs) {
        for (const double width : {8.0, 15.0, 40.0, 69.0, 200.0}) {
            std::vector<double> measured, estimated;
            const QStringList lines = tm.wrap(f, p, width, &measured);
            // The last argument skips the first measuring and takes the text to be wider than the
            // line. In the wide cases that guess can be wrong, and the lines must still come out
            // the same.
            EXPECT_EQ(tm.wrap(f, p, width, &estimated, true), lines) << p.toStdString() << " " << width;
            // Just the number of entries is compared here, not their values.
            EXPECT_EQ(estimated.size(), measured.size());
        }
    }
}

// Puts one text into a rectangle of 60 mm with each alignment, and checks where the line starts
// and what rectangle is left. With auto size the rectangle shrinks to the text, and the alignment
// decides which edge stays in place.
TEST(TextItems, AlignmentPlacesTheLineInsideItsRectangle) {
    struct Case {
        Qt::Alignment alignment;
        bool autoSize;
        double expectedLeft;   // of the line, with w the text's width
        double expectedRectLeft;
        double expectedRectWidth;
    };
    const QFont f = font(QStringLiteral("Arial"), 10);
    const QString text = QStringLiteral("Valor: 1.234,56");
    const double w = widthOf(f, text);
    // Keeps the table meaningful: the text has to be clearly narrower than the 60 mm, or the
    // alignments would hardly differ.
    ASSERT_GT(w, 20);
    ASSERT_LT(w, 40);
    // The left margin plus the item's place in the band, 60 mm. A right-aligned text 25 mm wide
    // would thus start at 60 + 60 - 25 = 95.
    const double left = 10 + 50;
    const std::vector<Case> cases{
        {Qt::AlignLeft, false, left, left, 60},
        {Qt::AlignRight, false, left + 60 - w, left, 60},
        {Qt::AlignHCenter, false, left + (60 - w) / 2, left, 60},
        {Qt::AlignLeft, true, left, left, w},
        {Qt::AlignRight, true, left + 60 - w, left + 60 - w, w},
    };
    for (const Case& c : cases) {
        Report r;
        auto& label = r.addDetail(nullptr, 6).addNamed<Label>(QStringLiteral("x"), QRectF(50, 0, 60, 5), text);
        label.setFont(f);
        label.setAlignment(c.alignment);
        label.setAutoSize(c.autoSize);
        const Element& e = *runOnePage(r).find(QStringLiteral("x"));
        ASSERT_EQ(e.lines.size(), 1u);
        EXPECT_NEAR(e.lines[0].origin.x(), c.expectedLeft, 1e-6) << int(c.alignment) << c.autoSize;
        EXPECT_NEAR(e.rect.left(), c.expectedRectLeft, 1e-6) << int(c.alignment) << c.autoSize;
        EXPECT_NEAR(e.rect.width(), c.expectedRectWidth, 1e-6) << int(c.alignment) << c.autoSize;
        EXPECT_FALSE(e.clip);
    }
    // Hooks that place items after a text measure it as the layout does.
    EXPECT_NEAR(textWidth(f, text), w, 1e-9);
    // Bold is wider and the narrow family narrower, so a measure that ignored the style or the
    // family would fail here.
    EXPECT_GT(textWidth(font(QStringLiteral("Arial"), 10, Bold), text), w);
    EXPECT_LT(textWidth(font(QStringLiteral("Arial Narrow"), 10), text), w);
}

TEST(TextItems, WrappedTextStretchesItsBandAndJustifiedLinesFillTheWidth) {
    Report r;
    auto& detail = r.addDetail(nullptr, 8);
    const QString text = QStringLiteral(
        "Recebemos de Marmoraria São João a importância de cento e vinte reais referente ao pedido "
        "número 1520, dando plena e geral quitação.");
    auto& paragraph = detail.addNamed<Label>(QStringLiteral("p"), QRectF(0, 1, 80, 5), text);
    paragraph.setWordWrap(true);
    paragraph.setAutoStretch(true);
    paragraph.setAlignment(Qt::AlignJustify);
    // The summary comes directly after the detail band, so its position tells how far that band
    // has grown.
    r.addSummary(5).addNamed<Label>(QStringLiteral("after"), QRectF(0, 0, 20, 5), QStringLiteral("fim"));

    const Page page = runOnePage(r);
    const Element& p = *page.find(QStringLiteral("p"));
    ASSERT_GE(p.lines.size(), 3u);
    const double lineHeight = p.lines[1].origin.y() - p.lines[0].origin.y();
    // The 5 mm given for the item no longer count: its height is that of its lines, with the
    // distance between the first two as the measure.
    EXPECT_NEAR(p.rect.height(), lineHeight * p.lines.size(), 1e-6);
    QStringList words;
    for (const TextLine& line : p.lines) {
        EXPECT_LE(widthOf(p.font, line.text), 80.0 + 1e-6) << line.text.toStdString();
        // The words are put together again with single spaces and compared with the source, so
        // none may be lost, repeated or split at a line end.
        words << line.text.split(QLatin1Char(' '));
    }
    EXPECT_EQ(words.join(QLatin1Char(' ')), text);
    // Every line but the last of its paragraph reaches the right edge.
    for (size_t i = 0; i + 1 < p.lines.size(); ++i) {
        const TextLine& line = p.lines[i];
        const double stretched = widthOf(p.font, line.text) + line.wordSpacing * line.text.count(QLatin1Char(' '));
        EXPECT_NEAR(stretched, 80.0, 1e-6);
    }
    // The last line keeps its natural spacing, however short it is.
    EXPECT_EQ(p.lines.back().wordSpacing, 0);
    // The band grew with its text; the next band starts below it.
    EXPECT_NEAR(page.find(QStringLiteral("after"))->rect.top(), 10 + 1 + p.rect.height(), 1e-6);
}

// Runs each kind of fit through the same band, with one item beside the text and one below it. The
// result may be a smaller font, more lines or a wider rectangle, but the whole text must be there.
TEST(TextItems, TextThatDoesNotFitGivesWayByWhatItIsAndNeverIsCut) {
    struct Case {
        const char* what;
        TextFit fit;
        bool wordWrap;
        QString text;
        double width;
        bool shrinks;       // printed smaller than its font, down to the floor
        int lines;          // 0: more than one
        bool across;        // laid across the band's width
    };
    const QString name = QStringLiteral("Marmoraria Pedra Bela Ltda");
    // Forty letters without a space, about 133 mm in Arial at 10 points. That is too wide for 40
    // mm, so lines must break inside the word, yet it fits the 150 mm a title can spread over.
    const QString longName = QString(40, QLatin1Char('W'));
    // The first width is 85 % of the text's own, so a little shrinking is enough. The tripled
    // title, about 400 mm, is too wide even for the whole line.
    const Case cases[] = {
        {"a value a little too wide shrinks", TextFit::Value, false, name, widthOf(font(QStringLiteral("Arial"), 10), name) * 0.85, true, 1, false},
        {"a value far too wide wraps at the floor", TextFit::Value, false, longName, 40, true, 0, false},
        {"a free text wraps at its own size", TextFit::Text, false, longName, 40, false, 0, false},
        {"a text that wraps is a free text", TextFit::Value, true, longName, 40, false, 0, false},
        {"a title spreads over its line, up to the item beside it", TextFit::Title, false, longName, 40, false, 1, true},
        {"a title wider than the band shrinks then wraps", TextFit::Title, false, longName + longName + longName, 40, true, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Report r;
        auto& band = r.addDetail(nullptr, 10);
        auto& item = band.addNamed<Label>(QStringLiteral("value"), QRectF(20, 1, c.width, 5), c.text);
        item.setFont(font(QStringLiteral("Arial"), 10));
        item.setWordWrap(c.wordWrap);
        // The case with word wrap leaves the fit unset, so wrapping alone has to make the item a
        // free text.
        if (!c.wordWrap)
            item.setFit(c.fit);
        // Stands at the same height as the text, 150 mm into the band, and so marks where a
        // spreading title has to stop.
        band.addNamed<Label>(QStringLiteral("beside"), QRectF(150, 1, 30, 5), QStringLiteral("1.234,56"));
        band.addNamed<Label>(QStringLiteral("below"), QRectF(0, 7, 30, 3), QStringLiteral("abaixo"));
        r.addSummary(5).addNamed<Label>(QStringLiteral("after"), QRectF(0, 0, 20, 5), QStringLiteral("fim"));
        const Page page = runOnePage(r);
        const Element& e = *page.find(QStringLiteral("value"));
        EXPECT_FALSE(e.clip);
        QStringList words;
        for (const TextLine& line : e.lines) {
            EXPECT_LE(widthOf(e.font, line.text), e.rect.width() + 0.01) << line.text.toStdString();
            words << line.text;
        }
        // Spaces are left out on both sides because a line break may swallow them; the other
        // characters must all be there, in order.
        EXPECT_EQ(words.join(QString()).remove(QLatin1Char(' ')), QString(c.text).remove(QLatin1Char(' ')));
        if (c.shrinks) {
            EXPECT_LT(e.font.pointSizeF(), 10);
            EXPECT_GE(e.font.pointSizeF(), kLegibleFloorPoints);
        } else {
            EXPECT_EQ(e.font.pointSizeF(), 10);
        }
        if (c.lines == 1)
            EXPECT_EQ(e.lines.size(), 1u);
        else
            EXPECT_GT(e.lines.size(), 1u);
        // A title that spreads moves back to the left margin at 10 mm; the others stay at 10 + 20.
        EXPECT_DOUBLE_EQ(e.rect.left(), c.across ? 10 : 30);
        EXPECT_DOUBLE_EQ(e.rect.width(), c.across ? 150 : c.width);
        // What stands beside keeps its line; what stands below, and the next band, make room.
        const double grown = std::max(0.0, e.rect.bottom() - (10 + 1 + 5));
        EXPECT_DOUBLE_EQ(page.find(QStringLiteral("beside"))->rect.top(), 11);
        // If the text ends at 24 mm instead of 16, it has grown by 8: this item goes from 17 to 25
        // mm and the next band from 20 to 28.
        EXPECT_NEAR(page.find(QStringLiteral("below"))->rect.top(), 17 + grown, 1e-6);
        EXPECT_NEAR(page.find(QStringLiteral("after"))->rect.top(), 20 + grown, 1e-6);
        EXPECT_EQ(grown > 0, c.lines != 1);
    }

    // A single line hanging a little below a low rectangle is left as it is.
    Report r;
    r.addDetail(nullptr, 10).addNamed<Label>(QStringLiteral("tight"), QRectF(80, 0, 40, 3), QStringLiteral("uma linha"));
    const Element& tight = *runOnePage(r).find(QStringLiteral("tight"));
    EXPECT_FALSE(tight.clip);
    EXPECT_EQ(tight.font.pointSizeF(), 10);
}

// Two texts grow inside one frame. An item moves down by the growth of the texts above it, while
// the frame and the vertical line beside them become longer by both.
TEST(TextItems, FramesAndRulesAroundATextThatGrewGrowWithItAndWhatFollowsMovesDown) {
    Report r;
    auto& band = r.addDetail(nullptr, 30);
    band.addNamed<Frame>(QStringLiteral("box"), QRectF(0, 0, 100, 20));
    band.addNamed<Line>(QStringLiteral("column"), QRectF(50, 0, 0, 20), Line::Direction::Vertical);
    // Lies between the two texts: the first is declared to end at 6 mm and the second to start at
    // 7, so only the first one's growth may move it.
    band.addNamed<Line>(QStringLiteral("rule"), QRectF(0, 6.5, 100, 0));
    auto& first = band.addNamed<Label>(QStringLiteral("first"), QRectF(1, 1, 45, 5), QString(60, QLatin1Char('W')));
    first.setFit(TextFit::Text);
    band.addNamed<Label>(QStringLiteral("second"), QRectF(1, 7, 45, 5), QString(60, QLatin1Char('W')));
    band.addNamed<Label>(QStringLiteral("third"), QRectF(1, 13, 45, 5), QStringLiteral("terceiro"));
    const Page page = runOnePage(r);
    const Element& a = *page.find(QStringLiteral("first"));
    const Element& b = *page.find(QStringLiteral("second"));
    const double growA = a.rect.height() - 5;
    const double growB = b.rect.height() - 5;
    // Both texts must really have grown, or the positions below would hold even if nothing moved.
    ASSERT_GT(growA, 0);
    ASSERT_GT(growB, 0);
    EXPECT_NEAR(b.rect.top(), 10 + 7 + growA, 1e-6);
    EXPECT_NEAR(page.find(QStringLiteral("rule"))->rect.top(), 10 + 6.5 + growA, 1e-6);
    // Below both texts, so it moves by the sum: with growths of 8 and 12 mm it would go from 23 to
    // 43.
    EXPECT_NEAR(page.find(QStringLiteral("third"))->rect.top(), 10 + 13 + growA + growB, 1e-6);
    EXPECT_NEAR(page.find(QStringLiteral("box"))->rect.bottom(), 10 + 20 + growA + growB, 1e-6);
    const Element& column = *page.find(QStringLiteral("column"));
    EXPECT_NEAR(column.line.length(), 20 + growA + growB, 1e-6);
    // The band reaches down to the frame that grew.
    EXPECT_NEAR(page.bands.front().rect.height(), std::max(30.0, 20 + growA + growB), 1e-6);
    for (const Element* e : {&a, &b})
        EXPECT_FALSE(e->clip);
}

TEST(TextItems, SystemDataPrintsPagesDateTimeAndTitle) {
    Report r;
    r.setTitle(QStringLiteral("Relação de Chapas"));
    // A fixed moment keeps the expected date and time free of the clock. Its day, month and hour
    // have distinct values, so swapped parts would show.
    r.setPrintDateTime(QDateTime(QDate(2026, 3, 7), QTime(14, 5, 9)));
    auto& header = r.addPageHeader(10);
    using K = SystemData::Kind;
    header.addNamed<SystemData>(QStringLiteral("page"), QRectF(0, 0, 30, 5), K::PageNumber, QStringLiteral("Página: "));
    header.addNamed<SystemData>(QStringLiteral("count"), QRectF(30, 0, 30, 5), K::PageCount, QStringLiteral("de "));
    header.addNamed<SystemData>(QStringLiteral("date"), QRectF(60, 0, 30, 5), K::Date);
    header.addNamed<SystemData>(QStringLiteral("time"), QRectF(90, 0, 30, 5), K::Time);
    header.addNamed<SystemData>(QStringLiteral("when"), QRectF(120, 0, 60, 5), K::DateTime);
    header.addNamed<SystemData>(QStringLiteral("title"), QRectF(0, 5, 60, 5), K::Title);
    // Two bands of 200 mm cannot share a page, so the three copies make three pages.
    auto& detail = r.addDetail(nullptr, 200);
    detail.setCopies(3);
    const Document doc = r.run();
    ASSERT_EQ(doc.pageCount(), 3);
    for (const Page& page : doc.pages) {
        EXPECT_EQ(page.find(QStringLiteral("page"))->text(), QStringLiteral("Página: %1").arg(page.number));
        // The total is not known while page 1 is being laid out, yet that page has to show it too.
        EXPECT_EQ(page.find(QStringLiteral("count"))->text(), QStringLiteral("de 3"));
    }
    const Page& page = doc.pages.front();
    EXPECT_EQ(page.find(QStringLiteral("date"))->text(), QStringLiteral("07/03/2026"));
    EXPECT_EQ(page.find(QStringLiteral("time"))->text(), QStringLiteral("14:05:09"));
    EXPECT_EQ(page.find(QStringLiteral("when"))->text(), QStringLiteral("07/03/2026 14:05:09"));
    EXPECT_EQ(page.find(QStringLiteral("title"))->text(), QStringLiteral("Relação de Chapas"));
    // The count keeps the item's place once it is known.
    EXPECT_DOUBLE_EQ(page.find(QStringLiteral("count"))->rect.left(), 40);
    // The count must also belong to the same band as the page number beside it, as if its text had
    // been known from the start.
    EXPECT_EQ(page.find(QStringLiteral("count"))->band, page.find(QStringLiteral("page"))->band);
}

// Replaces marked-up text by plain lines and checks that the item, and with it the band, grows to
// hold them.
TEST(TextItems, RichTextTakesReplacedLinesAndGrowsWhenAsked) {
    Report r;
    auto& band = r.addDetail(nullptr, 10);
    auto& notes = band.addNamed<RichText>(QStringLiteral("notes"), QRectF(0, 0, 60, 5),
                                          QStringLiteral("<b>Observações</b> de projeto"));
    notes.setFont(font(QStringLiteral("MS Serif"), 9));
    // These lines are taken literally: the words in angle brackets must be printed as they are,
    // not read as a tag. The empty string stands for a blank line, which makes three lines in all.
    notes.setLines({QStringLiteral("Primeira linha <sem marcação>"), QString(), QStringLiteral("Terceira linha")});
    notes.setAutoStretch(true);
    r.addSummary(5).addNamed<Label>(QStringLiteral("after"), QRectF(0, 0, 20, 5), QStringLiteral("fim"));
    const Page page = runOnePage(r);
    const Element& e = *page.find(QStringLiteral("notes"));
    EXPECT_EQ(e.kind, ElementKind::RichText);
    EXPECT_TRUE(e.text().startsWith(QStringLiteral("Primeira linha <sem marcação>\n")));
    EXPECT_TRUE(e.text().endsWith(QStringLiteral("Terceira linha")));
    EXPECT_GT(e.rect.height(), 10.0);   // three lines of 9 points
    // The item starts at the top of the band, so the summary follows at the margin plus the item's
    // new height.
    EXPECT_NEAR(page.find(QStringLiteral("after"))->rect.top(), 10 + e.rect.height(), 1e-6);
}
