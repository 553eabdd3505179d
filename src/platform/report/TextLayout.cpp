#include "platform/report/TextLayout.h"

#include "platform/report/TextMetrics.h"

#include <algorithm>

namespace report::detail {

namespace {

QStringList paragraphsOf(const QString& text) {
    if (!text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r')))
        return {text};
    QString normal = text;
    normal.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    normal.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return normal.split(QLatin1Char('\n'));
}

} // namespace

TextBlock layoutText(const QString& text, const TextStyle& style, const QRectF& rect) {
    TextMetrics& tm = TextMetrics::instance();
    const FontMetricsMm& fm = tm.metrics(style.font);

    TextBlock block;
    block.rect = rect;
    block.lineHeight = fm.lineSpacing;
    block.descent = fm.descent;

    QStringList lines;
    std::vector<bool> endsParagraph;
    const QStringList paragraphs = paragraphsOf(text);
    for (const QString& paragraph : paragraphs) {
        if (style.wordWrap && rect.width() > 0) {
            const QStringList wrapped = tm.wrap(style.font, paragraph, rect.width());
            for (int i = 0; i < wrapped.size(); ++i) {
                lines << wrapped[i];
                endsParagraph.push_back(i == wrapped.size() - 1);
            }
        } else {
            lines << paragraph;
            endsParagraph.push_back(true);
        }
    }

    std::vector<double> widths;
    widths.reserve(static_cast<size_t>(lines.size()));
    double widest = 0;
    for (const QString& line : lines) {
        widths.push_back(tm.width(style.font, line));
        widest = std::max(widest, widths.back());
    }

    QRectF& r = block.rect;
    const Qt::Alignment h = style.alignment & Qt::AlignHorizontal_Mask;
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
        const double w = widths[static_cast<size_t>(i)];
        TextLine line;
        line.text = lines[i];
        double x = r.left();
        if (h & Qt::AlignRight)
            x = r.right() - w;
        else if (h & Qt::AlignHCenter)
            x = r.left() + (r.width() - w) / 2;
        else if ((h & Qt::AlignJustify) && style.wordWrap && !endsParagraph[static_cast<size_t>(i)]) {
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

} // namespace report::detail
