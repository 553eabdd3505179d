#pragma once

#include "purchasing_stock/SlabValues.h"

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

// One product's slabs printed with measures and values, A4 portrait: in each slab's currency or in
// reais, or with a Code 39 bar code of each slab number and the values as stored. The totals are
// those of the lines printed.
class SlabListPrint {
public:
    SlabListPrint(db::Query& slabs, db::Transaction& transaction, SlabPrintContext context, SlabPrintout kind);
    virtual ~SlabListPrint();

    report::Report& report() { return *report_; }
    report::Document run();
    void preview(QWidget* owner);

private:
    struct Totals {
        double area = 0, cost = 0, value = 0;
        int rows = 0;
        QString symbol;
    };
    std::unique_ptr<report::Report> report_;
    SlabPrintContext context_;
    SlabLineValue line_;
    Totals totals_;
};

} // namespace purchasing_stock

// The slabs of one product, values in their own currency or in reais.
class TF_Relchapa : public purchasing_stock::SlabListPrint {
public:
    TF_Relchapa(db::Query& slabs, db::Transaction& transaction, purchasing_stock::SlabPrintContext context);
};

// The slabs of one product with a bar code of each number.
class TF_Relchapacb : public purchasing_stock::SlabListPrint {
public:
    TF_Relchapacb(db::Query& slabs, db::Transaction& transaction, purchasing_stock::SlabPrintContext context);
};
