#pragma once

// Report geometry is kept in millimetres. The shop's print forms were drawn in screen units of
// 96 to the inch; these helpers take such figures as they stand.

#include <QPointF>
#include <QRectF>
#include <QSizeF>

namespace report {

inline constexpr double kMmPerInch = 25.4;
inline constexpr double kUnitsPerInch = 96.0;

constexpr double units96ToMm(double units) { return units * kMmPerInch / kUnitsPerInch; }
constexpr double mmToUnits96(double mm) { return mm * kUnitsPerInch / kMmPerInch; }
constexpr double pointsToMm(double points) { return points * kMmPerInch / 72.0; }

// A rectangle given in 96-per-inch units, returned in millimetres.
inline QRectF rectFromUnits96(double left, double top, double width, double height) {
    return QRectF(units96ToMm(left), units96ToMm(top), units96ToMm(width), units96ToMm(height));
}

} // namespace report
