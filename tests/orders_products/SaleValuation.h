#pragma once

// An order's items valued from what the clerk entered, with no code of the program: money in cents,
// percentages in hundredths of a per cent. An item is valued by one computation wherever it is shown
// or stored. Its base is its value (quantity x unit price, a slab's area x its price by the m2) plus
// the seller's own surcharge (below zero, a share of the value), and the architect's R.T. is built
// into it as the posting builds it for the whole document: the base over 1 - his percentage (RT 'X'
// and CL '0': every line carries it, added to the sale). A slab's row also shows its material's IPI,
// a share of the slab's value, which the stored item keeps in its IPI column, not in its total.

#include "ShownFigures.h"

#include <cmath>
#include <optional>
#include <vector>

namespace orderstest {

// What a clerk typed or chose for one item.
struct EnteredItem {
    enum Kind { Floor, Finishing, Slab } kind = Floor;
    long long quantity = 0;   // hundredths (products)
    long long price = 0;      // cents (a slab's by the m2)
    long long seller = 0;     // the seller's own percentage, hundredths of a per cent, below zero or 0
    long long area = 0;       // hundredths of a m2 (slabs)
    long long ipi = 0;        // the slab material's IPI, hundredths of a per cent
    bool marked = false;      // a slab marked "EX": no part of the document

    // Its value in cents, unrounded.
    long double value() const {
        return (kind == Slab ? (long double)area : (long double)quantity) * (long double)price / 100.0L;
    }
    // The amount the surcharge box turned the seller's percentage into (TOTAL_PRAZO), cents: the
    // item's base from then on, whatever the architect does later.
    std::optional<long long> turnedInto;
    long long surcharge() const { return turnedInto ? *turnedInto : std::llround(value() * (long double)seller / 10000.0L); }
    // The amounts the seller's percentage may turn into at its entry, the architect's percentage r
    // then standing: a share of the item's value, of the value with his R.T. added as the entry line
    // adds it (r of it), or of the value with the share the posting builds in.
    std::vector<long long> admissibleSurcharges(long long r) const {
        const long double v = value(), s = (long double)seller / 10000.0L;
        std::vector<long long> out;
        for (long double a : {v * s, v * (1.0L + (long double)r / 10000.0L) * s, v / (1.0L - (long double)r / 10000.0L) * s}) {
            const Rounded c = toCents(a);
            out.push_back(c.low);
            out.push_back(c.high);
        }
        return out;
    }
    // The IPI the slab's row adds, in cents: its share of the item's total as the entry's box shows
    // it (in cents); the one value, or the two of exactly half a cent.
    Rounded rowIpi() const {
        if (kind != Slab)
            return {};
        const Rounded total = toCents(value());
        return {toCents((long double)total.low * (long double)ipi / 10000.0L).low,
                toCents((long double)total.high * (long double)ipi / 10000.0L).high};
    }
    static Rounded toCents(long double c) {
        return {(long long)std::floor(c + 0.5L - 1e-6L), (long long)std::floor(c + 0.5L + 1e-6L)};
    }
    // The total stored (TOTAL_VISTA), in cents unrounded, with the architect's percentage r.
    long double stored(long long r) const {
        const long double base = value() + (long double)surcharge();
        return r > 0 ? base / (1.0L - (long double)r / 10000.0L) : base;
    }
    // The total its row shows, in cents: the one value, or the two of exactly half a cent.
    Rounded shown(long long r) const {
        const Rounded total = toCents(stored(r)), tax = rowIpi();
        return {total.low + tax.low, total.high + tax.high};
    }
};

// A sum of rounded values: the lowest and the highest it may be.
inline Rounded sumOf(const std::vector<Rounded>& values) {
    Rounded s;
    for (const Rounded& v : values) {
        s.low += v.low;
        s.high += v.high;
    }
    return s;
}
inline bool within(const Rounded& range, long long v) { return v >= range.low && v <= range.high; }

// The products window's IPI of the parameters (ipi, hundredths of a per cent): that share of the
// slabs' and raw material's totals, less "Desconto (%)" as shown (hundredths), in cents.
inline Rounded documentIpi(const Rounded& floors, long long ipi, long long percentShown) {
    auto of = [&](long long base) {
        const long double i = (long double)base * (long double)ipi / 10000.0L;
        return i - (long double)percentShown / 10000.0L * i;
    };
    return {(long long)std::floor(of(floors.low) + 0.5L - 1e-6L), (long long)std::floor(of(floors.high) + 0.5L + 1e-6L)};
}

} // namespace orderstest
