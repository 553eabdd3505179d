/*
 * Sets up a customer search for the base search window, which gets the whole behaviour from the
 * profile built here.
 */
#include "operations/U_Pesqclim.h"

namespace {

registers::SearchProfile agendaCustomerSearch() {
    using registers::searchColumn;
    registers::SearchProfile p;
    p.objectName = QStringLiteral("F_Pesqclim");
    p.caption = QStringLiteral("Pesquisa de Clientes");
    // One column list serves both statements, so a row has the same fields whether filtered or
    // not. CLI_NUM, CLI_COMPLEMENTO, CLI_CELULAR and CLI_REFERENCIA are fetched without a grid
    // column, for use from the current row.
    const QString columns = QStringLiteral(
        "CLI_NUMERO, CLI_NOME, CLI_ENDERECO, CLI_NUM, CLI_COMPLEMENTO, CLI_BAIRRO, CLI_CIDADE, CLI_UF, CLI_TELEFONE, "
        "CLI_CELULAR, CLI_REFERENCIA");
    p.listSql = QStringLiteral("SELECT %1 FROM CLIENTES ORDER BY CLI_NOME").arg(columns);
    // UPPER is applied to the name only, so letters in :N must already be upper case to match.
    p.filterSql = {QStringLiteral("SELECT %1 FROM CLIENTES ").arg(columns), QStringLiteral("WHERE UPPER(Cli_Nome) LIKE :N"),
                   QStringLiteral("ORDER BY CLI_NOME")};
    p.keyField = QStringLiteral("CLI_NUMERO");
    p.nameField = QStringLiteral("CLI_NOME");
    p.columns = {searchColumn("CLI_NUMERO", QStringLiteral("CÓDIGO"), 70), searchColumn("CLI_NOME", QStringLiteral("NOME"), 260),
                 searchColumn("CLI_ENDERECO", QStringLiteral("ENDEREÇO"), 220), searchColumn("CLI_BAIRRO", QStringLiteral("BAIRRO"), 120),
                 searchColumn("CLI_CIDADE", QStringLiteral("CIDADE"), 120), searchColumn("CLI_UF", QStringLiteral("UF"), 40),
                 searchColumn("CLI_TELEFONE", QStringLiteral("TELEFONE"), 110)};
    return p;
}

} // namespace

TF_Pesqclim::TF_Pesqclim(QWidget* owner) : registers::SearchWindow(agendaCustomerSearch(), owner) {}

#include "moc_U_Pesqclim.cpp"
