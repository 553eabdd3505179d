/*
 * Supplies a fixed list of 20 colours by index.
 */
#include "platform/chart/ChartPalette.h"

#include <array>

namespace chart {

QColor paletteColor(int index) {
    static constexpr std::array<QRgb, 20> colors{
        0xe6194b, 0x3cb44b, 0xffe119, 0x4363d8, 0xf58231, 0x911eb4, 0x42d4f4, 0xf032e6, 0xbfef45, 0xfabed4,
        0x469990, 0xdcbeff, 0x9a6324, 0xfffac8, 0x800000, 0xaaffc3, 0x808000, 0xffd8b1, 0x000075, 0xa9a9a9};
    // The list repeats and the sign is dropped: 20 gives the first colour again, and -3 the same
    // as 3.
    const auto i = static_cast<size_t>(index < 0 ? -index : index) % colors.size();
    return QColor::fromRgb(colors[i]);
}

} // namespace chart
