#pragma once

#include <QMarginsF>
#include <QSizeF>

namespace report {

enum class Orientation { Portrait, Landscape };

// Paper and margins of a report, in millimetres. The paper size is given upright; the orientation
// turns it.
struct PageSetup {
    QSizeF paper{210.0, 297.0};
    Orientation orientation = Orientation::Portrait;
    QMarginsF margins{10.0, 10.0, 10.0, 10.0};   // left, top, right, bottom

    static PageSetup a4(Orientation orientation = Orientation::Portrait);
    static PageSetup letter(Orientation orientation = Orientation::Portrait);
    static PageSetup custom(double widthMm, double heightMm,
                            Orientation orientation = Orientation::Portrait);

    PageSetup& setMargins(double left, double top, double right, double bottom);

    // The paper as it lies for printing.
    QSizeF size() const;
    double contentWidth() const { return size().width() - margins.left() - margins.right(); }
    double contentTop() const { return margins.top(); }
    double contentBottom() const { return size().height() - margins.bottom(); }
};

} // namespace report
