/*
 * Supplies the shared search window with the statements and columns for finding suppliers. A
 * profile built from the purchase kind goes to the base constructor, and filterLines later swaps
 * the condition when the second radio button is checked. Apart from names and captions, both kinds
 * search the same way.
 */
#include "purchasing_stock/U_Pesqforc.h"

#include <QRadioButton>

namespace purchasing_stock {

namespace {

registers::SearchProfile supplierSearch(PurchaseKind kind) {
    registers::SearchProfile p;
    const bool slab = kind == PurchaseKind::Slab;
    p.objectName = slab ? QStringLiteral("F_Pesqforc") : QStringLiteral("F_Pesqford");
    p.caption = slab ? QStringLiteral("Pesquisa de Fornecedor") : QStringLiteral("Pesquisa de Fornecedores");
    p.listSql = QStringLiteral("Select CODIGO, RAZAO, FANTAZIA from Fornecedores Order By Razao");
    // Three parts, with the condition in the middle; :N stands for the text searched.
    p.filterSql = {QStringLiteral("SELECT CODIGO, RAZAO, FANTAZIA FROM FORNECEDORES "),
                   QStringLiteral("WHERE UPPER(RAZAO) LIKE :N"), QStringLiteral("Order By Razao")};
    p.keyField = QStringLiteral("CODIGO");
    p.nameField = QStringLiteral("RAZAO");
    const auto column = registers::searchColumn;
    p.columns = {column("CODIGO", QStringLiteral("CÓDIGO"), 70), column("RAZAO", QStringLiteral("NOME"), 280),
                 column("FANTAZIA", QStringLiteral("FANTASIA"), 220)};
    p.choiceByDoubleClickOnly = true;
    return p;
}

} // namespace

SupplierSearch::SupplierSearch(PurchaseKind kind, QWidget* owner) : registers::SearchWindow(supplierSearch(kind), owner) {
    const QList<QRadioButton*> choices = addChoices({QStringLiteral("Razão Social"), QStringLiteral("Fantasia")});
    // The buttons come back in the order of the captions, so index 1 must remain the trade name
    // that filterLines tests for.
    RadioButton1 = choices[0];
    RadioButton2 = choices[1];
}

// Only the condition changes. The selected columns must stay those of the profile, because the
// grid, keyField and nameField read them.
QStringList SupplierSearch::filterLines() const {
    if (!RadioButton2->isChecked())
        return SearchWindow::filterLines();
    return {QStringLiteral("SELECT CODIGO, RAZAO, FANTAZIA FROM FORNECEDORES "),
            QStringLiteral("WHERE UPPER(FANTAZIA) LIKE :N"), QStringLiteral("Order By Razao")};
}

} // namespace purchasing_stock

TF_Pesqforc::TF_Pesqforc(QWidget* owner) : SupplierSearch(purchasing_stock::PurchaseKind::Slab, owner) {}
TF_Pesqford::TF_Pesqford(QWidget* owner) : SupplierSearch(purchasing_stock::PurchaseKind::Product, owner) {}

#include "moc_U_Pesqforc.cpp"
