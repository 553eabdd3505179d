#pragma once

#include "platform/report/PrintForm.h"

#include <QString>

namespace db {
class Query;
class Transaction;
}

namespace operations {
// The list's title by the listing button checked in the production order window (4 "Andamento",
// 5 "Encerrado", 6 "Todos", 7 "Não Encaminhado", any other "Somente Selecionado").
QString listTitle(int checkedButton);
} // namespace operations

// "Relação de Ordens de Entrega": the production orders listed in the production order window,
// one band each with its items under it.
class TF_Relordprod : public report::PrintForm {
public:
    TF_Relordprod(db::Query& movpro, db::Query& movpro1, const QString& title, db::Transaction& transaction);
    ~TF_Relordprod() override;
};
