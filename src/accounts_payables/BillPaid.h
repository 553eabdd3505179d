#pragma once

#include "platform/text/Format.h"

#include <QString>

namespace accounts_payables {

// Whether anything of a bill has been paid, as the payables windows decide what may still be done
// with it. CREDI is what was paid so far: a supplier's credit (a bill of a negative amount) brought
// in, in part or whole, or netted with other bills, goes below zero. So it is anything but 0 to the
// cent, never above 0 alone. Such a bill is neither altered nor deleted, nor marked to be paid at
// its whole amount.
inline bool anythingPaid(double credi) { return text::roundMoney(credi) != 0; }

// The same as a condition on the CONTASP row, for the statement that writes what it decides.
inline const QString kNothingPaid = QStringLiteral("round(coalesce(CREDI, 0), 2) = 0");

} // namespace accounts_payables
