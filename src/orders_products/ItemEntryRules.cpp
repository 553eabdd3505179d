/*
 * Works out the amounts of an item and of the document around it, rounding money at the step where
 * it is produced rather than at the end. An item's quantity gives its total and R.T., a surcharge
 * then alters the total or the unit price, and the resulting total and commission feed the running
 * totals. Apart from those totals, which change in place, the functions return their results and
 * leave it to the caller to apply them.
 */
#include "orders_products/ItemEntryRules.h"

#include "shell/TREdit.h"

#include <cmath>

namespace orders_products::itementry {

double cents(double value) { return roundAsEdit(value, QStringLiteral("10.2")); }

// 10 m2 at 1.44 per unit needs 6.94 units, so 7 are sold and the quantity becomes 10.08.
Packaged packagedQuantity(double quantity, double m2PerUnit) {
    if (m2PerUnit <= 0)
        return {quantity, 0};
    // A quotient a hair above a whole number from binary arithmetic is that whole number.
    const int units = static_cast<int>(std::ceil(quantity / m2PerUnit - 1e-9));
    return {cents(m2PerUnit * units), units};
}

QuantityTotals quantityTotals(double unitPrice, double quantity, double rtField, bool rtCarvedOut, bool rtFromArchitect,
                              double architectPercent) {
    QuantityTotals t;
    t.rt = rtField;
    t.total = cents(unitPrice * quantity);
    if (!rtCarvedOut)
        t.total = cents(t.total + rtField);
    // The percentage applies to the total that already includes rtField. Price 100, quantity 2,
    // rtField 0 and 10 per cent give an R.T. of 20 and a total of 220, or 200 when carved out.
    if (rtFromArchitect) {
        t.rt = cents(t.total * architectPercent / 100);
        if (!rtCarvedOut)
            t.total = cents(t.rt + t.total);
    }
    return t;
}

SurchargeResult surchargeExit(const SurchargeInput& in) {
    SurchargeResult r{QString(), in.surcharge, in.total, in.unitPrice, false};
    const bool limitsLifted = in.master || in.surcharge >= 0;
    if (!limitsLifted) {
        if (!in.negativeAllowed) {
            r.refusal = QStringLiteral("Este valor não pode ser negativo");
            return r;
        }
        if (-in.surcharge > in.largestNegative) {
            r.refusal = QStringLiteral("Este valor esta acima do permitido");
            return r;
        }
    }
    // A negative value that passed the limits is taken as a percentage whatever the caption says:
    // -5 on a total of 200 gives 190 and a surcharge of -10.
    if (!limitsLifted || in.percent) {
        // The percentage becomes its amount.
        r.total = cents(in.surcharge * in.total / 100 + in.total);
        r.surcharge = cents(r.total - in.total);
        r.lockFields = true;
        r.onTop = true;
        return r;
    }
    // An amount spread over the quantity; nothing to spread over without one.
    if (in.quantity != 0)
        r.unitPrice = cents(in.surcharge / in.quantity + in.unitPrice);
    // 30 over a quantity of 4 raises a unit price of 50 to 57.50, while a total of 200 becomes
    // 230.
    r.total = cents(in.surcharge + in.total);
    r.lockFields = in.master;
    return r;
}

double ipiAmount(double total, double ipiPercent) { return ipiPercent > 0 ? cents(total * ipiPercent / 100) : 0; }

// The line code is compared untrimmed, and the gain is returned unrounded.
std::optional<double> netGain(const QString& linha, double quantity, double length, double width, double ganhoLiq, double total) {
    if (linha == QLatin1String("1"))
        return quantity * length * width * ganhoLiq;
    if (linha == QLatin1String("2") || linha == QLatin1String("4"))
        return quantity * ganhoLiq;
    if (linha == QLatin1String("3"))
        return total;
    return std::nullopt;
}

double itemCommission(double total, double commissionPercent) { return cents(total * commissionPercent / 100); }

void RunningTotals::addItem(double total, double itemComm, double rt) {
    commission = cents(commission + itemComm);
    baseCommission = cents(baseCommission + itemComm);
    totalRt = cents(totalRt + rt);
    sales = cents(sales + total);
    general = cents(sales - discount);
}

// Old and new values are exchanged before rounding, so a replacement rounds once per total;
// general comes last because it reads the new sales.
void RunningTotals::replaceItem(double oldTotal, double newTotal, double oldComm, double newComm, double oldRt, double newRt) {
    commission = cents(commission - oldComm + newComm);
    baseCommission = cents(baseCommission - oldComm + newComm);
    totalRt = cents(totalRt - oldRt + newRt);
    sales = cents(sales - oldTotal + newTotal);
    general = cents(sales - discount);
}

void RunningTotals::removeItem(double total, double itemComm, double rt) {
    commission = cents(commission - itemComm);
    baseCommission = cents(baseCommission - itemComm);
    totalRt = cents(totalRt - rt);
    sales = cents(sales - total);
    discount = 0;
    general = sales;
}

DiscountResult discountExit(double discount, double sales, double commission) {
    DiscountResult r;
    if (sales == 0) {
        if (discount != 0)
            r.refusal = kZeroTotalDiscount;
        return r;
    }
    // The early return above keeps both divisions from a zero total. A discount of 50 on 1000 with
    // commission 30 gives 5 per cent and a base commission of 950 x 3% = 28.50.
    r.percent = cents(discount / sales * 100);
    r.baseCommission = cents((sales - discount) * (commission / sales * 100) / 100);
    return r;
}

} // namespace orders_products::itementry
