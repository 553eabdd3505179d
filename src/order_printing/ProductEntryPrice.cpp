#include "order_printing/ProductEntryPrice.h"

namespace order_printing {

EntryPrice entryPrice(const QString& linha, const QString& indSer, double salePrice, double index, const QString& groupUnit) {
    EntryPrice e;
    const bool rawMaterial = linha == QLatin1String("1");
    const bool indexInPrice = indSer == QLatin1String("1");
    if (rawMaterial)
        e.surchargeButtonEnabled = true;
    if (rawMaterial && indexInPrice) {
        if (index > 0 && groupUnit.trimmed() == QLatin1String("ML")) {
            // A service sold by the linear metre is priced as that share of the material's price.
            e.price = salePrice * index / 100;
            e.surcharge = 0.0;
        } else {
            e.price = salePrice + salePrice * index / 100;
        }
        return e;
    }
    e.price = salePrice;
    e.surcharge = indexInPrice ? 0.0 : index;
    return e;
}

} // namespace order_printing
