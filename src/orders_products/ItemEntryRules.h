#pragma once

#include <QString>

#include <optional>

namespace orders_products {

// The arithmetic of the order window's entry line and of its running totals. Every amount passes
// through a two-decimal numeric box in the window, so each result here is rounded the same way
// (money to cents, halves away from zero) at the point the window would show it.
namespace itementry {

double cents(double value);

// A packaged slab product (m2 per unit above 0) is sold in whole units: the quantity becomes the
// area of the smallest number of units that covers it.
struct Packaged {
    double quantity = 0;
    int units = 0;   // 0 when the product is not packaged
};
Packaged packagedQuantity(double quantity, double m2PerUnit);

// The item total when the quantity is left: price times quantity, with the R.T. added to the price
// unless the parameter CL is "1"; with RT "X" the R.T. is the architect's percentage of the total.
struct QuantityTotals {
    double total = 0;
    double rt = 0;
};
QuantityTotals quantityTotals(double unitPrice, double quantity, double rtField, bool rtCarvedOut, bool rtFromArchitect,
                              double architectPercent);

// Leaving the surcharge box: S the surcharge, T the total, P the unit price, Q the quantity.
struct SurchargeInput {
    double surcharge = 0;
    double total = 0;
    double unitPrice = 0;
    double quantity = 0;
    bool percent = true;             // the button's caption: "%" or "$"
    bool master = false;             // an administrator lifts the limits
    bool negativeAllowed = false;    // CONTROLE position 3
    double largestNegative = 0;      // the product's AD_DESCONTO
};
struct SurchargeResult {
    QString refusal;                 // non-empty: the message, and nothing changes
    double surcharge = 0;
    double total = 0;
    double unitPrice = 0;
    bool lockFields = false;         // quantity, measures and surcharge disabled
    bool onTop = false;              // the amount was added to the total, the unit price left as it was
};
SurchargeResult surchargeExit(const SurchargeInput& in);

// The IPI amount of an item of that total and product IPI percentage (0 when none).
double ipiAmount(double total, double ipiPercent);
// The item's net gain by product line; nothing for lines it is not defined for.
std::optional<double> netGain(const QString& linha, double quantity, double length, double width, double ganhoLiq, double total);
// The seller's commission of an item.
double itemCommission(double total, double commissionPercent);

// The document's running totals as the totals panel shows them.
struct RunningTotals {
    double sales = 0;            // "Total de Vendas:"
    double discount = 0;         // "Valor do Desc.:"
    double general = 0;          // "Total Geral:"
    double commission = 0;       // "Comissão"
    double baseCommission = 0;   // BaseComissao
    double totalRt = 0;          // TotalRT

    void addItem(double total, double itemCommission, double rt);
    void replaceItem(double oldTotal, double newTotal, double oldCommission, double newCommission, double oldRt, double newRt);
    // A deleted item: its total, commission and R.T. leave the totals and the discount is dropped,
    // so the general total is the remaining sales.
    void removeItem(double total, double itemCommission, double rt);
};

// Leaving the document discount: V against the sales total T with the commission C shown. A
// discount against no sales is refused (there is nothing to take a percentage of).
struct DiscountResult {
    QString refusal;
    double percent = 0;          // d = V / T x 100, as "Desconto (%)" shows it (two decimals)
    double baseCommission = 0;   // the commission scaled down to the discounted total
};
DiscountResult discountExit(double discount, double sales, double commission);

inline const QString kZeroTotalDiscount = QStringLiteral("Não há Total de Vendas para aplicar o desconto.");

} // namespace itementry

} // namespace orders_products
