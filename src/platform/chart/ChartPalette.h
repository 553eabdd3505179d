#pragma once

#include <QColor>

namespace chart {

// The colours given to bars, points and slices in turn; distinct from each other on white paper.
QColor paletteColor(int index);

} // namespace chart
