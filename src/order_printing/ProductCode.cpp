/*
 * Surrounding blanks are accepted: " 12 " gives 12, while "12a" and empty text give nothing.
 */
#include "order_printing/ProductCode.h"

namespace order_printing {

std::optional<int> productKey(const QString& code) {
    bool ok = false;
    const int key = code.trimmed().toInt(&ok);
    if (!ok)
        return std::nullopt;
    return key;
}

} // namespace order_printing
