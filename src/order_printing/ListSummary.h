#pragma once

#include <QString>

namespace order_printing {

// The counts and value sums at the foot of the list of quotes and orders. Every document is
// counted once, in one of three shares that add up to the whole: open quotes, lost (marked)
// documents and orders. Where orders can be marked (the slab search) a marked order is a lost
// document, not also an order; where only quotes are marked, an order marked in older data is
// counted as the order it is.
class ListSummary {
public:
    enum class Marks { QuotesOnly, AnyDocument };
    explicit ListSummary(Marks marks = Marks::QuotesOnly) : marks_(marks) {}

    void clear() { *this = ListSummary(marks_); }
    void add(const QString& tipo, const QString& op, double valor);

    int openQuotes() const { return openQuotes_; }
    int lost() const { return lost_; }
    int orders() const { return orders_; }
    int all() const { return all_; }
    double openQuotesValue() const { return openQuotesValue_; }
    double lostValue() const { return lostValue_; }
    double ordersValue() const { return ordersValue_; }
    // Every document's value except the lost ones'.
    double totalValue() const { return allValue_ - lostValue_; }

    // Shares in per cent of the quotes and orders; 0 when there is none.
    double openQuotesShare() const { return share(openQuotes_, openQuotes_ + lost_ + orders_); }
    double lostShare() const { return share(lost_, openQuotes_ + lost_ + orders_); }
    double ordersShare() const { return share(orders_, openQuotes_ + lost_ + orders_); }
    double openQuotesValueShare() const { return share(openQuotesValue_, typedValue()); }
    double lostValueShare() const { return share(lostValue_, typedValue()); }
    double ordersValueShare() const { return share(ordersValue_, typedValue()); }

private:
    static double share(double part, double whole) { return whole == 0 ? 0 : part / whole * 100; }
    double typedValue() const { return openQuotesValue_ + lostValue_ + ordersValue_; }

    Marks marks_;
    int openQuotes_ = 0, lost_ = 0, orders_ = 0, all_ = 0;
    double openQuotesValue_ = 0, lostValue_ = 0, ordersValue_ = 0, allValue_ = 0;
};

} // namespace order_printing
