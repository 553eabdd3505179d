#include "registers/U_Pesqcli.h"

namespace {

registers::SearchProfile customerSearch() {
    registers::SearchProfile p;
    p.objectName = QStringLiteral("F_Pesqcli");
    p.caption = QStringLiteral("Pesquisa de Clientes");
    // The grid's columns and the key, not the whole width of the table; the order is the name's
    // index, so the first rows come without sorting the table.
    const QString columns = QStringLiteral("CLI_NUMERO, CLI_NOME, CLI_TELEFONE, CLI_CELULAR");
    p.listSql = QStringLiteral("Select %1 from clientes Order By CLI_NOME").arg(columns);
    p.filterSql = {QStringLiteral("SELECT %1 FROM CLIENTES ").arg(columns), QStringLiteral("WHERE UPPER(Cli_Nome) LIKE :N"),
                   QStringLiteral("Order By CLI_NOME")};
    p.keyField = QStringLiteral("CLI_NUMERO");
    p.nameField = QStringLiteral("CLI_NOME");
    p.columns = {registers::searchColumn("CLI_NUMERO", QStringLiteral("NÚMERO"), 70), registers::searchColumn("CLI_NOME", QStringLiteral("NOME"), 300),
                 registers::searchColumn("CLI_TELEFONE", QStringLiteral("TELEFONE"), 120),
                 registers::searchColumn("CLI_CELULAR", QStringLiteral("CELULAR"), 110)};
    return p;
}

} // namespace

TF_Pesqcli::TF_Pesqcli(QWidget* owner) : registers::SearchWindow(customerSearch(), owner) {}

#include "moc_U_Pesqcli.cpp"
