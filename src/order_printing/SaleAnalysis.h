#pragma once

#include <QString>

#include <optional>

namespace order_printing {

// What the register says of a summary line's product, for costing it.
struct ProductCosts {
    QString origem;   // "1" priced in reais, "2" in dollars, "3" in euros
    double custo = 0, perda = 0, ipi = 0, icmsD = 0, polimento = 0;
};

// One summary line (all items of one product code of the document).
struct SummaryLine {
    QString linha;    // "1" raw material, "2" resale, "3" services, "4" labour
    double qtde = 0, qtdeM2 = 0, totalVista = 0;
    double prCusto = 0, prFrete = 0, prIcmsD = 0;
    std::optional<ProductCosts> product;   // nothing when the code is no longer registered
};

// The sale summary's analysis of a document: what it is sold for per product line, what it
// costs, its taxes, and what it leaves. Lines are added in print order.
class SaleAnalysis {
public:
    // discountPercent: the document's discount in per cent, which the taxes of raw material and
    // resale products are counted after; dolar and euro: the quotes that cost imported material.
    SaleAnalysis(double discountPercent, double dolar, double euro)
        : discount_(discountPercent), dolar_(dolar), euro_(euro) {}

    void add(const SummaryLine& line);

    double sale(int linha) const { return linha >= 1 && linha <= 4 ? sale_[linha - 1] : 0; }
    double saleAll() const { return saleAll_; }
    double m2Raw() const { return m2Raw_; }
    double m2RawLoss() const { return m2RawLoss_; }
    double rawCost() const { return rawCost_; }
    double freight() const { return freight_; }
    double resaleCost() const { return resaleCost_; }
    double servicesCost() const { return servicesCost_; }
    double labourCost() const { return labourCost_; }
    double taxRaw() const { return tax_[0]; }
    double taxResale() const { return tax_[1]; }
    double taxes() const { return tax_[0] + tax_[1] + tax_[2] + tax_[3]; }

    // The cost worked out ("Valor Apurado"), given the seller's commission and the architect's R.T.
    double costWorkedOut(double commission, double totalRT) const;
    // The result of a sale of grand total tg with a fixed cost, and its share of the sale in per
    // cent (0 for a sale of nothing).
    double result(double tg, double commission, double totalRT, double fixedCost) const;
    double resultPercent(double tg, double commission, double totalRT, double fixedCost) const;

    // The square metres of a raw-material line with its loss, as the line prints them.
    static double withLoss(const SummaryLine& line);

private:
    double discount_, dolar_, euro_;
    double sale_[4] = {0, 0, 0, 0};
    double tax_[4] = {0, 0, 0, 0};
    double saleAll_ = 0, m2Raw_ = 0, m2RawLoss_ = 0, rawCost_ = 0, freight_ = 0;
    double resaleCost_ = 0, servicesCost_ = 0, labourCost_ = 0;
};

} // namespace order_printing
