#pragma once

#include <QString>

#include <memory>

class QWidget;

namespace db {
class Query;
class Transaction;
}
namespace report {
class Report;
struct Document;
}

namespace purchasing_stock {

// A printout of the price window's product list.
class PriceTablePrint {
public:
    virtual ~PriceTablePrint();
    report::Report& report() { return *report_; }
    report::Document run();
    void preview(QWidget* owner);

protected:
    PriceTablePrint();
    std::unique_ptr<report::Report> report_;
};

// One product of the cost table: the unit cost in reais, the taxes on the stored cost, the line's
// total cost of the stock, and the product's share of the stored-cost total.
struct CostLine {
    double unitCost = 0;
    double ipi = 0;
    double icms = 0;
    double total = 0;
    double storedCostShare = 0;
};
CostLine costLine(const db::Query& product, double dollar);

} // namespace purchasing_stock

// (01) The price list for the counter; Letter portrait.
class TF_Precos1 : public purchasing_stock::PriceTablePrint {
public:
    struct Columns {
        bool makerCode = true, description = true, cashPrice = true, balance = true;
    };
    TF_Precos1(db::Query& products, db::Transaction& transaction, const Columns& columns);
};

// (02) Each product's cost composition in a block of four lines.
class TF_Relcomp : public purchasing_stock::PriceTablePrint {
public:
    TF_Relcomp(db::Query& products, db::Transaction& transaction);
};

// (03) The stock valued at cost, with its two totals.
class TF_Rbalanco : public purchasing_stock::PriceTablePrint {
public:
    struct Columns {
        bool makerCode = true, description = true, balance = true, unitCost = true, freight = true, totalCost = true;
        bool ipi = false, icms = false;
    };
    TF_Rbalanco(db::Query& products, db::Transaction& transaction, const Columns& columns, double dollar);

private:
    purchasing_stock::CostLine line_;
    double storedTotal_ = 0;
    double costTotal_ = 0;
};

// (04) The checking sheet of goods for resale, with a blank for the counted quantity.
class TF_Insumos : public purchasing_stock::PriceTablePrint {
public:
    struct Columns {
        bool makerCode = true, description = true, unit = true, salePrice = true, balance = true, quantity = true;
    };
    TF_Insumos(db::Query& products, db::Transaction& transaction, const Columns& columns);
};
