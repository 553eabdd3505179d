#pragma once

#include "platform/report/PrintForm.h"

namespace db { class Query; }

// "Relação do Plano de Contas da Despesa": one line per item the expense chart window lists, in
// its selection and order.
class TF_Relplano : public report::PrintForm {
public:
    explicit TF_Relplano(db::Query& chart);
    ~TF_Relplano() override;
};
