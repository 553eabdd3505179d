/*
 * Builds the controls and SQL for a product list that can be narrowed by typed text and, if
 * wanted, by line. The constructor hands the base window a profile, then adds two radio groups
 * whose checked ids are the state the statements depend on. Clicking a line goes through relist(),
 * while listLines and filterLines build their statements afresh from those ids and share
 * lineCondition for the line part.
 */
#include "order_printing/U_Pesqprod1.h"

#include "platform/ui/DbGrid.h"
#include "platform/ui/Edit.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>

namespace {

// The profile and both statement builders start from this text, so a column added to the grid has
// to be added here to be fetched.
const QString kColumns = QStringLiteral("SELECT CODIGO, DESCRICAO, UN, VL_VENDA FROM PRODUTOS");

registers::SearchProfile productSearch() {
    registers::SearchProfile p;
    p.objectName = QStringLiteral("F_Pesqprod1");
    p.caption = QStringLiteral("Pesquisa de Produtos");
    p.keyField = QStringLiteral("CODIGO");
    p.nameField = QStringLiteral("DESCRICAO");
    p.listSql = kColumns + QStringLiteral(" ORDER BY DESCRICAO");
    p.columns = {registers::searchColumn("CODIGO", QStringLiteral("CODIGO"), 70),
                 registers::searchColumn("DESCRICAO", QStringLiteral("DESCRICAO"), 320),
                 registers::searchColumn("UN", QStringLiteral("UN"), 50),
                 registers::withFormat(registers::searchColumn("VL_VENDA", QStringLiteral("VL_VENDA"), 100),
                                       QStringLiteral("##########,0.00"))};
    return p;
}

// Ids count from 1 because they carry meaning outside the group: in the line group the second
// button, "Insumos", has id 2 and becomes LINHA = '2'. Reordering captions therefore changes what
// is searched.
QButtonGroup* group(QWidget* owner, QHBoxLayout* row, const QString& title, const QStringList& captions,
                    const QString& prefix) {
    auto* box = new QGroupBox(title, owner);
    auto* layout = new QHBoxLayout(box);
    auto* g = new QButtonGroup(owner);
    for (int i = 0; i < captions.size(); ++i) {
        auto* r = new QRadioButton(captions[i], box);
        r->setObjectName(prefix + QString::number(i + 1));
        g->addButton(r, i + 1);
        layout->addWidget(r);
    }
    row->addWidget(box);
    return g;
}

} // namespace

TF_Pesqprod1::TF_Pesqprod1(QWidget* owner) : registers::SearchWindow(productSearch(), owner) {
    Edit1()->setCharCase(ui::CharCase::Upper);
    auto* row = new QHBoxLayout;
    formLayout()->insertLayout(1, row);
    modes_ = group(this, row, QStringLiteral("Pesquisar"),
                   {QStringLiteral("Por Codigo"), QStringLiteral("Por Descrição"), QStringLiteral("Por Marca")},
                   QStringLiteral("RadioGroupModo"));
    // The search starts by description; no line is checked, so products of every line are listed
    // until one is clicked.
    modes_->button(2)->setChecked(true);
    lines_ = group(this, row, QStringLiteral("Linha"),
                   {QStringLiteral("Materia Prima"), QStringLiteral("Insumos"), QStringLiteral("Serviços")},
                   QStringLiteral("RadioGroupLinha"));
    auto* leave = new QPushButton(QStringLiteral("&Sair"), this);
    leave->setObjectName(QStringLiteral("BitBtn1"));
    // Push buttons in a dialog are auto-default, so without this Enter in the text field could
    // press the button and close the window.
    leave->setAutoDefault(false);
    formLayout()->addWidget(leave, 0, Qt::AlignRight);
    // Choosing a line lists that line's products, whatever the text.
    connectGuarded(lines_, &QButtonGroup::idClicked, [this] { relist(); });
    connect(leave, &QPushButton::clicked, this, &QDialog::close);
}

// With nothing checked, checkedId() is -1 and the condition stays empty. The group is exclusive,
// so a clicked line can be swapped for another but not cleared by clicking it again.
QString TF_Pesqprod1::lineCondition() const {
    const int line = lines_->checkedId();
    return line > 0 ? QStringLiteral("LINHA = '%1'").arg(line) : QString();   // one of three fixed codes
}

QStringList TF_Pesqprod1::listLines() const {
    QStringList l{kColumns};
    if (!lineCondition().isEmpty())
        l << QStringLiteral("WHERE ") + lineCondition();
    l << QStringLiteral("ORDER BY DESCRICAO");
    return l;
}

QStringList TF_Pesqprod1::filterLines() const {
    QString column = QStringLiteral("DESCRICAO");
    if (modes_->checkedId() == 1)
        column = QStringLiteral("CODIGO");
    else if (modes_->checkedId() == 3)
        column = QStringLiteral("MARCA");
    QString where = QStringLiteral("WHERE UPPER(%1) LIKE :N").arg(column);
    if (!lineCondition().isEmpty())
        where += QStringLiteral(" AND ") + lineCondition();
    return {kColumns, where, QStringLiteral("ORDER BY DESCRICAO")};
}

#include "moc_U_Pesqprod1.cpp"
