#pragma once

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

// The slab stock summary: one line per product with the number of slabs, the area and the value
// in reais, at sale price or at cost, with totals; A4 landscape.
class TF_Relestoque1d {
public:
    TF_Relestoque1d(db::Query& summary, db::Transaction& transaction, bool costValues);
    ~TF_Relestoque1d();

    report::Report& report() { return *report_; }
    report::Document run();
    void preview(QWidget* owner);

private:
    struct Totals {
        double slabs = 0, area = 0, value = 0;
    };
    std::unique_ptr<report::Report> report_;
    Totals totals_;
};

// The check list of free slabs with empty boxes for the count and remarks; A4 portrait.
class TF_Relconf {
public:
    explicit TF_Relconf(db::Query& checkList);
    ~TF_Relconf();

    report::Report& report() { return *report_; }
    report::Document run();
    void preview(QWidget* owner);

private:
    std::unique_ptr<report::Report> report_;
};
