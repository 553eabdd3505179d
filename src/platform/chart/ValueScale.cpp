/*
 * Chooses a round step and bounds for a value axis, then lists its ticks.
 */
#include "platform/chart/ValueScale.h"

#include <cmath>

namespace chart {

QVector<double> ValueScale::ticks() const {
    QVector<double> out;
    // Rounded, because 0.6 / 0.2 falls just under 3 and truncating would drop the last tick.
    const int count = static_cast<int>(std::llround((maximum - minimum) / step));
    for (int i = 0; i <= count; ++i) {
        const double v = minimum + i * step;
        out.append(std::abs(v) < step * 1e-9 ? 0.0 : v);   // no "-0"
    }
    return out;
}

ValueScale valueScale(double lowest, double highest, int maxTicks) {
    double lo = std::min(lowest, 0.0);
    double hi = std::max(highest, 0.0);
    if (!std::isfinite(lo) || !std::isfinite(hi))
        return {};
    if (hi - lo <= 0)
        hi = lo + 1;

    // For 0 to 37 and 6 ticks, rough is 7.4 and power 1; 1, 2 and 5 are too small, so the step is
    // 10 and the axis ends at 40. Rounding both ends outwards can exceed maxTicks by one.
    const double rough = (hi - lo) / std::max(1, maxTicks - 1);
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    double step = power * 10;
    for (double m : {1.0, 2.0, 5.0}) {
        if (power * m >= rough) {
            step = power * m;
            break;
        }
    }
    ValueScale scale;
    scale.step = step;
    // The slack keeps a value that is a step multiple but for rounding from adding a step.
    scale.minimum = std::floor(lo / step + 1e-9) * step;
    scale.maximum = std::ceil(hi / step - 1e-9) * step;
    return scale;
}

} // namespace chart
