#include "platform/report/TextLayout.h"

#include "platform/report/TextMetrics.h"

#include <QVarLengthArray>

#include <algorithm>
#include <cmath>

namespace report::detail {

namespace {

bool isOneParagraph(const QString& text) {
    return !text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r'));
}

QStringList paragraphsOf(const QString& text) {
    if (isOneParagraph(text))
        return {text};
    QString normal = text;
    normal.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    normal.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return normal.split(QLatin1Char('\n'));
}

// The text placed in the rectangle as the style says, whether it fits or not. probablyWider: a
// one-paragraph text wrapped is estimated wider than the rectangle (TextMetrics::wrap).
TextBlock placeText(const QString& text, const TextStyle& style, const QRectF& rect, bool probablyWider = false) {
    TextMetrics& tm = TextMetrics::instance();
    const FontMetricsMm& fm = tm.metrics(style.font);

    TextBlock block{.rect = rect, .lineHeight = fm.lineSpacing, .descent = fm.descent, .font = style.font};

    // Most texts are one line: kept on the stack, their lines cost no allocation of their own.
    QVarLengthArray<QString, 4> lines;
    QVarLengthArray<bool, 4> endsParagraph;
    QVarLengthArray<double, 4> laidOut;   // a wrapped line's width within its paragraph; -1: none
    std::vector<double> wrappedWidths;
    auto addParagraph = [&](const QString& paragraph, bool wider) {
        if (style.wordWrap && rect.width() > 0) {
            const QStringList wrapped = tm.wrap(style.font, paragraph, rect.width(), &wrappedWidths, wider);
            for (int i = 0; i < wrapped.size(); ++i) {
                lines.append(wrapped[i]);
                endsParagraph.append(i == wrapped.size() - 1);
                laidOut.append(wrappedWidths[static_cast<size_t>(i)]);
            }
        } else {
            lines.append(paragraph);
            endsParagraph.append(true);
            laidOut.append(-1);
        }
    };
    if (isOneParagraph(text)) {
        addParagraph(text, probablyWider);
    } else {
        for (const QString& paragraph : paragraphsOf(text))
            addParagraph(paragraph, false);
    }

    const Qt::Alignment h = style.alignment & Qt::AlignHorizontal_Mask;
    // A wrapped line of a left-aligned text more than a line's height inside its width is not
    // measured on its own: only whether it overflows asks for its width, and its width within the
    // paragraph, a kerning away, answers that. Measuring shapes the text again, and long texts
    // wrapped are a good part of a statement's shaping.
    const bool onlyOverflowAsks = !(h & (Qt::AlignRight | Qt::AlignHCenter | Qt::AlignJustify)) && !style.autoSize;
    QVarLengthArray<double, 4> widths;
    double widest = 0;
    for (int i = 0; i < lines.size(); ++i) {
        const bool farInside = onlyOverflowAsks && laidOut[i] >= 0 && laidOut[i] + fm.lineSpacing < rect.width();
        widths.append(farInside ? laidOut[i] : tm.width(style.font, lines[i]));
        widest = std::max(widest, widths.back());
    }

    QRectF& r = block.rect;
    if (style.autoSize && !style.wordWrap) {
        if (h & Qt::AlignRight)
            r.setLeft(r.right() - widest);
        else if (h & Qt::AlignHCenter)
            r = QRectF(r.center().x() - widest / 2, r.top(), widest, r.height());
        else
            r.setWidth(widest);
    }
    const double textHeight = fm.lineSpacing * lines.size();
    if (style.autoStretch && textHeight > r.height())
        r.setHeight(textHeight);

    double top = r.top();
    const Qt::Alignment v = style.alignment & Qt::AlignVertical_Mask;
    if (textHeight < r.height()) {
        if (v & Qt::AlignBottom)
            top = r.bottom() - textHeight;
        else if (v & Qt::AlignVCenter)
            top = r.top() + (r.height() - textHeight) / 2;
    }

    block.lines.reserve(static_cast<size_t>(lines.size()));
    for (int i = 0; i < lines.size(); ++i) {
        const double w = widths[i];
        TextLine line;
        line.text = std::move(lines[i]);
        double x = r.left();
        if (h & Qt::AlignRight)
            x = r.right() - w;
        else if (h & Qt::AlignHCenter)
            x = r.left() + (r.width() - w) / 2;
        else if ((h & Qt::AlignJustify) && style.wordWrap && !endsParagraph[i]) {
            const int blanks = static_cast<int>(line.text.count(QLatin1Char(' ')));
            if (blanks > 0 && w < r.width())
                line.wordSpacing = (r.width() - w) / blanks;
        }
        line.origin = QPointF(x, top + i * fm.lineSpacing + fm.ascent);
        block.overflows = block.overflows || w > r.width() + 0.01;
        block.lines.push_back(std::move(line));
    }
    // A single line may hang a little below a tight rectangle; more lines than fit are cut.
    block.overflows = block.overflows || (lines.size() > 1 && textHeight > r.height() + 0.01);
    return block;
}

// Wrapped at the style's font, the rectangle growing downwards to hold every line.
TextBlock wrapped(const QString& text, TextStyle style, const QRectF& rect, bool probablyWider = false) {
    style.wordWrap = true;
    style.autoStretch = true;
    TextBlock block = placeText(text, style, rect, probablyWider);
    block.grew = block.rect.height() > rect.height() + 0.01;
    return block;
}

// A value in the largest font, down to the legible floor, that holds it in its rectangle; wrapped
// at the floor when none does.
TextBlock shrunk(const QString& text, TextStyle style, const QRectF& rect, const TextBlock& asItIs) {
    const double size = style.font.pointSizeF();
    const double floor = std::min(size, kLegibleFloorPoints);
    double widest = 0;
    for (const TextLine& line : asItIs.lines)
        widest = std::max(widest, TextMetrics::instance().width(style.font, line.text));
    const double textHeight = asItIs.lineHeight * static_cast<double>(asItIs.lines.size());
    double ratio = 1;
    if (widest > rect.width())
        ratio = rect.width() / widest;
    if (asItIs.lines.size() > 1 && textHeight > rect.height())
        ratio = std::min(ratio, rect.height() / textHeight);
    // Widths grow with the size nearly in proportion; a quarter point less until it fits.
    for (double points = std::floor(size * ratio * 4) / 4; points >= floor && points < size; points -= 0.25) {
        style.font.setPointSizeF(points);
        TextBlock block = placeText(text, style, rect);
        if (!block.overflows)
            return block;
    }
    // No size down to the floor held it, or its width in proportion says none would.
    style.font.setPointSizeF(floor);
    return wrapped(text, style, rect, true);
}

// A text in a place that cannot grow: the largest size, down to the label's smallest, at which it
// fits on its line or wrapped in the place's height.
TextBlock fitted(const QString& text, TextStyle style, const QRectF& rect, const TextBlock& asItIs) {
    const double size = style.font.pointSizeF();
    style.autoStretch = false;
    TextBlock last = asItIs;
    for (double points = size; points >= kSmallestLabelPoints; points -= 0.25) {
        style.font.setPointSizeF(points);
        style.wordWrap = false;
        TextBlock line = placeText(text, style, rect);
        if (!line.overflows)
            return line;
        style.wordWrap = true;
        last = placeText(text, style, rect);
        if (!last.overflows)
            return last;
    }
    return last;
}

} // namespace

TextBlock layoutText(const QString& text, const TextStyle& style, const QRectF& rect) {
    TextBlock block = placeText(text, style, rect);
    if (!block.overflows || style.autoSize || rect.width() <= 0)
        return block;
    if (style.fixedBox)
        return fitted(text, style, rect, block);
    switch (style.fit) {
    case TextFit::Text:
        return wrapped(text, style, rect);
    case TextFit::Title:
        if (style.spanRight - style.spanLeft > rect.width()) {
            const QRectF across(style.spanLeft, rect.top(), style.spanRight - style.spanLeft, rect.height());
            TextBlock wide = placeText(text, style, across);
            if (!wide.overflows)
                return wide;
            return shrunk(text, style, across, wide);
        }
        return shrunk(text, style, rect, block);
    case TextFit::Value:
        break;
    }
    return shrunk(text, style, rect, block);
}

} // namespace report::detail
