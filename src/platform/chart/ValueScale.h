#pragma once

#include <QVector>

namespace chart {

// The ticks of a value axis: round steps (1, 2 or 5 times a power of ten) from a round value at or
// below the lowest value (and zero) to one at or above the highest.
struct ValueScale {
    double minimum = 0;
    double maximum = 1;
    double step = 0.2;
    QVector<double> ticks() const;
};

ValueScale valueScale(double lowest, double highest, int maxTicks = 6);

} // namespace chart
