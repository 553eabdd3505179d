/*
 * Adds up sales, costs, freight and taxes one summary line at a time, sorted by the line's linha,
 * and then sets their total against an amount given by the caller. The discount and exchange rates
 * are applied inside add, so they must be set before the first line, and the results hold only
 * once all lines are in.
 */
#include "order_printing/SaleAnalysis.h"

namespace order_printing {

double SaleAnalysis::withLoss(const SummaryLine& line) {
    return line.product ? line.qtdeM2 * (1 + line.product->perda / 100) : line.qtdeM2;
}

void SaleAnalysis::add(const SummaryLine& l) {
    saleAll_ += l.totalVista;
    const ProductCosts* p = l.product ? &*l.product : nullptr;
    // A discount of 10 gives 0.9. It lowers the taxed amount of linha 1 and 2; 3 and 4 are taxed
    // on the full sale.
    const double afterDiscount = 1 - discount_ / 100;
    if (l.linha == QLatin1String("1")) {
        sale_[0] += l.totalVista;
        m2Raw_ += l.qtdeM2;
        if (p) {
            m2RawLoss_ += withLoss(l);
            double price = 0;
            if (p->origem == QLatin1String("1"))
                price = l.prCusto;
            else if (p->origem == QLatin1String("2"))
                price = l.prCusto * dolar_;
            else if (p->origem == QLatin1String("3"))
                price = l.prCusto * euro_;
            // The line's own percentage wins over the product's unless it is zero. With price 100,
            // IPI 5, loss 10 and polimento 2, 3 m² cost 3 * (100 + 5 + 10 + 2) = 351.
            const double loss = l.prIcmsD != 0 ? l.prIcmsD : p->perda;
            rawCost_ += l.qtdeM2 * (price + p->ipi * price / 100 + loss * price / 100 + p->polimento);
            freight_ += l.qtdeM2 * l.prFrete;
            tax_[0] += l.totalVista * afterDiscount * p->icmsD / 100;
        }
        // Raw material sold for nothing so far carries no cost.
        if (sale_[0] == 0) {
            // The order of lines matters: a free line ahead of the first paid one loses its cost,
            // while one after it keeps it.
            rawCost_ = 0;
            freight_ = 0;
        }
    } else if (l.linha == QLatin1String("2")) {
        sale_[1] += l.totalVista;
        if (p) {
            resaleCost_ += l.qtde * p->custo;
            tax_[1] += l.totalVista * afterDiscount * p->icmsD / 100;
            if (l.qtde > 0)
                freight_ += l.qtde * l.prFrete;
        }
    } else if (l.linha == QLatin1String("3")) {
        sale_[2] += l.totalVista;
        if (p) {
            servicesCost_ += p->custo * l.qtde;
            tax_[2] += p->icmsD * l.totalVista / 100;
        }
    } else if (l.linha == QLatin1String("4")) {
        sale_[3] += l.totalVista;
        if (p) {
            labourCost_ += (p->custo + p->perda) * l.qtde;
            tax_[3] += p->icmsD * l.totalVista / 100;
        }
    }
}

double SaleAnalysis::costWorkedOut(double commission, double totalRT) const {
    return commission + rawCost_ + taxes() + servicesCost_ + freight_ + totalRT + labourCost_ + resaleCost_;
}

double SaleAnalysis::result(double tg, double commission, double totalRT, double fixedCost) const {
    return tg - (costWorkedOut(commission, totalRT) + fixedCost);
}

// A zero tg gives 0 instead of a division by zero.
double SaleAnalysis::resultPercent(double tg, double commission, double totalRT, double fixedCost) const {
    return tg == 0 ? 0 : result(tg, commission, totalRT, fixedCost) / tg * 100;
}

} // namespace order_printing
