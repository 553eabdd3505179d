#include "registers/U_Pesqcli.h"

namespace {

registers::SearchProfile customerSearch() {
    registers::SearchProfile p;
    p.objectName = QStringLiteral("F_Pesqcli");
    p.caption = QStringLiteral("Pesquisa de Clientes");
    p.listSql = QStringLiteral("Select * from clientes Order By CLI_NOME");
    p.filterSql = {QStringLiteral("SELECT * FROM CLIENTES "), QStringLiteral("WHERE UPPER(Cli_Nome) LIKE :N"),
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
