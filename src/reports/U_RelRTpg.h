#pragma once

#include "platform/report/PrintForm.h"

#include <QDate>

#include <memory>

namespace db {
class Query;
class Transaction;
}

namespace reports {

// What every architect is owed up to a day: the architects' rows of a non-zero amount whose basis
// date (PARAM.CM_ARQUITETO) lies up to the day, summed per architect code in the text order of the
// codes (credits and order commissions add, payments subtract) into the logged user's work rows of
// X_MOVITEMP (CODCLI the code, DESCRICAO the name, TOTAL_VISTA the balance), written in the
// caller's transaction in place of the user's earlier rows. Returns how many it wrote.
int writeRtPayable(db::Transaction& transaction, const QDate& upTo);

} // namespace reports

// "Relação de RT a Pagar": the user's work rows as the list above wrote them, with their total.
class TF_RelRTpg : public report::PrintForm {
public:
    TF_RelRTpg(db::Transaction& transaction, const QDate& upTo);
    ~TF_RelRTpg() override;

    db::Query& Qy_Movitemp() const { return *rows_; }

private:
    std::unique_ptr<db::Query> rows_;
    double sum_ = 0;
};
