/*
 * Lays HTML out with a QTextDocument to learn its height, then emits a single piece carrying the
 * HTML, the font and the final rectangle. Measuring happens in the reference device's dots and
 * results are turned back into millimetres, so both conversions must use the same dotsPerMm().
 */
#include "platform/report/RichText.h"

#include "platform/report/Fonts.h"
#include "platform/report/TextMetrics.h"

#include <QAbstractTextDocumentLayout>
#include <QTextDocument>

namespace report {

namespace detail {

// The default font is set before the HTML is read and the width last; size() is meaningful to
// callers only after that, and is in dots.
void setUpRichDocument(QTextDocument& document, const QString& html, const QFont& font, double widthMm) {
    document.documentLayout()->setPaintDevice(TextMetrics::instance().device());
    document.setDefaultFont(font);
    document.setDocumentMargin(0);
    document.setHtml(html);
    document.setTextWidth(widthMm * TextMetrics::dotsPerMm());
}

} // namespace detail

RichText::RichText(const QRectF& rect, const QString& html)
    : Item(rect), html_(html), font_(report::font(QStringLiteral("Arial"), 10)) {}

void RichText::setLines(const QStringList& lines) {
    QStringList paragraphs;
    paragraphs.reserve(lines.size());
    // Escaping keeps a line such as "a<b" from being read as markup. An empty line becomes a
    // non-breaking space so that its paragraph keeps a line's height.
    for (const QString& line : lines)
        paragraphs << QStringLiteral("<p style=\"margin:0\">%1</p>")
                          .arg(line.isEmpty() ? QStringLiteral("&nbsp;") : line.toHtmlEscaped());
    html_ = paragraphs.join(QString());
}

void RichText::compose(const PrintContext&, std::vector<detail::Piece>& out) const {
    if (html_.isEmpty())
        return;
    detail::Piece piece;
    Element& e = piece.element;
    e.kind = ElementKind::RichText;
    e.name = name();
    e.rect = rect();
    e.html = html_;
    e.font = font_;
    QTextDocument document;
    detail::setUpRichDocument(document, html_, font_, rect().width());
    const double height = document.size().height() / detail::TextMetrics::dotsPerMm();
    if (autoStretch_ && height > e.rect.height())
        e.rect.setHeight(height);
    // After stretching, the rectangle is as high as the text and nothing is clipped. Without it,
    // 12 mm of text in a 10 mm rectangle is clipped; the 0.01 mm margin absorbs rounding.
    e.clip = height > e.rect.height() + 0.01;
    piece.grows = autoStretch_;
    // Plain lines for tests and the spreadsheet export.
    const QStringList lines = document.toPlainText().split(QLatin1Char('\n'));
    // All lines share the item's top left corner as origin, so they carry text but no real line
    // positions.
    for (const QString& line : lines)
        e.lines.push_back(TextLine{line, e.rect.topLeft(), 0});
    out.push_back(std::move(piece));
}

} // namespace report
