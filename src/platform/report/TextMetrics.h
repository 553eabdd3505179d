#pragma once

// Text is measured once, on a fixed high-resolution reference device, so that line breaks and
// widths in the page model do not depend on the screen or printer that later draws it.

#include <QFont>
#include <QImage>
#include <QString>
#include <QStringList>

#include <array>
#include <memory>
#include <vector>
#include <unordered_map>

class QFontMetricsF;

namespace report::detail {

struct FontMetricsMm {
    double ascent = 0;
    double descent = 0;
    double lineSpacing = 0;
};

class TextMetrics {
public:
    static TextMetrics& instance();

    const FontMetricsMm& metrics(const QFont& font);
    double width(const QFont& font, const QString& text);
    // Breaks one paragraph into lines no wider than the width; a word longer than the width is
    // broken where it must be. Trailing blanks of a line are dropped. laidOutWidths, when given,
    // gets each line's width as laid out within its paragraph, mm: it differs from the line's own
    // width (width()) by the kerning at the break, well under an em. probablyWider: the paragraph
    // is not measured whole first, as the caller's estimate says it will not fit; the lines are
    // the same either way.
    QStringList wrap(const QFont& font, const QString& paragraph, double widthMm,
                     std::vector<double>* laidOutWidths = nullptr, bool probablyWider = false);

    // Forgets the widths measured so far (benchmarks measure a report's layout as its first run).
    void forgetWidths();

    QPaintDevice* device() { return &device_; }
    static constexpr double kDotsPerInch = 1200.0;
    static constexpr double dotsPerMm() { return kDotsPerInch / 25.4; }

private:
    TextMetrics();
    struct Entry;
    Entry& entry(const QFont& font);

    QImage device_;
    std::unordered_map<QString, std::unique_ptr<Entry>> cache_;
    // The fonts met lately, found without building their keys: a report moves between a few
    // (a text that does not fit is tried at smaller sizes, then its band goes on in its own).
    struct Recent {
        QFont font;
        Entry* entry = nullptr;
    };
    std::array<Recent, 4> recent_;
    size_t lastRecent_ = 0;
};

} // namespace report::detail
