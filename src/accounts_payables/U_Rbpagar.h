#pragma once

#include "platform/report/PrintForm.h"

#include <QString>

namespace db { class Query; }

// "Relação de Contas a Pagar": the settlement window's bill list in its order, the amounts of a
// partly paid bill in red, and the totals of the lines printed.
class TF_Rbpagar : public report::PrintForm {
public:
    // The title's state ("Em Aberto", "Baixados", "Todos" as 0, 1, 2) and the period as typed.
    TF_Rbpagar(db::Query& bills, int state, const QString& from, const QString& to);
    ~TF_Rbpagar() override;

private:
    double debit_ = 0;
    double credi_ = 0;
};
