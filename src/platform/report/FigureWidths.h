#pragma once

#include <QStringView>

#include <array>
#include <optional>

class QFontMetricsF;

namespace report::detail {

// The width of a text made only of figures and the marks that go with them (amounts, dates,
// numbers, codes), summed from each character's advance and the kerning between each pair of
// neighbours, both measured once per font. Shaping a short text whole cost more than anything else
// in laying out a page of amounts, and most of a statement's texts are new ones. The shaper makes
// no ligatures or other contextual forms of these characters, so the sum is the width the shaper
// gives, to the last fraction of a pixel (the report tests hold both side by side).
class FigureWidths {
public:
    // Pixels of the metrics' device; empty when the text has another character.
    std::optional<double> width(const QFontMetricsF& metrics, QStringView text);
    void forget();

    static constexpr std::u16string_view kCharacters = u"0123456789.,-/:()% ";

private:
    static constexpr int kCount = static_cast<int>(kCharacters.size());
    double advance(const QFontMetricsF& metrics, int index);
    double kerning(const QFontMetricsF& metrics, int left, int right);

    static constexpr double kUnknown = -1e300;
    std::array<double, kCount> advances_ = filled<kCount>();
    std::array<double, kCount * kCount> kernings_ = filled<kCount * kCount>();

    template <size_t N>
    static constexpr std::array<double, N> filled() {
        std::array<double, N> a{};
        a.fill(kUnknown);
        return a;
    }
};

} // namespace report::detail
