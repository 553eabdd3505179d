/*
 * Finds the commission base left after a discount by choosing one of five reductions from
 * ascending limits. Posting and editing share the ladder but differ on its first rung.
 */
#include "orders_products/CommissionLadder.h"

#include "orders_products/OrderParameters.h"

namespace orders_products {

std::optional<double> ladderReduction(double d, const OrderParameters& p, LadderUse use) {
    const auto& c = p.limite;
    const auto& r = p.redutor;
    std::optional<double> out;
    // With a first limit of 5 and d at 3, posting takes the first reduction; editing finds no
    // rung, and the current commission stands.
    const bool firstRung = use == LadderUse::Posting ? d <= c[0] : d == c[0];
    if (firstRung)
        out = r[0];
    for (int k = 1; k < 5; ++k)
        if (c[k - 1] < d && d <= c[k])
            out = r[k];
    if (d >= c[4])
        out = r[4];
    return out;
}

namespace {

// The last rung that matches reduces the base; with no discount at all the full base stands.
double ladderCommission(double d, double base, double discount, double current, const OrderParameters& p,
                        LadderUse use) {
    double out = current;
    if (const auto reduction = ladderReduction(d, p, use))
        out = reducedBy(base, *reduction);
    if (discount == 0)
        out = base;
    return out;
}

} // namespace

double postingCommission(double d, double base, double discount, double current, bool cashSale,
                         const OrderParameters& p) {
    // Above the last limit the last reduction applies before anything else, even to a cash sale,
    // which otherwise keeps the full base when osi is "1".
    if (d > p.limite[4])
        return reducedBy(base, p.redutor[4]);
    if (p.osi == QLatin1String("1") && cashSale)
        return base;
    return ladderCommission(d, base, discount, current, p, LadderUse::Posting);
}

double editingCommission(double d, double base, double discount, double current, const OrderParameters& p) {
    return ladderCommission(d, base, discount, current, p, LadderUse::Editing);
}

} // namespace orders_products
