/*
 * Sets up the common search window for customers and hands the chosen one over with the address
 * already put together. The profile reads more columns than the grid shows, and done() turns them
 * into the two address lines.
 */
#include "receivables/U_Pesqclir.h"

#include "receivables/Receipts.h"

namespace {

// The address columns are read though not listed, so that done() can build the address lines from
// the chosen row without another query.
const QString kReceiptCustomerColumns = QStringLiteral("CLI_NUMERO, CLI_NOME, CLI_ENDERECO, CLI_NUM, CLI_BAIRRO, CLI_CIDADE, CLI_UF");

registers::SearchProfile receiptCustomerSearch() {
    registers::SearchProfile p;
    p.objectName = QStringLiteral("F_Pesqclir");
    p.caption = QStringLiteral("Pesquisa de Clientes");
    p.listSql = QStringLiteral("Select %1 from clientes Order By CLI_NOME").arg(kReceiptCustomerColumns);
    p.filterSql = {QStringLiteral("SELECT %1 FROM CLIENTES ").arg(kReceiptCustomerColumns),
                   QStringLiteral("WHERE UPPER(Cli_Nome) LIKE :N"), QStringLiteral("Order By CLI_NOME")};
    p.keyField = QStringLiteral("CLI_NUMERO");
    p.nameField = QStringLiteral("CLI_NOME");
    p.columns = {registers::searchColumn("CLI_NUMERO", QStringLiteral("CODIGO"), 70),
                 registers::searchColumn("CLI_NOME", QStringLiteral("NOME"), 320)};
    return p;
}

} // namespace

TF_Pesqclir::TF_Pesqclir(HandBack handBack, QWidget* owner)
    : registers::SearchWindow(receiptCustomerSearch(), owner), handBack_(std::move(handBack)) {}

void TF_Pesqclir::done(int result) {
    registers::SearchWindow::done(result);
    const QVariantMap& row = chosenRow();
    if (!handBack_ || row.isEmpty())
        return;
    // A column the row lacks comes out as an empty text, since QVariantMap::value() gives an
    // invalid QVariant for an unknown key.
    auto column = [&row](const char* name) { return row.value(QString::fromLatin1(name)).toString(); };
    handBack_({column("CLI_NUMERO"), column("CLI_NOME"), receivables::addressLine1(column("CLI_ENDERECO"), column("CLI_NUM")),
               receivables::addressLine2(column("CLI_BAIRRO"), column("CLI_CIDADE"), column("CLI_UF"))});
}

#include "moc_U_Pesqclir.cpp"
