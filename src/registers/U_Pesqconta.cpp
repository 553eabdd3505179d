/*
 * Builds the contacts search from a ready-made name search on CONTATOS, with its own label and
 * grid columns. Two radio buttons steer the filter: filterLines either passes on the base class's
 * lines or replaces them with a search on the CONTATO column.
 */
#include "registers/U_Pesqconta.h"

#include <QRadioButton>

namespace {

registers::SearchProfile contactSearch() {
    registers::SearchProfile p =
        registers::nameSearch(QStringLiteral("F_Pesqconta"), QStringLiteral("Pesquisa de Contatos"),
                              QStringLiteral("CONTATOS"));
    p.label = QStringLiteral("Descrição:");
    const auto column = registers::searchColumn;
    p.columns = {column("CODIGO", QStringLiteral("CÓDIGO"), 70), column("NOME", QStringLiteral("NOME"), 240),
                 column("CONTATO", QStringLiteral("OBS/ATIVIDADE/CONTATO"), 200),
                 column("TELEFONE", QStringLiteral("TELEFONE"), 110), column("CELULAR", QStringLiteral("CELULAR"), 110),
                 column("CIDADE", QStringLiteral("CIDADE"), 120), column("UF", QStringLiteral("UF"), 30)};
    return p;
}

} // namespace

TF_Pesqconta::TF_Pesqconta(QWidget* owner) : registers::SearchWindow(contactSearch(), owner) {
    const QList<QRadioButton*> choices = addChoices({QStringLiteral("Por Nome:"), QStringLiteral("Por Obs/Ramo Atividade/Contato")});
    RadioButton1 = choices[0];
    RadioButton2 = choices[1];
}

QStringList TF_Pesqconta::filterLines() const {
    // RadioButton2 alone decides: with it off, whatever RadioButton1 says, the base class's filter
    // applies. The replacement keeps the same :N parameter name as the other searches.
    if (!RadioButton2->isChecked())
        return SearchWindow::filterLines();
    return {QStringLiteral("SELECT * FROM CONTATOS "), QStringLiteral("WHERE UPPER(CONTATO) LIKE :N"),
            QStringLiteral("Order By Nome")};
}

#include "moc_U_Pesqconta.cpp"
