#pragma once

#include "order_printing/PrintedOrder.h"
#include "platform/report/PrintForm.h"

#include <QString>

namespace db { class Transaction; }

// What the printed bulletin takes from the bulletin window: its fields as they stand.
struct RboletimFields {
    QString data, pedido, codcli, cliente, endereco, vendedor, ocorrencia, texto, profissional, vistoriador;
};

// The occurrence bulletin the customer signs: the company's heading, the order and customer, what
// happened on the work site, the installer and the inspector, and the signature lines.
class TF_Rboletim : public report::PrintForm {
public:
    TF_Rboletim(RboletimFields fields, db::Transaction& transaction);

private:
    RboletimFields fields_;
    order_printing::Company empresa_;
};
