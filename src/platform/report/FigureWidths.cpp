#include "platform/report/FigureWidths.h"

#include <QFontMetricsF>
#include <QString>

namespace report::detail {

namespace {

// Each ASCII character's place in kCharacters, -1 for the others.
constexpr std::array<signed char, 128> indexTable() {
    std::array<signed char, 128> t{};
    t.fill(-1);
    for (size_t i = 0; i < FigureWidths::kCharacters.size(); ++i)
        t[FigureWidths::kCharacters[i]] = static_cast<signed char>(i);
    return t;
}
constexpr std::array<signed char, 128> kIndex = indexTable();

int indexOf(QChar c) { return c.unicode() < 128 ? kIndex[c.unicode()] : -1; }

} // namespace

std::optional<double> FigureWidths::width(const QFontMetricsF& metrics, QStringView text) {
    if (text.isEmpty())
        return std::nullopt;
    // A long text is seldom figures alone, and the shaper's own pace evens out over it.
    constexpr qsizetype kLongest = 32;
    if (text.size() > kLongest)
        return std::nullopt;
    int indices[kLongest] = {};
    for (qsizetype i = 0; i < text.size(); ++i) {
        indices[i] = indexOf(text[i]);
        if (indices[i] < 0)
            return std::nullopt;
    }
    // Advances are whole 64ths of a pixel: the sum in doubles is exact, as the shaper's is.
    double sum = advance(metrics, indices[0]);
    for (qsizetype i = 1; i < text.size(); ++i)
        sum += advance(metrics, indices[i]) + kerning(metrics, indices[i - 1], indices[i]);
    return sum;
}

void FigureWidths::forget() {
    advances_ = filled<kCount>();
    kernings_ = filled<kCount * kCount>();
}

double FigureWidths::advance(const QFontMetricsF& metrics, int index) {
    double& a = advances_[static_cast<size_t>(index)];
    if (a == kUnknown)
        a = metrics.horizontalAdvance(QString(QChar(kCharacters[static_cast<size_t>(index)])));
    return a;
}

double FigureWidths::kerning(const QFontMetricsF& metrics, int left, int right) {
    double& k = kernings_[static_cast<size_t>(left * kCount + right)];
    if (k == kUnknown) {
        const QChar pair[] = {QChar(kCharacters[static_cast<size_t>(left)]), QChar(kCharacters[static_cast<size_t>(right)])};
        k = metrics.horizontalAdvance(QString(pair, 2)) - advance(metrics, left) - advance(metrics, right);
    }
    return k;
}

} // namespace report::detail
