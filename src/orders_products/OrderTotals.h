#pragma once

#include <QString>

#include <optional>
#include <vector>

namespace orders_products {

struct OrderParameters;

// One work row of the document as the totals read it.
struct WorkItem {
    QString linha;        // product line: "1" slabs (by area), "2" resale, "3" services, "4"/"5" labour
    QString un;           // unit ("ML" marks a linear item)
    double qtde = 0;
    double precoUnit = 0;
    double comprimento = 0;
    double largura = 0;
    double totalPrazo = 0;   // the item's service surcharge amount
    bool surchargeOnTop = false;   // the surcharge was added to price x quantity, not spread into the price
    // The product's IPI percentage as the register holds it now (0 without a product): the item's IPI
    // is that share of its value as it now stands, worked out again whenever the value changes.
    double ipiPercent = 0;
    // Whether the item takes its product's IPI: always in a product document; a slab takes it when it
    // came in at its price (a price typed by hand takes none), which its row records.
    bool takesIpi = true;
    double rowIpi = 0;       // the IPI the row shows as last valued (its ICMS)
    double totalVista = 0;   // the item total as it stands before the posting
    double qtdeM2 = 0;
    std::optional<double> serviceIndex;       // INDICE of the item's service group, when found
    std::optional<double> productCommission;  // PRODUTOS.COMISSAO1, when the product is found
};

// What the document adds to its items.
struct DocumentTerms {
    double architectPercent = 0;      // r, "Comissão - Arquiteto (%)"
    double discount = 0;              // D, "Valor do Desc.:" (an amount)
    bool cashSale = false;            // "A Vista"
    bool architectChosen = false;
    // A document of the slab window: its items are valued by the slab rules (the item's adjustment
    // is part of its value) and its third total is the freight, where product documents have IPI.
    bool slabDocument = false;
    double freight = 0;               // "Frete"
    // "Desconto (%)" as the window showed it when asked to save, which the IPI follows; without it,
    // the IPI follows the discount's share of the sales total worked out here, as "Parcelas" shows it.
    std::optional<double> shownDiscountPercent;
};

struct ItemTotal {
    double totalVista = 0;   // the item's total as stored
    double qtdeM2 = 0;
    // The IPI a slab document's item shows on top of its stored total (its ICMS); 0 where the
    // stored total holds it already. The row and "Total de Vendas:" show the two together.
    double ipi = 0;
    double itemIpi = 0;      // the item's own IPI, in its total or beside it: what its ICMS records
    double shown() const { return totalVista + ipi; }
};

// The item totals, document totals and commissions a posting writes. Amounts are in cents and
// percentages in hundredths, as the window's numeric fields hold them.
struct DocumentTotals {
    std::vector<ItemTotal> items;   // one per work item, in the same order
    double rtSum = 0;               // the R.T. of the items, before the discount
    double salesTotal = 0;          // T, "Total de Vendas:", the items as their rows show them
    double ipiBase = 0;             // s, line 1 totals before the pass
    double ipi = 0;                 // the IPI field (the freight of a slab document)
    double commissionBase = 0;      // B0, the commission on the items (after the architect's share)
    double commissionPercent = 0;   // p, B0 as a percentage of T
    double discountedBase = 0;      // B, the commission on the discounted total
    double discountPercent = 0;     // d, "Desconto (%)" as the box shows it (two decimals), which the IPI follows
    double totalGeral = 0;          // T - D + the IPI
    double commission = 0;          // C, the seller's commission of the document
    double documentRt = 0;          // TotalRT: the architect's R.T., reduced by the discount
};

// The document's IPI: PARAM.IPI per cent of the base s (its slabs' and raw material's totals as they
// stand), less "Desconto (%)" as the box shows it, to the cent. The window, "Parcelas", the save's
// confirmation and the posting work it out alike.
double documentIpi(double ipiPercent, double base, double discountPercent);

// Whether the posting builds a slab document's item's IPI into the item's stored total, rather than
// keeping it beside it (ICMS): items of line "1" valued by area where the service group decides
// (IND_SER "1") and the R.T. is added on top. The item's row shows the IPI on top either way.
bool slabIpiInStoredTotal(const OrderParameters& params, const QString& linha, const QString& un,
                          std::optional<double> serviceIndex);

// The IPI of an item of that value and IPI percentage, to the cent (none for a percentage of 0 or
// below).
double itemIpiOf(double value, double ipiPercent);

// One item valued as the posting values it, under the architect's percentage r (its R.T. in rt):
// what its row will show. A share of 100 % added to the price leaves nothing to value (OrderRefusal).
ItemTotal valueOfItem(const OrderParameters& params, const WorkItem& item, double architectPercent, bool slabDocument,
                      double* rt = nullptr);

// Recomputes the items and the document the way the posting does, every item from its inputs: a
// surcharge added on top of the price stays in its value, and its IPI is its product's percentage of
// that value (a slab's of its value before the R.T.) as it now stands. Refuses (OrderRefusal), before
// anything is written, a document whose figures would divide by zero: an architect share of 100 %
// added to the price, or items that total 0.
DocumentTotals computeDocumentTotals(const OrderParameters& params, const std::vector<WorkItem>& items,
                                     const DocumentTerms& terms);

// The shares of the seller's commission and the architect's R.T. beside each receivable row.
struct CommissionShare {
    double seller = 0;
    double architect = 0;
};
struct CommissionSplit {
    std::optional<CommissionShare> downPayment;   // instalment orders with a down payment
    std::vector<CommissionShare> instalments;     // one per instalment row
    std::optional<CommissionShare> cash;          // cash orders
};

// Splits commission C and R.T. R of an order over its receivables: the down payment E takes its
// proportion of the total G, the instalments share the rest equally. Shares are in cents; the
// cents left over by the equal split go to the first instalment, so the shares add up to C and R,
// and no share is below zero.
// A down payment against a total of zero is refused.
CommissionSplit splitCommissions(double commission, double rt, double totalGeral, bool instalments,
                                 double downPayment, int instalmentCount);

} // namespace orders_products
