#pragma once

#include "platform/report/PrintForm.h"

namespace db {
class Query;
class Transaction;
}

// "SALDO DAS CONTAS": one line per account the balances window lists, in its order, and the
// total of the balances printed.
class TF_Relconta : public report::PrintForm {
public:
    TF_Relconta(db::Query& contas, db::Transaction& transaction);
    ~TF_Relconta() override;

private:
    double total_ = 0;
};
