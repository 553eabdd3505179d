#pragma once

#include "platform/report/PrintForm.h"

#include <QString>
#include <QVariantMap>

namespace db {
class Transaction;
}

// What the rules sheet takes from the order window that prints it.
struct NormasHeader {
    bool pedido = false;
    QString numero, data;
    QString cliente;        // the name as the window shows it
    QVariantMap clienteRow; // CLI_TELEFONE, CLI_CELULAR, CLI_END_COB of the customer's row
    QString arquiteto, vendedor;
};

// The rules for carrying out an order, signed by the customer and the seller: the shop's own
// text (TEXTOS.NORMAS) or, while it has none, the default rules.
class TF_Normas : public report::PrintForm {
public:
    TF_Normas(NormasHeader header, db::Transaction& transaction);

    static QString defaultRules();

private:
    void build(const QString& company, const QString& rules);

    NormasHeader header_;
};
