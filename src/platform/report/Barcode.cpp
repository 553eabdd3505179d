/*
 * Turns a text, fixed or read from a dataset field, into bar rectangles and an optional caption
 * for one print of a band. compose takes the text from currentText, has code39Elements split it
 * into narrow and wide elements, fits these to the item's width and appends one piece for the bars
 * and, when asked, another for the text. Text that yields no elements appends neither.
 */
#include "platform/report/Barcode.h"

#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/report/Code39.h"
#include "platform/report/Fonts.h"
#include "platform/report/TextLayout.h"
#include "platform/report/TextMetrics.h"

#include <algorithm>

namespace report {

Barcode::Barcode(const QRectF& rect, const QString& text)
    : Item(rect), text_(text), font_(report::font(QStringLiteral("Arial"), 8)) {}

void Barcode::setField(db::Query* dataSet, const QString& field) {
    dataSet_ = dataSet;
    field_ = field;
}

QString Barcode::currentText() const {
    if (!dataSet_)
        return text_;
    // Without a record to read the text is empty, which gives no elements, so nothing prints.
    if (!dataSet_->isActive() || dataSet_->isEmpty())
        return {};
    return dataSet_->fieldByName(field_).asString();
}

void Barcode::compose(const PrintContext&, std::vector<detail::Piece>& out) const {
    const QString text = currentText();
    const std::vector<int> elements = code39Elements(text);
    if (elements.empty())
        return;

    const QRectF& r = rect();
    double barHeight = r.height();
    const double textHeight =
        showText_ ? detail::TextMetrics::instance().metrics(font_).lineSpacing : 0.0;
    if (showText_)
        barHeight = std::max(0.0, barHeight - textHeight);

    double modules = 0;
    for (int element : elements)
        modules += element == 1 ? 1.0 : ratio_;
    // For elements 1, 2, 1 and ratio 3 the modules come to 5, so a 2 mm rectangle allows at most
    // 0.4 mm for a narrow element; a rectangle without width leaves the set width as it is.
    const double narrow = r.width() > 0 ? std::min(narrow_, r.width() / modules) : narrow_;

    detail::Piece piece;
    Element& e = piece.element;
    e.kind = ElementKind::Barcode;
    e.name = name();
    e.color = color_;
    double x = r.left();
    e.bars.reserve(elements.size() / 2 + 1);
    for (size_t i = 0; i < elements.size(); ++i) {
        const double width = elements[i] == 1 ? narrow : narrow * ratio_;
        // Elements start with a bar, so the odd ones are spaces and only move x on.
        if (i % 2 == 0)
            e.bars.emplace_back(x, r.top(), width, barHeight);
        x += width;
    }
    e.rect = QRectF(r.left(), r.top(), x - r.left(), r.height());
    out.push_back(std::move(piece));

    if (showText_) {
        detail::TextStyle style;
        style.font = font_;
        style.alignment = Qt::AlignHCenter | Qt::AlignTop;
        // Centres the caption under the bars as drawn, which may be narrower than the item.
        const QRectF textRect(r.left(), r.top() + barHeight, x - r.left(), textHeight);
        detail::TextBlock block = detail::layoutText(text, style, textRect);
        detail::Piece caption;
        Element& t = caption.element;
        t.kind = ElementKind::Text;
        t.name = name();
        t.rect = block.rect;
        t.lines = std::move(block.lines);
        t.font = block.font;
        t.color = color_;
        out.push_back(std::move(caption));
    }
}

} // namespace report
