#pragma once

#include "order_printing/OrderSearchRules.h"
#include "orders_products/OrderPosting.h"

#include <QDate>
#include <QSet>
#include <QString>

#include <optional>

namespace db { class Database; }

namespace order_printing {

// The header of a stored document as the order window shows it after a load.
struct LoadedHeader {
    int codigo = 0;
    bool quote = false;   // TIPO '1'; anything else is shown as an order
    QDate data;
    QString codcli, nomcli, repCom, arquiteto;
    QString endereco, bairro, complemento, cidade, uf, telefone, contato, cep, email;
    double totalVendas = 0;   // the items' TOTAL_VISTA
    double maoDeObra = 0;
    double desconto = 0;
    double ipi = 0;           // shown as 0 when not above zero
    double totalGeral = 0;    // ipi + labour - discount + items
    int items = 0;
    // The type and version the document had when its items were copied, read with them: what a
    // save of the items must find.
    orders_products::DocumentState state;
    // A slab document's slabs that were already missing from the stock then (deleted at the slab
    // stock window), read with them: what the window's commands find missing without a change
    // since the consult.
    QSet<QString> slabsMissing;
};

// Loads a stored document (quote or order) of one order window for editing: the user's work rows
// of X_MOVITEMP become exactly the document's items, and the header comes back for the order
// window's fields, both read in one snapshot, so the header's state is the state of those items.
// A restricted user loads only documents of their own seller name.
class DocumentLoader {
public:
    explicit DocumentLoader(db::Database& database, DocumentKind kind = DocumentKind::Product)
        : database_(database), kind_(kind) {}

    // Nothing when there is no such document of the window for this user; the work rows are then
    // left as they were. An engine failure is rolled back and thrown as db::Error.
    std::optional<LoadedHeader> load(int document, const std::optional<QString>& onlySeller = std::nullopt);

private:
    db::Database& database_;
    DocumentKind kind_;
};

} // namespace order_printing
