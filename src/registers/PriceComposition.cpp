/*
 * Turns a product's cost, freight, loss and percentages into a sale price, and works back from a
 * wanted price to the margin. Costs are first converted into reais, then built into a base that
 * depends on the kind of product. The price is that base divided by the share left after the
 * markup, so the percentages are parts of the price and not of the cost. Nothing is kept between
 * calls, and refusals come back in the result.
 */
#include "registers/PriceComposition.h"

#include "platform/text/Format.h"
#include "shell/TREdit.h"

namespace registers {

namespace {

// Intermediate values pass through entries of format "10.2", which keep two decimals.
double asEntry(double value) { return roundAsEdit(value, QStringLiteral("10.2")); }

// Summed to the hundredth the entries hold, so that 12 + 30 + 3 + 54.99 is 99.99 and not a hair above.
double markupOf(const PriceEntries& e) {
    return text::roundHalfAwayFromZero(e.discount + e.tax + e.margin + e.commission, 6);
}

// Slabs and any kind not named here reach the last formula, where the loss is a percentage of cost
// and freight together.
double costBase(const PriceEntries& e) {
    if (e.kind == kind::resale)
        return e.cost + e.freight;
    if (e.kind == kind::service)
        return e.cost;
    if (e.kind == kind::labour)
        return e.cost + e.loss;
    const double c1 = costInReais(e);
    return c1 + e.freight + (c1 + e.freight) * e.loss / 100;
}

} // namespace

// A currency code other than dollar or euro counts as reais. A quote of 0 gives a cost of 0.
double costInReais(const PriceEntries& e) {
    if (e.currency == currency::dollar)
        return e.cost * e.dollar;
    if (e.currency == currency::euro)
        return e.cost * e.euro;
    return e.cost;
}

// For a slab costing 100 dollars at 5.00, with freight 50 and loss 10, the base is 500 + 50 + 55 =
// 605; a markup of 45 leaves 0.55 of the price, so the price is 1100.
PriceResult composeSalePrice(const PriceEntries& e) {
    PriceResult r;
    const double markup = markupOf(e);
    // The limit keeps the divisor above zero: at 99.99 it is still 0.0001, at 100 it would be 0.
    if (markup > 99.99) {
        r.refusal = priceText::markupTooHigh;
        return r;
    }
    r.price = asEntry(costBase(e) / ((100 - markup) / 100));
    r.netMargin = e.margin;
    return r;
}

MarginResult marginForSuggestedPrice(const PriceEntries& e, double suggested) {
    MarginResult r;
    // Must come before the division by the suggested price below.
    if (suggested <= 0) {
        r.refusal = priceText::suggestedNotPositive;
        return r;
    }
    const double cost = asEntry(costInReais(e));
    if (cost > suggested) {
        r.refusal = priceText::suggestedBelowCost;
        return r;
    }
    const double withFreight = asEntry(cost + e.freight);
    const double base = e.kind == kind::labour ? asEntry(withFreight + e.loss)
                                               : asEntry(withFreight + withFreight * e.loss / 100);
    // The base as a percentage of the price: 605 of 1100 is 55, which leaves 45; with tax,
    // commission and discount adding up to 15 the margin is 30. The margin turns negative when
    // those three exceed the room.
    const double share = asEntry(base / suggested * 100);
    const double room = asEntry(100 - share);
    r.margin = asEntry(room - (e.tax + e.commission + e.discount));
    return r;
}

// With cost 10, quote 5, freight 10 and loss 10 the base is 50 + 10 + 6 = 66, and a markup of 40
// gives 110. The quote passed in is used, not the ones in the entries.
std::optional<double> recalculatedSlabPrice(const PriceEntries& stored, double quote) {
    const double c1 = stored.cost * quote;
    const double base = c1 + stored.freight + stored.loss * (stored.freight + c1) / 100;
    const double markup = markupOf(stored);
    if (markup >= 100 || base <= 0)
        return std::nullopt;
    return base / ((100 - markup) / 100);
}

} // namespace registers
