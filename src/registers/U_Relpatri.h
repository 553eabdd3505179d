#pragma once

#include "registers/PatrimonyTotals.h"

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

// The printed list of the patrimony: one line per row of the register's query in its current
// order, and under them the totals of the two value columns, summed over the lines printed.
class TF_Relpatri {
public:
    TF_Relpatri(db::Query& patrimonio, db::Transaction& transaction);
    ~TF_Relpatri();

    report::Report& report() { return *report_; }
    report::Document run();
    void preview(QWidget* owner);

private:
    std::unique_ptr<report::Report> report_;
    registers::PatrimonyTotals totals_;
};
