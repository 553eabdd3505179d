#include "orders_products/OrderTotals.h"

#include "orders_products/CommissionLadder.h"
#include "orders_products/OrderParameters.h"
#include "orders_products/OrderRefusal.h"
#include "platform/text/Format.h"

#include <cmath>

namespace orders_products {

namespace {

bool isZeroMoney(double v) { return std::fabs(v) < 0.005; }

// A value written into one of the window's "10.2" fields and read back.
double field(double v) { return text::roundHalfAwayFromZero(v, 2); }

struct ItemPass {
    const OrderParameters& p;
    double r;
    double f;

    double rtOf(double base) const { return p.rtCarvedOut() ? base * f / 100.0 : base / f - base; }
    // "+t": the R.T. is added to the sale unless it is carved out of the item value.
    double added(double t) const { return p.rtCarvedOut() ? 0.0 : t; }

    struct Rebuilt : ItemTotal {
        bool withSurcharge = false;   // the formula already holds the surcharge amount
    };

    ItemTotal compute(const WorkItem& w, double& t) const {
        const Rebuilt r = rebuilt(w, t);
        ItemTotal out{r.totalVista, r.qtdeM2};
        // What the rebuild from price and quantity leaves out of what the user was shown: a surcharge
        // added on top of the price. The IPI is then the product's share of that value.
        if (w.surchargeOnTop && !r.withSurcharge)
            out.totalVista += w.totalPrazo;
        out.totalVista = text::roundMoney(out.totalVista);
        out.itemIpi = w.takesIpi ? itemIpiOf(out.totalVista, w.ipiPercent) : 0.0;
        out.totalVista += out.itemIpi;
        return out;
    }

    // The slab window's valuation of an item: the item's adjustment (TOTAL_PRAZO) is part of its
    // value with its sign, the R.T. built in, and its IPI, on its value before the R.T. as a slab's
    // entry takes it, kept beside the total (or built in where slabIpiInStoredTotal says).
    ItemTotal slab(const WorkItem& w, double& t) const {
        const double tp = w.totalPrazo;
        auto ipiOn = [&w](double value) { return w.takesIpi ? itemIpiOf(text::roundMoney(value), w.ipiPercent) : 0.0; };
        if (w.linha != QLatin1String("1")) {
            const double v = w.precoUnit * w.qtde;
            t = rtOf(p.rtCarvedOut() || p.surchargeOutOfRtBase() ? v : tp + v);
            const double ipi = ipiOn(tp + v);
            return {tp + v + added(t), w.qtdeM2, ipi, ipi};
        }
        const bool indSer = p.indSer == QLatin1String("1");
        // A service group that is not found means no service: the item is valued by area.
        const bool linear = indSer && w.un == QLatin1String("ML") && w.serviceIndex.value_or(0) > 0;
        const double area = w.qtde * w.comprimento * w.largura * w.precoUnit;
        const double length = w.qtde * w.comprimento * w.precoUnit;
        t = rtOf(linear ? tp + length : p.surchargeOutOfRtBase() ? area : tp + area);
        const std::optional<double> m =
            !linear && p.areaWithTwoDecimals() ? std::optional<double>(field(w.qtde * w.comprimento * w.largura)) : std::nullopt;
        const double value = tp + (linear ? length : m ? *m * w.precoUnit : area);
        const double ipi = ipiOn(value);
        double embedded = added(t);
        double beside = ipi;
        if (slabIpiInStoredTotal(p, w.linha, w.un, w.serviceIndex) && ipi > 0) {
            embedded += ipi;
            beside = 0;
        }
        return {value + embedded, m ? *m : w.qtdeM2, beside, ipi};
    }

    Rebuilt rebuilt(const WorkItem& w, double& t) const {
        Rebuilt out;
        out.totalVista = w.totalVista;
        out.qtdeM2 = w.qtdeM2;
        if (w.linha != QLatin1String("1")) {
            const double b = w.precoUnit * w.qtde;
            t = rtOf(b);
            out.totalVista = b + added(t);
            return out;
        }
        // Sold by area. The group's index decides whether a linear-metre item is valued by length;
        // an item whose group is not found is not linear.
        const bool indSer = p.indSer == QLatin1String("1");
        const bool linear = indSer && w.un == QLatin1String("ML") && w.serviceIndex.value_or(0) > 0;
        const double b = linear ? w.totalPrazo + w.comprimento * w.precoUnit * w.qtde
                                : w.largura * w.comprimento * w.precoUnit * w.qtde +
                                      (p.surchargeOutOfRtBase() ? 0.0 : w.totalPrazo);
        t = rtOf(b);
        const double full = w.qtde * w.largura * w.comprimento * w.precoUnit + added(t);
        // The area rounded to two decimals, as the hidden area field holds it.
        const double m = field(w.qtde * w.largura * w.comprimento);
        // The formulas leave the surcharge out except in the last case; compute() adds back one
        // the user was shown on top of the price.
        if (linear) {
            out.totalVista = w.qtde * w.comprimento * w.precoUnit + added(t);
        } else if (!p.areaWithTwoDecimals()) {
            out.totalVista = full;
        } else {
            out.qtdeM2 = m;
            out.withSurcharge = indSer && p.rtCarvedOut();
            out.totalVista = out.withSurcharge ? w.totalPrazo + m * w.precoUnit : m * w.precoUnit + added(t);
        }
        return out;
    }
};

// An equal share of the amount in cents; where rounding up would leave the first share (which
// takes what is left over) below zero, the share is rounded down instead.
double equalShare(double amount, int count) {
    const double each = text::roundMoney(amount / count);
    if (amount >= 0 && each * (count - 1) > amount + 0.001)
        return std::floor(amount / count * 100 + 1e-6) / 100;
    return each;
}

} // namespace

bool slabIpiInStoredTotal(const OrderParameters& p, const QString& linha, const QString& un, std::optional<double> serviceIndex) {
    const bool linear = un == QLatin1String("ML") && serviceIndex.value_or(0) > 0;
    return linha == QLatin1String("1") && p.indSer == QLatin1String("1") && !linear && !p.rtCarvedOut();
}

double itemIpiOf(double value, double ipiPercent) {
    return ipiPercent > 0 ? text::roundMoney(value * ipiPercent / 100.0) : 0.0;
}

double documentIpi(double ipiPercent, double base, double discountPercent) {
    if (ipiPercent <= 0)
        return 0;
    const double i = ipiPercent * base / 100.0;
    return text::roundMoney(i - field(discountPercent) * i / 100.0);
}

ItemTotal valueOfItem(const OrderParameters& p, const WorkItem& w, double r, bool slabDocument, double* rt) {
    const double f = p.rtCarvedOut() ? r : (100.0 - r) / 100.0;
    if (!p.rtCarvedOut() && f == 0)
        throw OrderRefusal(QStringLiteral("Com a comissão do arquiteto de 100% não há valor de venda a calcular. "
                                          "Informe um percentual menor que 100."));
    const QString excluded = p.rt == QLatin1String("X") ? QStringLiteral("5") : QStringLiteral("2");
    double t = 0;
    ItemTotal item;
    if (w.linha != excluded) {
        const ItemPass pass{p, r, f};
        item = slabDocument ? pass.slab(w, t) : pass.compute(w, t);
    } else {
        // An item the pass leaves as it stands keeps its value as entered, its IPI worked out on it
        // again (a copy re-priced moves that value); a slab document's row shows its IPI on top.
        const double value = text::roundMoney(w.totalVista - w.rowIpi);
        const double ipi = w.takesIpi ? itemIpiOf(value, w.ipiPercent) : 0.0;
        item = slabDocument ? ItemTotal{value, w.qtdeM2, ipi, ipi} : ItemTotal{value + ipi, w.qtdeM2, 0, ipi};
    }
    if (rt)
        *rt = t;
    // An item total is money: kept in cents, so the document's total is the sum of its rows.
    item.totalVista = text::roundMoney(item.totalVista);
    item.ipi = text::roundMoney(item.ipi);
    item.itemIpi = text::roundMoney(item.itemIpi);
    return item;
}

DocumentTotals computeDocumentTotals(const OrderParameters& p, const std::vector<WorkItem>& items,
                                     const DocumentTerms& terms) {
    const double r = terms.architectPercent;

    DocumentTotals out;
    out.items.reserve(items.size());
    double rtSum = 0;
    double salesTotal = 0;
    for (const WorkItem& w : items) {
        if (w.linha == QLatin1String("1") && p.ipi > 0 && !terms.slabDocument)
            out.ipiBase += w.totalVista;
        double t = 0;
        ItemTotal item = valueOfItem(p, w, r, terms.slabDocument, &t);
        rtSum += t;
        salesTotal += item.shown();
        out.items.push_back(item);
    }
    out.rtSum = text::roundMoney(rtSum);
    const double totalRt = r > 0 ? rtSum : 0.0;

    const double T = text::roundMoney(salesTotal);
    if (isZeroMoney(T))
        throw OrderRefusal(QStringLiteral("O total dos itens é zero: não há como calcular o desconto e a comissão. "
                                          "Verifique as quantidades e os preços dos itens."));
    out.salesTotal = T;
    const double D = field(terms.discount);
    // The ladder and the R.T. read the percentage as the box shows it beside this total; the IPI the
    // one the window showed when asked to save.
    out.discountPercent = field(D / T * 100.0);
    out.ipi = terms.slabDocument ? field(terms.freight)
                                 : documentIpi(p.ipi, out.ipiBase, terms.shownDiscountPercent.value_or(out.discountPercent));

    // The seller's commission.
    double b0 = 0;
    for (std::size_t k = 0; k < items.size(); ++k)
        if (items[k].productCommission)
            b0 += out.items[k].totalVista * text::roundHalfAwayFromZero(*items[k].productCommission, 4) / 100.0;
    if (b0 > 0 && r > 0)
        b0 = reducedBy(b0, r);
    out.commissionBase = field(b0);
    out.commissionPercent = out.commissionBase / T * 100.0;
    out.discountedBase = (T - D) * out.commissionPercent / 100.0;
    out.totalGeral = text::roundMoney(T - D + out.ipi);
    out.commission = text::roundMoney(postingCommission(out.discountPercent, out.discountedBase, D,
                                                        out.commissionBase, terms.cashSale, p));

    // The architect's R.T. shrinks with the discount; without an architect there is none.
    const double rt = terms.architectChosen ? totalRt : 0.0;
    out.documentRt = text::roundMoney(rt - rt * out.discountPercent / 100.0);
    return out;
}

CommissionSplit splitCommissions(double commission, double rt, double totalGeral, bool instalments,
                                 double downPayment, int instalmentCount) {
    CommissionSplit out;
    if (!instalments) {
        out.cash = CommissionShare{text::roundMoney(commission), text::roundMoney(rt)};
        return out;
    }
    double c = text::roundMoney(commission);
    double r = text::roundMoney(rt);
    if (downPayment > 0) {
        if (isZeroMoney(totalGeral))
            throw OrderRefusal(QStringLiteral("O total geral do pedido é zero: a entrada não pode ser proporcional a ele. "
                                              "Verifique o desconto e a entrada."));
        const double e = downPayment / totalGeral * 100.0;
        const CommissionShare share{text::roundMoney(c * e / 100.0), text::roundMoney(r * e / 100.0)};
        out.downPayment = share;
        c = text::roundMoney(c - share.seller);
        r = text::roundMoney(r - share.architect);
    }
    if (instalmentCount <= 0)
        return out;
    const CommissionShare each{equalShare(c, instalmentCount), equalShare(r, instalmentCount)};
    out.instalments.assign(static_cast<std::size_t>(instalmentCount), each);
    out.instalments.front().seller = text::roundMoney(c - each.seller * (instalmentCount - 1));
    out.instalments.front().architect = text::roundMoney(r - each.architect * (instalmentCount - 1));
    return out;
}

} // namespace orders_products
