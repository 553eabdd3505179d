/*
 * Sets up the common search window with the customers' phones beside code and name, and hands the
 * chosen customer to the opener. The profile goes to the base when the window is built, and the
 * callback is kept until done() has a row to pass on.
 */
#include "receivables/U_Pesqclich.h"

namespace {

registers::SearchProfile chequeCustomerSearch() {
    registers::SearchProfile p;
    p.objectName = QStringLiteral("F_Pesqclich");
    p.caption = QStringLiteral("Pesquisa de Clientes");
    // One column list serves both statements, so the full and the filtered listing give the grid
    // the same fields.
    const QString columns = QStringLiteral("CLI_NUMERO, CLI_NOME, CLI_TELEFONE, CLI_CELULAR");
    p.listSql = QStringLiteral("Select %1 from clientes Order By CLI_NOME").arg(columns);
    p.filterSql = {QStringLiteral("SELECT %1 FROM CLIENTES ").arg(columns), QStringLiteral("WHERE UPPER(Cli_Nome) LIKE :N"),
                   QStringLiteral("Order By CLI_NOME")};
    p.keyField = QStringLiteral("CLI_NUMERO");
    p.nameField = QStringLiteral("CLI_NOME");
    p.columns = {registers::searchColumn("CLI_NUMERO", QStringLiteral("Código"), 70),
                 registers::searchColumn("CLI_NOME", QStringLiteral("Nome"), 300),
                 registers::searchColumn("CLI_TELEFONE", QStringLiteral("Telefone"), 110),
                 registers::searchColumn("CLI_CELULAR", QStringLiteral("Celular"), 110)};
    return p;
}

} // namespace

TF_Pesqclich::TF_Pesqclich(HandBack handBack, QWidget* owner)
    : registers::SearchWindow(chequeCustomerSearch(), owner), handBack_(std::move(handBack)) {}

// The code goes over as a number here; without a row or a callback nothing is called.
void TF_Pesqclich::done(int result) {
    registers::SearchWindow::done(result);
    const QVariantMap& row = chosenRow();
    if (handBack_ && !row.isEmpty())
        handBack_(row.value(QStringLiteral("CLI_NUMERO")).toInt(), row.value(QStringLiteral("CLI_NOME")).toString());
}

#include "moc_U_Pesqclich.cpp"
