#pragma once

// The figures of an order window's totals as the user reads them, and what the items add up to,
// worked out from the items' quantities, measures and prices: money in cents, percentages in
// hundredths of a per cent.

#include <QString>

#include <cmath>
#include <algorithm>
#include <vector>

namespace orderstest {

inline long long cents(double v) { return std::llround(v * 100); }
// Hundredths of a per cent of an amount in cents, to the cent (halves up).
inline long long percentOf(long long amount, long long hundredths) { return (amount * hundredths + 5000) / 10000; }
// "1234,56", as typed into a box.
inline QString money(long long c) {
    return QStringLiteral("%1%2,%3")
        .arg(c < 0 ? QStringLiteral("-") : QString())
        .arg(std::llabs(c) / 100)
        .arg(std::llabs(c) % 100, 2, 10, QLatin1Char('0'));
}

// A quotient of whole numbers rounded to a whole: the one value, or the two of exactly a half.
struct Rounded {
    long long low = 0, high = 0;
    bool admits(long long v) const { return v == low || v == high; }
};
inline Rounded roundedQuotient(long long num, long long den) {
    if (den <= 0)
        return {};
    const long long q = num / den, r = num % den;
    if (2 * r < den)
        return {q, q};
    if (2 * r > den)
        return {q + 1, q + 1};
    return {q, q + 1};
}

// A discount against the last rung of a total, all in cents, the rung in hundredths of a per cent:
// within the rung's amount in cents, over it, or at exactly half a cent of it (either).
enum class Over { No, Yes, Either };
inline Over overTheLimit(long long discount, long long total, long long limit) {
    const Rounded l = roundedQuotient(total * limit, 10000);
    if (discount <= l.low)
        return Over::No;
    if (discount > l.high)
        return Over::Yes;
    return Over::Either;
}
// "Desconto (%)": the discount's share of the total, to the hundredth of a per cent.
inline Rounded shareOf(long long discount, long long total) { return roundedQuotient(discount * 10000, total); }

// The totals panel of an order window, in cents; "Desconto (%)" in hundredths of a per cent; "ipi"
// is the box beside the discount: the IPI of the products window, "Frete" of the slab window.
struct Figures {
    long long sales = 0, discount = 0, percent = 0, ipi = 0, general = 0, commission = 0, rt = 0;
};

// An item as the work rows or the stored items hold it.
struct Item {
    QString line;
    double quantity = 0, price = 0, length = 0, width = 0, surcharge = 0, ipi = 0, total = 0;
    bool slab = false;
    // Its value by its quantity, measures and price.
    double value() const { return length > 0 && width > 0 ? quantity * length * width * price : quantity * price; }
    // What the architect's share is worked out on: slabs and raw material with their surcharge (or
    // their own discount, below zero).
    double base() const { return value() + (line == QLatin1String("1") ? surcharge : 0); }
    // As the posting stores it: the base over 1 - the architect's percentage (hundredths).
    double built(long long architect) const { return base() / (1 - architect / 10000.0); }
};

// Every "Total de Vendas:" the items may add up to while the architect's percentage (hundredths) is
// what it is, in cents unrounded: each item without a share, with his percentage of it added (as the
// entry line adds it, in cents or not), or with the share the posting builds in; a slab with or
// without its IPI. No share of an architect no longer chosen, nor at a percentage no longer his.
inline std::vector<double> freshTotals(const std::vector<Item>& items, long long architect) {
    const double r = architect / 10000.0;
    std::vector<std::vector<double>> options;
    for (const Item& i : items) {
        std::vector<double> o;
        std::vector<double> without{i.value() + i.surcharge};
        if (i.slab && i.ipi > 0)
            without.push_back(i.value() + i.surcharge + i.ipi);
        // The entry line's boxes keep cents: the value, and his share of it, each in cents.
        const double valueInCents = std::round(i.value() * 100) / 100;
        const double shareInCents = std::round(valueInCents * r * 100) / 100;
        for (double w : without) {
            o.push_back(w);
            o.push_back(w + i.value() * r);
            o.push_back(w - i.value() + valueInCents + shareInCents);
            if (r < 1)
                o.push_back(w + i.base() / (1 - r) - i.base());
        }
        options.push_back(o);
    }
    std::vector<double> out;
    std::vector<size_t> at(options.size(), 0);
    while (true) {
        double sum = 0;
        for (size_t k = 0; k < options.size(); ++k)
            sum += options[k][at[k]];
        out.push_back(sum * 100);
        size_t k = 0;
        while (k < at.size() && ++at[k] == options[k].size())
            at[k++] = 0;
        if (k == at.size())
            break;
    }
    std::sort(out.begin(), out.end());
    return out;
}
// Whether a total shown (cents) is one of them, each item in cents either way.
inline bool isFreshTotal(long long shown, const std::vector<Item>& items, long long architect) {
    const double slack = 0.5 * double(items.size()) + 0.001;
    for (double t : freshTotals(items, architect))
        if (std::abs(double(shown) - t) <= slack)
            return true;
    return false;
}

} // namespace orderstest
