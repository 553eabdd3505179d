/*
 * Sets up the common search window for customers and hands the chosen one to the opener. The
 * public constructor passes the plain profile to the protected one, through which a derived window
 * can give a profile of its own. When the window is done, code and name of the chosen row go out
 * through the callback, both as text.
 */
#include "receivables/U_Pesclirec.h"

namespace receivables {

registers::SearchProfile customerSearchProfile() {
    registers::SearchProfile p;
    p.objectName = QStringLiteral("F_Pesclirec");
    p.caption = QStringLiteral("Pesquisa de Clientes");
    // The grid's columns, listed in the order of the name's index.
    p.listSql = QStringLiteral("Select CLI_NUMERO, CLI_NOME from clientes Order By CLI_NOME");
    p.filterSql = {QStringLiteral("SELECT CLI_NUMERO, CLI_NOME FROM CLIENTES "), QStringLiteral("WHERE UPPER(Cli_Nome) LIKE :N"),
                   QStringLiteral("Order By CLI_NOME")};
    p.keyField = QStringLiteral("CLI_NUMERO");
    p.nameField = QStringLiteral("CLI_NOME");
    p.columns = {registers::searchColumn("CLI_NUMERO", QStringLiteral("Código"), 70),
                 registers::searchColumn("CLI_NOME", QStringLiteral("Nome"), 320)};
    return p;
}

} // namespace receivables

TF_Pesclirec::TF_Pesclirec(HandBack handBack, QWidget* owner)
    : TF_Pesclirec(receivables::customerSearchProfile(), std::move(handBack), owner) {}

TF_Pesclirec::TF_Pesclirec(registers::SearchProfile profile, HandBack handBack, QWidget* owner)
    : registers::SearchWindow(std::move(profile), owner), handBack_(std::move(handBack)) {}

// The base finishes first and the chosen row is read after it; with no row or no callback nothing
// is handed over.
void TF_Pesclirec::done(int result) {
    registers::SearchWindow::done(result);
    const QVariantMap& row = chosenRow();
    if (handBack_ && !row.isEmpty())
        handBack_(row.value(QStringLiteral("CLI_NUMERO")).toString(), row.value(QStringLiteral("CLI_NOME")).toString());
}

#include "moc_U_Pesclirec.cpp"
