#pragma once

#include "platform/report/PrintForm.h"

namespace db {
class Query;
class Transaction;
}

// "Relação de Cheques Para Conferência": the cheques a list holds, in its order, with three
// totals: all of them, those compensated (PRED '1') and those still to compensate (PRED null).
class TF_Relche : public report::PrintForm {
public:
    TF_Relche(db::Query& cheques, db::Transaction& transaction);
    ~TF_Relche() override;

private:
    double all_ = 0;
    double compensated_ = 0;
    double open_ = 0;
};
