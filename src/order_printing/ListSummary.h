#pragma once

#include <QString>

namespace order_printing {

// The counts and value sums at the foot of the list of quotes and orders. Every document is
// counted once: a lost quote is a lost quote, not also a quote, so the three shares (open quotes,
// lost quotes, orders) add up to the whole.
class ListSummary {
public:
    void clear() { *this = ListSummary(); }
    void add(const QString& tipo, const QString& op, double valor);

    int openQuotes() const { return quotes_ - lost_; }
    int lost() const { return lost_; }
    int orders() const { return orders_; }
    int all() const { return all_; }
    double openQuotesValue() const { return quotesValue_ - lostValue_; }
    double lostValue() const { return lostValue_; }
    double ordersValue() const { return ordersValue_; }
    // Every document's value except the lost quotes'.
    double totalValue() const { return allValue_ - lostValue_; }

    // Shares in per cent of the quotes and orders; 0 when there is none.
    double openQuotesShare() const { return share(openQuotes(), quotes_ + orders_); }
    double lostShare() const { return share(lost_, quotes_ + orders_); }
    double ordersShare() const { return share(orders_, quotes_ + orders_); }
    double openQuotesValueShare() const { return share(openQuotesValue(), quotesValue_ + ordersValue_); }
    double lostValueShare() const { return share(lostValue_, quotesValue_ + ordersValue_); }
    double ordersValueShare() const { return share(ordersValue_, quotesValue_ + ordersValue_); }

private:
    static double share(double part, double whole) { return whole == 0 ? 0 : part / whole * 100; }

    int quotes_ = 0, lost_ = 0, orders_ = 0, all_ = 0;
    double quotesValue_ = 0, lostValue_ = 0, ordersValue_ = 0, allValue_ = 0;
};

} // namespace order_printing
