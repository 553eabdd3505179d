/*
 * Measures and wraps text in millimetres, by taking pixel sizes from an in-memory image set to
 * 1200 dots per inch and dividing by its dots per millimetre. A measurement first finds its font's
 * cached entry, and measured widths are kept there until the table fills up or they are forgotten.
 * Wrapping normally asks for the whole width first, so that a paragraph that fits skips line
 * breaking.
 */
#include "platform/report/TextMetrics.h"

#include "platform/report/FigureWidths.h"
#include "platform/report/Fonts.h"
#include "platform/text/StringHash.h"

#include <QFontMetricsF>
#include <QTextLayout>

#include <unordered_map>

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
    std::unordered_map<QString, double, text::StringHash> widths;
    FigureWidths figures;
};

TextMetrics& TextMetrics::instance() {
    static TextMetrics metrics;
    return metrics;
}

// Font metrics take their resolution from the device they are built on, so it is set here, before
// any entry exists: 1200 / 0.0254 rounds to 47244 dots per metre.
TextMetrics::TextMetrics() : device_(1, 1, QImage::Format_ARGB32_Premultiplied) {
    installFontSubstitutes();
    const int dotsPerMeter = qRound(kDotsPerInch / 0.0254);
    device_.setDotsPerMeterX(dotsPerMeter);
    device_.setDotsPerMeterY(dotsPerMeter);
}

// Tries the few recent fonts before building a key. The raw pointers in recent_ stay good because
// cache_ holds its entries by unique_ptr and drops none, so a rehash moves no Entry; the
// references metrics() returns rely on the same.
TextMetrics::Entry& TextMetrics::entry(const QFont& font) {
    if (recent_[lastRecent_].entry && recent_[lastRecent_].font == font)
        return *recent_[lastRecent_].entry;
    for (size_t i = 0; i < recent_.size(); ++i) {
        if (recent_[i].entry && recent_[i].font == font) {
            lastRecent_ = i;
            return *recent_[i].entry;
        }
    }
    const QString key = font.key();
    auto it = cache_.find(key);
    if (it == cache_.end())
        it = cache_.emplace(key, std::make_unique<Entry>(font, &device_)).first;
    // The slot after the last one used is overwritten, so the font met just before this one stays
    // at hand.
    lastRecent_ = (lastRecent_ + 1) % recent_.size();
    recent_[lastRecent_] = {font, it->second.get()};
    return *it->second;
}

const FontMetricsMm& TextMetrics::metrics(const QFont& font) {
    return entry(font).mm;
}

double TextMetrics::width(const QFont& font, const QString& text) {
    if (text.isEmpty())
        return 0;
    Entry& e = entry(font);
    if (const std::optional<double> figures = e.figures.width(e.metricsPx, text))
        return *figures / dotsPerMm();
    const auto known = e.widths.find(text);
    if (known != e.widths.end())
        return known->second;
    // A full table is emptied whole, and refills from the texts that follow.
    if (e.widths.size() >= kWidthsKept)
        e.widths.clear();
    return e.widths.emplace(text, e.metricsPx.horizontalAdvance(text) / dotsPerMm()).first->second;
}

void TextMetrics::forgetWidths() {
    for (auto& [key, e] : cache_) {
        e->widths.clear();
        e->figures.forget();
    }
}

QStringList TextMetrics::wrap(const QFont& font, const QString& paragraph, double widthMm,
                              std::vector<double>* laidOutWidths, bool probablyWider) {
    QStringList lines;
    if (laidOutWidths)
        laidOutWidths->clear();
    auto whole = [&](double w) {
        lines = QStringList{paragraph};
        if (laidOutWidths) {
            laidOutWidths->clear();
            laidOutWidths->push_back(w);
        }
        return lines;
    };
    // An empty paragraph is still one line, of width 0, so that it keeps its height in the block.
    if (paragraph.isEmpty())
        return whole(0);
    if (!probablyWider) {
        if (const double w = width(font, paragraph); w <= widthMm)
            return whole(w);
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
        if (laidOutWidths)
            laidOutWidths->push_back(line.naturalTextWidth() / dotsPerMm());
    }
    layout.endLayout();
    // A paragraph that fits after all stays as it came, trailing blanks and all.
    if (probablyWider && lines.size() == 1) {
        // A single line can still be too wide once its trailing blanks count; then the trimmed
        // line stays, as it would without the estimate.
        if (const double w = width(font, paragraph); w <= widthMm)
            return whole(w);
    }
    return lines;
}

} // namespace report::detail
