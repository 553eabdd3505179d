#include "order_printing/ListSummary.h"

namespace order_printing {

void ListSummary::add(const QString& tipo, const QString& op, double valor) {
    ++all_;
    allValue_ += valor;
    if (tipo == QLatin1String("1")) {
        ++quotes_;
        quotesValue_ += valor;
        // Only a quote can be lost; an order marked in older data is counted as the order it is.
        if (op == QLatin1String("X")) {
            ++lost_;
            lostValue_ += valor;
        }
    } else if (tipo == QLatin1String("2")) {
        ++orders_;
        ordersValue_ += valor;
    }
}

} // namespace order_printing
