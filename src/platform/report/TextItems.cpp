/*
 * Prints texts from fixed strings, dataset fields, functions and facts of the run. Each subclass
 * only supplies currentText(); TextItem::compose() fetches that text, has makeElement() lay it
 * out, and wraps the result in a piece that says whether it may grow or be split. A page count is
 * not known at that point, so such a piece also points back to its SystemData item.
 */
#include "platform/report/TextItems.h"

#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/report/Fonts.h"
#include "platform/report/TextLayout.h"
#include "platform/text/Format.h"

#include <algorithm>

namespace report {

TextItem::TextItem(const QRectF& rect) : Item(rect), font_(report::font(QStringLiteral("Arial"), 10)) {}

Element TextItem::makeElement(const QString& text, const PrintContext& context, bool* grew, double* lineHeight) const {
    // Fonts are given where the structures are made: a font made empty takes the application's
    // font under a lock first, which cost about a twentieth of a long report's layout.
    detail::TextStyle style{.font = font_,
                            .alignment = alignment_,
                            .wordWrap = wordWrap_,
                            .autoStretch = autoStretch_,
                            .autoSize = autoSize_,
                            .fit = fit()};
    if (fit() == TextFit::Title) {
        const auto [left, right] = titleSpan(context);
        style.spanLeft = left;
        style.spanRight = right;
    }
    // In a band of fixed height the text must fit its own box, because the band cannot grow around
    // it.
    style.fixedBox = context.fixedHeight;
    detail::TextBlock block = detail::layoutText(text, style, rect());

    // Takes the font from the layout rather than font_, since fitting may have shrunk it.
    Element e(block.font);
    e.kind = ElementKind::Text;
    e.name = name();
    e.rect = block.rect;
    e.lines = std::move(block.lines);
    e.color = color_;
    e.clip = block.overflows;
    e.fill = background_;
    e.border = border_;
    if (grew)
        *grew = block.grew;
    if (lineHeight)
        *lineHeight = block.lineHeight;
    return e;
}

// Narrows the band's width to the gap between the nearest neighbours on the same line. In a band
// 190 wide, a title from 60 to 100 with items at 0 to 40 and 150 to 190 gets the span 40 to 150.
// Items that overlap the title horizontally narrow nothing.
std::pair<double, double> TextItem::titleSpan(const PrintContext& context) const {
    constexpr double kEpsilon = 0.001;
    const QRectF& r = rect();
    double left = 0;
    double right = context.bandWidth;
    if (context.bandItems) {
        for (const auto& item : *context.bandItems) {
            const QRectF& o = item->rect();
            // Items that merely touch the title's top or bottom edge are on another line; the
            // epsilon keeps rounding from making them neighbours.
            if (item.get() == this || !item->isVisible() || o.bottom() <= r.top() + kEpsilon || o.top() >= r.bottom() - kEpsilon)
                continue;
            if (o.right() <= r.left() + kEpsilon)
                left = std::max(left, o.right());
            else if (o.left() >= r.right() - kEpsilon)
                right = std::min(right, o.left());
        }
    }
    return {left, right};
}

void TextItem::compose(const PrintContext& context, std::vector<detail::Piece>& out) const {
    const QString text = currentText(context);
    // An empty text still prints when it has a background or border to show.
    if (text.isEmpty() && !background_.isValid() && border_.sides == NoSides)
        return;
    bool grew = false;
    double lineHeight = 0;
    detail::Piece piece{.element = makeElement(text, context, &grew, &lineHeight)};
    piece.lineHeight = lineHeight;
    // A text that wrapped to fit counts as growing even when autoStretch_ is off.
    piece.grows = autoStretch_ || grew;
    // A single line cannot be divided between pages.
    piece.splittable = piece.grows && piece.element.lines.size() > 1;
    // The distance from the box's top to the first line's origin: 3.5 for an origin at y 13.5 in a
    // box whose top is 10.
    if (!piece.element.lines.empty())
        piece.lineAscent = piece.element.lines.front().origin.y() - piece.element.rect.top();
    // The cast is unchecked, so needsPageCount() may return true only in SystemData or a class
    // derived from it.
    if (needsPageCount())
        piece.pageCountSource = static_cast<const SystemData*>(this);
    out.push_back(std::move(piece));
}

Label::Label(const QRectF& rect, const QString& text) : TextItem(rect), text_(text) {}

DbText::DbText(const QRectF& rect, db::Query* dataSet, const QString& field, const QString& mask)
    : TextItem(rect), dataSet_(dataSet), field_(field), mask_(mask) {}

QString DbText::currentText(const PrintContext&) const {
    // The field is looked up only when there is a current row to read; otherwise the text is
    // empty.
    if (!dataSet_ || !dataSet_->isActive() || dataSet_->isEmpty())
        return {};
    const db::Field& field = dataSet_->fieldByName(field_);
    return text::displayText(field.value(), mask_.isEmpty() ? field.displayFormat() : mask_);
}

Expression::Expression(const QRectF& rect, Function function)
    : TextItem(rect), function_(std::move(function)) {}

// Wrapping makes fit() answer Text unless setFit() says otherwise, and stretching marks the piece
// as growing.
Memo::Memo(const QRectF& rect, const QString& text) : TextItem(rect) {
    setWordWrap(true);
    setAutoStretch(true);
    setText(text);
}

void Memo::setText(const QString& text) {
    QString normal = text;
    // Pairs must be replaced before single carriage returns: "a\r\nb" gives two lines, while the
    // reverse order would put an empty one between them.
    normal.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    normal.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    lines_ = normal.isEmpty() ? QStringList() : normal.split(QLatin1Char('\n'));
}

QString Memo::currentText(const PrintContext&) const {
    return lines_.join(QLatin1Char('\n'));
}

SystemData::SystemData(const QRectF& rect, Kind kind, const QString& prefix)
    : TextItem(rect), kind_(kind), prefix_(prefix) {}

bool SystemData::needsPageCount() const {
    return kind_ == Kind::PageCount;
}

QString SystemData::currentText(const PrintContext& context) const {
    // Prints a page count as 0 for now; the other kinds ignore this argument and are already
    // final.
    return textWithPageCount(context, 0);
}

// Date and time come from the context, not the clock, so calling again with the same context gives
// the same text.
QString SystemData::textWithPageCount(const PrintContext& context, int pageCount) const {
    switch (kind_) {
    case Kind::PageNumber:
        return prefix_ + QString::number(context.pageNumber);
    case Kind::PageCount:
        return prefix_ + QString::number(pageCount);
    case Kind::Date:
        return prefix_ + context.now.date().toString(QStringLiteral("dd/MM/yyyy"));
    case Kind::Time:
        return prefix_ + context.now.time().toString(QStringLiteral("HH:mm:ss"));
    case Kind::DateTime:
        return prefix_ + context.now.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    case Kind::Title:
        return prefix_ + context.title;
    }
    return prefix_;
}

} // namespace report
