#pragma once

#include "platform/report/PrintForm.h"

#include <QString>

namespace db {
class Query;
class Transaction;
}

// "Relação de Cheques": the cheques the query window lists, in its order, under the title of the
// search that found them, with their total.
class TF_Rconsch : public report::PrintForm {
public:
    TF_Rconsch(db::Query& cheques, db::Transaction& transaction, const QString& title);
    ~TF_Rconsch() override;

private:
    double total_ = 0;
};
