#pragma once

#include "platform/report/PrintForm.h"

#include <QString>

namespace db {
class Query;
class Transaction;
}

// "Impressão dos Cheques Predatados Emitidos.": the issued post-dated cheques the window lists, in
// its order, each cheque the bank paid marked "BAIXADO" with its date, and the total of the lines
// printed. The title carries the period as the user typed it.
class TF_Chequepre1 : public report::PrintForm {
public:
    TF_Chequepre1(db::Query& cheques, db::Transaction& transaction, const QString& from, const QString& to);
    ~TF_Chequepre1() override;

private:
    double total_ = 0;
};
