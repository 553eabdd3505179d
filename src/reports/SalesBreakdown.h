#pragma once

#include <QString>
#include <QStringList>

namespace db { class Transaction; }

namespace reports {

struct Period;
class RunProgress;

// The free slabs of the stock, valued in reais: each currency's sum at the latest quote, kept to
// cents as the window shows them.
struct FreeSlabs {
    double squareMetres = 0;
    double costEuro = 0, costDollar = 0, costReal = 0;
    double saleEuro = 0, saleDollar = 0, saleReal = 0;
    double cost() const { return costEuro + costDollar + costReal; }
    double sale() const { return saleEuro + saleDollar + saleReal; }
};

// The figures of a period's sales breakdown.
struct BreakdownFigures {
    double labour = 0;        // the orders' labour
    double labourShare = 0;   // the part of it that is cost (PARAM.INDICE_COLOCACAO percent)
    double discount = 0;
    double freight = 0;
    double productTotal = 0;  // the product rows' sales
    double rawMaterialCost = 0;
    double resaleCost = 0;
    double operatingExpenses = 0;
    FreeSlabs stock;

    double costOfGoodsSold() const { return rawMaterialCost + labourShare + resaleCost; }
    double sales() const { return productTotal + labour + freight - discount; }
    double grossMargin() const { return sales() - costOfGoodsSold(); }
};

// The statements a breakdown runs, in their order; the benchmark runs them alone.
struct BreakdownStatements {
    static QString quotes();        // the latest dollar and euro
    static QString orders();        // labour, its cost share, discount and freight
    static QString productRows();   // the period's items by product into X_MOVITEMP
    static QString costs();         // the product rows' sales, raw-material and resale cost
    static QString bestSellers();   // the twenty best-selling products into X_MOVITEMP1
    static QString expenses();      // the cash book's operating expenses
    static QString freeSlabs();     // the free slabs by currency
    static QStringList all();
};

// Works out the breakdown of the period: writes the user's product rows and best sellers (the
// earlier ones removed) and returns the figures. Runs in the caller's transaction, which commits.
BreakdownFigures runBreakdown(db::Transaction& transaction, const Period& period, RunProgress& progress);
inline constexpr int kBreakdownSteps = 7;

} // namespace reports
