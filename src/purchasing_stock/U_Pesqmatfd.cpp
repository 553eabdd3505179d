/*
 * Supplies the shared search window with the statements and columns for finding products, by
 * description or by manufacturer code. The constructor passes a profile to the base class, then
 * adds the radio buttons and an exit button; filterLines picks the condition from the button
 * checked at that moment.
 */
#include "purchasing_stock/U_Pesqmatfd.h"

#include "platform/ui/Edit.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace purchasing_stock {

namespace {

// Shared by the full list and both filters, so a row offers the same fields however it was found.
// UN, CODIGO_PC and DESCRI_PC are fetched but have no grid column.
const QString kColumns = QStringLiteral("CODIGO, C_FABRICANTE, DESCRICAO, SALDO_M2, CUSTO, UN, CODIGO_PC, DESCRI_PC");

registers::SearchProfile materialSearch(PurchaseKind kind) {
    registers::SearchProfile p;
    p.objectName = kind == PurchaseKind::Slab ? QStringLiteral("F_Pesqmatfd") : QStringLiteral("F_Pesqmatf");
    p.caption = QStringLiteral("Pesquisa de Produtos");
    p.listSql = QStringLiteral("Select %1 from PRODUTOS Order By Descricao").arg(kColumns);
    p.filterSql = {QStringLiteral("SELECT %1 FROM PRODUTOS").arg(kColumns), QStringLiteral("WHERE UPPER(DESCRICAO) LIKE :N"),
                   QStringLiteral("Order By Descricao")};
    p.keyField = QStringLiteral("CODIGO");
    p.nameField = QStringLiteral("DESCRICAO");
    const auto column = registers::searchColumn;
    p.columns = {column("CODIGO", QStringLiteral("CÓDIGO"), 70), column("C_FABRICANTE", QStringLiteral("COD. FABR."), 100),
                 column("DESCRICAO", QStringLiteral("DESCRIÇÃO"), 280),
                 registers::withFormat(column("SALDO_M2", QStringLiteral("SALDO"), 90), QStringLiteral("#########,0.00")),
                 registers::withFormat(column("CUSTO", QStringLiteral("CUSTO"), 90), QStringLiteral("#########,0.00"))};
    p.choiceByDoubleClickOnly = true;
    return p;
}

} // namespace

MaterialSearch::MaterialSearch(PurchaseKind kind, QWidget* owner) : registers::SearchWindow(materialSearch(kind), owner) {
    // The conditions compare against UPPER(...), so the text typed must be in capitals to match.
    Edit1()->setCharCase(ui::CharCase::Upper);
    const QList<QRadioButton*> choices = addChoices({QStringLiteral("Descrição"), QStringLiteral("Código Fabricante")});
    RadioButton1 = choices[0];
    RadioButton2 = choices[1];
    BitBtn1 = new QPushButton(QStringLiteral("&Sair"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    // Keeps Enter in the search box from pressing this button and closing the window, as a dialog
    // may do with an auto-default button.
    BitBtn1->setAutoDefault(false);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(BitBtn1);
    formLayout()->addLayout(row);
    connectGuarded(BitBtn1, &QPushButton::clicked, [this] { reject(); });
}

// Replaces just the condition for the manufacturer code; the order stays by description, as in the
// other lists.
QStringList MaterialSearch::filterLines() const {
    if (!RadioButton2->isChecked())
        return SearchWindow::filterLines();
    return {QStringLiteral("SELECT %1 FROM PRODUTOS").arg(kColumns), QStringLiteral("WHERE UPPER(C_FABRICANTE) LIKE :N"),
            QStringLiteral("Order By Descricao")};
}

} // namespace purchasing_stock

TF_Pesqmatfd::TF_Pesqmatfd(QWidget* owner) : MaterialSearch(purchasing_stock::PurchaseKind::Slab, owner) {}
TF_Pesqmatf::TF_Pesqmatf(QWidget* owner) : MaterialSearch(purchasing_stock::PurchaseKind::Product, owner) {}

#include "moc_U_Pesqmatfd.cpp"
