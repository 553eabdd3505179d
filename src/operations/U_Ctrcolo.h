#pragma once

#include "platform/report/PrintForm.h"

namespace db {
class Query;
class Transaction;
}

// "Controle de Colocaçao": the installation items of an order with what each has installed and
// what is left, and its last installer.
class TF_Ctrcolo : public report::PrintForm {
public:
    TF_Ctrcolo(db::Query& movimento, db::Query& items, db::Transaction& transaction);
    ~TF_Ctrcolo() override;
};
