#pragma once

#include "platform/report/PrintForm.h"
#include "registers/PatrimonyTotals.h"

#include <memory>

namespace db {
class Query;
class Transaction;
}

// The printed list of the patrimony: one line per row of the register's query in its current
// order, and under them the totals of the two value columns, summed over the lines printed.
class TF_Relpatri : public report::PrintForm {
public:
    TF_Relpatri(db::Query& patrimonio, db::Transaction& transaction);
    ~TF_Relpatri() override;

private:
    registers::PatrimonyTotals totals_;
};
