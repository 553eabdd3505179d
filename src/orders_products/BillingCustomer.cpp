/*
 * Reads the customer billed for a document and stores the choice of one. billingCustomer looks the
 * number up in the caller's transaction and uses billingAddress to join the address columns, while
 * storeBillingCustomer writes through a transaction that it opens and ends itself.
 */
#include "orders_products/BillingCustomer.h"

#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

namespace orders_products {

// Separators are fixed text: "Rua A", "Centro", "Santos" and "SP" give "Rua A, Bairro: Centro,
// Cidade: Santos-SP", and four empty columns still give ", Bairro: , Cidade: -".
QString billingAddress(const QVariantMap& c) {
    auto v = [&c](const char* column) { return c.value(QString::fromLatin1(column)).toString(); };
    return v("CLI_END_COB") + QStringLiteral(", Bairro: ") + v("CLI_BAIRRO_COB") + QStringLiteral(", Cidade: ") + v("CLI_CIDADE_COB") +
           QStringLiteral("-") + v("CLI_UF_COB");
}

std::optional<BillingCustomer> billingCustomer(db::Transaction& transaction, int customer) {
    db::Statement st(transaction, QStringLiteral(
        "SELECT CLI_NUMERO, CLI_NOME, CLI_END_COB, CLI_BAIRRO_COB, CLI_CIDADE_COB, CLI_UF_COB, CLI_CEP_COB, CLI_TELEFONE, "
        "CLI_CPF FROM CLIENTES WHERE CLI_NUMERO = :N"));
    st.bind(QStringLiteral("N"), customer);
    st.openCursor();
    if (!st.fetch())
        return std::nullopt;
    QVariantMap row;
    // Values are fetched by position, so these names must keep the order of the SELECT, and the
    // loop's 9 must match their number.
    const char* const columns[] = {"CLI_NUMERO", "CLI_NOME", "CLI_END_COB", "CLI_BAIRRO_COB", "CLI_CIDADE_COB",
                                   "CLI_UF_COB", "CLI_CEP_COB", "CLI_TELEFONE", "CLI_CPF"};
    for (int i = 0; i < 9; ++i)
        row.insert(QString::fromLatin1(columns[i]), st.value(i));
    st.closeCursor();
    return BillingCustomer{row.value(QStringLiteral("CLI_NUMERO")).toString(), row.value(QStringLiteral("CLI_NOME")).toString(),
                           billingAddress(row),
                           row.value(QStringLiteral("CLI_CEP_COB")).toString(), row.value(QStringLiteral("CLI_TELEFONE")).toString(),
                           row.value(QStringLiteral("CLI_CPF")).toString()};
}

bool storeBillingCustomer(db::Database& database, int document, int customer) {
    db::Transaction tr(database, db::TransactionParams::readCommitted(), db::EndAction::Rollback);
    db::Statement st(tr, QStringLiteral("UPDATE MOVIMENTO SET COD_COLO = :C WHERE CODIGO = :N"));
    st.bind(QStringLiteral("C"), customer);
    st.bind(QStringLiteral("N"), document);
    st.execute();
    // Returning without a commit leaves the transaction to its Rollback end action.
    if (st.affectedRows() != 1)
        return false;
    tr.commit();
    return true;
}

} // namespace orders_products
