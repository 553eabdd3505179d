#include "platform/report/TextMetrics.h"

#include "platform/report/Fonts.h"

#include <QFontMetricsF>
#include <QHash>
#include <QTextLayout>

namespace report::detail {

namespace {
constexpr int kWidthsKept = 8192;   // per font
}

struct TextMetrics::Entry {
    Entry(const QFont& font, QPaintDevice* device) : metricsPx(font, device) {
        const double perMm = TextMetrics::dotsPerMm();
        mm.ascent = metricsPx.ascent() / perMm;
        mm.descent = metricsPx.descent() / perMm;
        mm.lineSpacing = metricsPx.lineSpacing() / perMm;
    }
    QFontMetricsF metricsPx;
    FontMetricsMm mm;
    // Widths of the texts measured lately, in mm: measuring shapes the text, which took a quarter
    // of a long report's layout, and reports repeat their dates, codes, captions and amounts.
    QHash<QString, double> widths;
};

TextMetrics& TextMetrics::instance() {
    static TextMetrics metrics;
    return metrics;
}

TextMetrics::TextMetrics() : device_(1, 1, QImage::Format_ARGB32_Premultiplied) {
    installFontSubstitutes();
    const int dotsPerMeter = qRound(kDotsPerInch / 0.0254);
    device_.setDotsPerMeterX(dotsPerMeter);
    device_.setDotsPerMeterY(dotsPerMeter);
}

TextMetrics::Entry& TextMetrics::entry(const QFont& font) {
    if (last_ && font == lastFont_)
        return *last_;
    const QString key = font.key();
    auto it = cache_.find(key);
    if (it == cache_.end())
        it = cache_.emplace(key, std::make_unique<Entry>(font, &device_)).first;
    lastFont_ = font;
    last_ = it->second.get();
    return *last_;
}

const FontMetricsMm& TextMetrics::metrics(const QFont& font) {
    return entry(font).mm;
}

double TextMetrics::width(const QFont& font, const QString& text) {
    if (text.isEmpty())
        return 0;
    Entry& e = entry(font);
    const auto known = e.widths.constFind(text);
    if (known != e.widths.cend())
        return *known;
    if (e.widths.size() >= kWidthsKept)
        e.widths.clear();
    return *e.widths.insert(text, e.metricsPx.horizontalAdvance(text) / dotsPerMm());
}

void TextMetrics::forgetWidths() {
    for (auto& [key, e] : cache_)
        e->widths.clear();
}

QStringList TextMetrics::wrap(const QFont& font, const QString& paragraph, double widthMm) {
    QStringList lines;
    if (paragraph.isEmpty() || width(font, paragraph) <= widthMm) {
        lines << paragraph;
        return lines;
    }
    QTextLayout layout(paragraph, font, &device_);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    const double widthPx = widthMm * dotsPerMm();
    for (;;) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(widthPx);
        QString text = paragraph.mid(line.textStart(), line.textLength());
        while (!text.isEmpty() && text.back().isSpace())
            text.chop(1);
        lines << text;
    }
    layout.endLayout();
    return lines;
}

} // namespace report::detail
