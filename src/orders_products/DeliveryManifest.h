#pragma once

#include "shell/KeyCounters.h"

#include <QDate>
#include <QSet>
#include <QString>

#include <functional>

namespace db {
class Database;
class Transaction;
}

namespace orders_products {

// Which items of an order a delivery manifest lists, by the delivery option of the parameters
// (PARAM.ENTREGA): "1" lists every item but labour on each manifest, marked or not; any other value
// lists the items marked for this delivery. A manifest therefore never leaves marked items recorded
// nowhere; with "1", an order of labour only gets a manifest without lines.
bool manifestCarries(const QString& entrega, const QString& linha, const QString& mark);

// The manifests an order already has (MOVENTREGA rows of its number).
int earlierManifests(db::Transaction& transaction, int order);

// What the order window holds of the order whose delivery manifest is posted; the items and
// their delivery marks are the owner's work rows, read in the posting's transaction.
struct ManifestDocument {
    int order = 0;                 // MOVIMENTO.CODIGO, the document-number field
    QString entrega;               // PARAM.ENTREGA as the window read it
    bool allDeliveredBefore = false;   // a re-delivery: every item was delivered before this manifest
    QSet<int> redelivered;         // items delivered before that the user (right 138) marked again
    QString lineType;              // MOVENTREGA1.TIPO: "1" "Orçamento", "2" "Pedido"
    QString paymentCode;           // MOVENTREGA1.COND_PGTO: "1" "A Vista", "2" "A Prazo"
    QString customerCode, customerName;
    QDate date;                    // the document date
    QDate deliveryDate;            // invalid when none was typed
    QString sellerName, architectName, marketing, obs;
    QString obra, endereco, bairro, cidade, uf, telefone;
    double discount = 0;           // "Valor do Desc.:"
    double salesTotal = 0;         // "Total de Vendas:"
    double architectPercent = 0;
    double commission = 0;         // "Comissão"
    QString userName;              // USUARIOS.NOME of the logged user
};

struct ManifestResult {
    int codigo = 0;        // MOVENTREGA.CODIGO
    int sequencia = 0;     // its number within the order
    int lines = 0;
    bool orderDelivered = false;   // every item of the order is now delivered (MOVIMENTO.FINAL '1')
};

// "&Gravar" in the manifest posting mode: the manifest header, its lines, the delivered marks of
// the order's items and the order's delivered flag, written in one transaction and committed
// once, so that either all of them land or none. Every check runs before anything is written and
// is refused with an OrderRefusal; the order's row is locked first, so two workstations posting
// manifests of one order at once take their sequence numbers one after the other (the second
// tries again while the first holds the lock). An item marked that is already delivered (by a
// manifest another workstation posted since the order was loaded) is refused unless the user
// marked it again on purpose, and the delivered mark is set only on an item still unmarked, its
// row count checked: no item goes on two manifests unawares. A database failure rolls everything
// back and reaches the caller as db::Error.
class DeliveryManifest {
public:
    using Progress = std::function<void(int done, int total)>;

    DeliveryManifest(db::Database& database, int owner);

    void setProgress(Progress progress) { progress_ = std::move(progress); }
    void setLockRetry(const shell::LockRetry& retry) { retry_ = retry; }

    ManifestResult post(const ManifestDocument& document);

private:
    ManifestResult attempt(const ManifestDocument& document);

    db::Database& database_;
    int owner_;
    Progress progress_;
    shell::LockRetry retry_;
};

} // namespace orders_products
