#pragma once

#include "order_printing/PrintedOrder.h"

#include <QString>
#include <QVariantMap>

#include <memory>
#include <optional>

class QWidget;

namespace db {
class Query;
class Transaction;
}
namespace report {
class Report;
struct Document;
}

// What the delivery manifest takes from the order window that prints it.
struct RomaneioHeader {
    bool pedido = true;           // "PEDIDO"; "ORÇAMENTO" otherwise
    QString numero;               // the document number, as shown
    QString data;                 // the document date, as shown
    QString vendedor;             // the seller's name, as shown
    QString arquiteto, arquitetoCelular, arquitetoTelefone;
    QVariantMap cliente;          // CLI_* columns of the order's customer
};

// The customer of a document as the manifest prints it; nothing when the number names no customer,
// so that a manifest never goes out with another customer's address.
std::optional<QVariantMap> romaneioCustomer(db::Transaction& transaction, const QString& codcli);

// The delivery manifest of an order: room by room, the materials and resale products of the
// logged user's work rows (services and labour left out) with a box to tick on delivery, and the
// blocks for the signatures of partial and final deliveries. Reads X_AMBIENTE as the room list
// the order window built, in its order.
class TF_Romaneio {
public:
    TF_Romaneio(RomaneioHeader header, db::Transaction& transaction);
    ~TF_Romaneio();

    report::Report& report() { return *report_; }
    report::Document run();
    void preview(QWidget* owner);

private:
    void build();

    RomaneioHeader header_;
    db::Transaction& transaction_;
    std::unique_ptr<db::Query> tAmbiente_;
    std::unique_ptr<db::Query> tMovitemp_;
    std::unique_ptr<report::Report> report_;
    order_printing::Company empresa_;
};
