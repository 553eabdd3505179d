#include "order_printing/ListSummary.h"

namespace order_printing {

void ListSummary::add(const QString& tipo, const QString& op, double valor) {
    ++all_;
    allValue_ += valor;
    const bool quote = tipo == QLatin1String("1");
    const bool order = tipo == QLatin1String("2");
    if (!quote && !order)
        return;
    const bool marked = op == QLatin1String("X") && (quote || marks_ == Marks::AnyDocument);
    if (marked) {
        ++lost_;
        lostValue_ += valor;
    } else if (quote) {
        ++openQuotes_;
        openQuotesValue_ += valor;
    } else {
        ++orders_;
        ordersValue_ += valor;
    }
}

} // namespace order_printing
