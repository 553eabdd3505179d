#pragma once

#include <QString>
#include <QVariantMap>

#include <optional>

namespace db {
class Database;
class Transaction;
}

namespace orders_products {

// The customer who is billed for a stored document (MOVIMENTO.COD_COLO), as the panel "Dados p/
// Cobrança" of the order windows shows it.
struct BillingCustomer {
    QString code, name, address, cep, phone, registry;
};

// The billing address on one line: street, district, city and state with their separators, also
// where a column is empty. customer holds the CLIENTES columns CLI_END_COB, CLI_BAIRRO_COB,
// CLI_CIDADE_COB and CLI_UF_COB.
QString billingAddress(const QVariantMap& customer);

// The customer of that number as the panel shows it; nothing when there is none.
std::optional<BillingCustomer> billingCustomer(db::Transaction& transaction, int customer);

// Stores the customer billed for the stored document, in a transaction of its own; false when the
// document is no longer there (deleted at another workstation).
bool storeBillingCustomer(db::Database& database, int document, int customer);

} // namespace orders_products
