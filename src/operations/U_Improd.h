#pragma once

#include "platform/report/PrintForm.h"

namespace db {
class Transaction;
}

class TF_Ordprod;

// "Impressão da Ordem de Serviço": the shop-floor sheet of the production order current in the
// production order window, its customer, work site, dates and fill-in blocks for cutting and
// finishing at the top of every page, and one band per item, twice as high when the item has an
// observation.
class TF_Improd : public report::PrintForm {
public:
    TF_Improd(TF_Ordprod& window, db::Transaction& transaction);
    ~TF_Improd() override;
};
