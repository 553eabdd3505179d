/*
 * Builds page setups that keep the paper upright and turn it only when its size is asked for, so
 * the orientation can change at any time.
 */
#include "platform/report/PageSetup.h"

namespace report {

PageSetup PageSetup::a4(Orientation orientation) {
    return custom(210.0, 297.0, orientation);
}

PageSetup PageSetup::letter(Orientation orientation) {
    return custom(215.9, 279.4, orientation);
}

PageSetup PageSetup::custom(double widthMm, double heightMm, Orientation orientation) {
    PageSetup setup;
    setup.paper = QSizeF(widthMm, heightMm);
    setup.orientation = orientation;
    return setup;
}

PageSetup& PageSetup::setMargins(double left, double top, double right, double bottom) {
    margins = QMarginsF(left, top, right, bottom);
    return *this;
}

QSizeF PageSetup::size() const {
    // A4 in landscape gives 297 by 210; the margins don't turn with it.
    return orientation == Orientation::Portrait ? paper : paper.transposed();
}

} // namespace report
