/*
 * Sets up and reads the two date boxes of a period filter, which together count as blank, as a
 * typed period or as neither.
 */
#include "order_printing/PeriodFields.h"

#include "platform/text/Format.h"
#include "platform/ui/MaskEdit.h"

namespace order_printing {

void makeDateBox(ui::MaskEdit& box) { box.setEditMask(QString::fromLatin1(kDateMask)); }

bool periodBlank(const ui::MaskEdit& from, const ui::MaskEdit& to) { return from.isBlank() && to.isBlank(); }

std::optional<Period> typedPeriod(const ui::MaskEdit& from, const ui::MaskEdit& to) {
    if (!from.isComplete() || !to.isComplete())
        return std::nullopt;
    bool okFrom = false, okTo = false;
    const QDate a = text::parseDate(from.text(), &okFrom);
    const QDate b = text::parseDate(to.text(), &okTo);
    if (!okFrom || !okTo || !a.isValid() || !b.isValid())
        return std::nullopt;
    // The order of the dates is not checked, so the first may lie after the second.
    return Period{a, b};
}

} // namespace order_printing
