#pragma once

#include "order_printing/PrintedOrder.h"
#include "platform/report/PrintForm.h"

#include <QDate>
#include <QString>
#include <QVariantMap>

#include <memory>

namespace db {
class Query;
class Transaction;
}

// What the printed delivery order takes from the delivery order window that prints it.
struct ImpedidoRmHeader {
    QString orcOrigem;            // the number users see ("1234/2")
    int codigo = 0;
    bool exceptional = false;     // FINAL '1': the number gets "/EX"
    QDate deliveredOn;            // DT_ENTREGA; invalid while it is to deliver
    QString data;                 // the date field
    QString customerName;         // as the window shows it
    QVariantMap cliente;          // the customer's row (CLI_*); empty when the code names none
    QString arquiteto, arquitetoCelular, arquitetoTelefone;
    QString entrega;              // the delivery note (TEXTOS.ENTREGA)
};

// The delivery order that goes with the goods to the work site and comes back signed: the company
// with its logo, the customer, the items of the user's work rows (quantity, description, code and
// unit; no prices), the delivery note, the delivery date or its blank, and the signatures. Composed
// of the order printouts' printed blocks.
class TF_Impedido_rm : public report::PrintForm {
public:
    TF_Impedido_rm(ImpedidoRmHeader header, db::Transaction& transaction);
    ~TF_Impedido_rm() override;

private:
    void build();

    ImpedidoRmHeader header_;
    std::unique_ptr<db::Query> tMovitemp_;
    order_printing::Company empresa_;
};
