/*
 * Searches the products and lets administrators deactivate, reactivate or delete the highlighted
 * one. The constructor builds the radio groups, the hidden reactivation panel and the buttons;
 * listLines and filterLines then turn their state into SQL through listedKind. A product's state
 * lives in LINHA: '1' to '4' are kinds in use, '5' is inactive. The three actions follow one path:
 * check the rights, read the highlighted row, confirm, write through writeProduct, and list again.
 * Signals from Query1 keep the delete button in step with the row.
 */
#include "registers/U_Pesqpro.h"

#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Messages.h"
#include "registers/PriceComposition.h"
#include "registers/ProductUse.h"
#include "shell/CommitOrUndo.h"
#include "shell/Session.h"
#include "shell/U_DM.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// LINHA has no grid column but must stay in the select: highlightedKind reads it to decide which
// actions apply.
const QString columns = QStringLiteral("SELECT CODIGO, C_FABRICANTE, DESCRICAO, UN, VL_VENDA, LINHA FROM PRODUTOS ");

// No SQL is set here, unlike in the other searches, since listLines and filterLines build it whole
// without calling the base class.
registers::SearchProfile productSearch() {
    registers::SearchProfile p;
    p.objectName = QStringLiteral("F_Pesqpro");
    p.caption = QStringLiteral("Pesquisa de Produtos");
    p.keyField = QStringLiteral("CODIGO");
    p.columns = {registers::searchColumn("CODIGO", QStringLiteral("CÓDIGO"), 70),
                 registers::searchColumn("C_FABRICANTE", QStringLiteral("COD. FAB."), 100),
                 registers::searchColumn("DESCRICAO", QStringLiteral("DESCRIÇÃO"), 320),
                 registers::searchColumn("UN", QStringLiteral("UN"), 50),
                 registers::withFormat(registers::searchColumn("VL_VENDA", QStringLiteral("VALOR"), 100), QStringLiteral("##########,0.00"))};
    return p;
}

// The id is what checkedId and button(n) work with later, so it carries meaning: a field number in
// one group, a LINHA code in the other two. The parent widget owns the button; the group only ties
// the buttons together.
QRadioButton* radio(QButtonGroup* group, QWidget* parent, QLayout* layout, const QString& text, int id,
                    const QString& objectName) {
    auto* r = new QRadioButton(text, parent);
    r->setObjectName(objectName);
    group->addButton(r, id);
    layout->addWidget(r);
    return r;
}

} // namespace

TF_Pesqpro::TF_Pesqpro(const QString& registerKind, QWidget* owner)
    : registers::SearchWindow(productSearch(), owner) {
    // Upper case typing matches the UPPER(...) around the column in filterLines.
    Edit1()->setCharCase(ui::CharCase::Upper);

    auto* choices = new QHBoxLayout;
    formLayout()->insertLayout(1, choices);
    auto* fieldBox = new QGroupBox(QStringLiteral("Pesquisar"), this);
    auto* fieldLayout = new QVBoxLayout(fieldBox);
    fields_ = new QButtonGroup(this);
    radio(fields_, fieldBox, fieldLayout, QStringLiteral("Por Codigo"), 1, QStringLiteral("rbCodigo"));
    // The starting choice agrees with the default branch of filterLines.
    radio(fields_, fieldBox, fieldLayout, QStringLiteral("Por Descrição"), 2, QStringLiteral("rbDescricao"))->setChecked(true);
    radio(fields_, fieldBox, fieldLayout, QStringLiteral("Por Marca"), 3, QStringLiteral("rbMarca"));
    radio(fields_, fieldBox, fieldLayout, QStringLiteral("Por Código do Fabricante"), 4, QStringLiteral("rbFabricante"));
    choices->addWidget(fieldBox);

    auto* kindBox = new QGroupBox(QStringLiteral("Tipo"), this);
    auto* kindLayout = new QVBoxLayout(kindBox);
    kinds_ = new QButtonGroup(this);
    const QStringList kindCaptions = {QStringLiteral("Materia Prima"), QStringLiteral("Insumos"),
                                      QStringLiteral("Serviços"), QStringLiteral("Mão de Obra")};
    // Button i stands for kind i + 1. With registerKind "3", only rbTipo3 is checked and enabled;
    // with a value outside "1" to "4" none is, and listedKind then gives an empty text.
    for (int i = 0; i < 4; ++i) {
        auto* r = radio(kinds_, kindBox, kindLayout, kindCaptions[i], i + 1, QStringLiteral("rbTipo%1").arg(i + 1));
        // The filter is fixed to the register's kind.
        const bool registers = QString::number(i + 1) == registerKind;
        r->setChecked(registers);
        r->setEnabled(registers);
    }
    // It sits in the kind box but outside the kinds_ group, so ticking it leaves the kind's radio
    // button checked and unticking it brings that kind's list back.
    inactive_ = new QCheckBox(QStringLiteral("Listar Produtos Inativos"), kindBox);
    inactive_->setObjectName(QStringLiteral("CheckBox1"));
    kindLayout->addWidget(inactive_);
    choices->addWidget(kindBox);

    panel_ = new QGroupBox(QStringLiteral("Reativação"), this);
    panel_->setObjectName(QStringLiteral("Panel1"));
    auto* panelLayout = new QVBoxLayout(panel_);
    // No kind is checked at the start, so the user has to pick the one the product returns to. The
    // ids 1 to 4 are written to LINHA as they are.
    reactivationKinds_ = new QButtonGroup(this);
    const QStringList reactivationCaptions = {QStringLiteral("Materia Prima"), QStringLiteral("Produto Revenda"),
                                              QStringLiteral("Serviços"), QStringLiteral("Mão de Obra")};
    for (int i = 0; i < 4; ++i)
        radio(reactivationKinds_, panel_, panelLayout, reactivationCaptions[i], i + 1, QStringLiteral("rbAtiva%1").arg(i + 1));
    auto* panelButtons = new QHBoxLayout;
    panelLayout->addLayout(panelButtons);
    activate_ = new QPushButton(QStringLiteral("Ativar"), panel_);
    activate_->setObjectName(QStringLiteral("btAtivar"));
    activate_->setEnabled(false);
    closePanel_ = new QPushButton(QStringLiteral("X"), panel_);
    closePanel_->setObjectName(QStringLiteral("btFechaPainel"));
    panelButtons->addWidget(activate_);
    panelButtons->addWidget(closePanel_);
    panel_->setVisible(false);
    choices->addWidget(panel_);

    auto* buttons = new QHBoxLayout;
    formLayout()->addLayout(buttons);
    deactivate_ = new QPushButton(QStringLiteral("Desativar"), this);
    deactivate_->setObjectName(QStringLiteral("btDesativar"));
    deleteForGood_ = new QPushButton(QStringLiteral("Exclusão Definitiva"), this);
    deleteForGood_->setObjectName(QStringLiteral("btExclusao"));
    deleteForGood_->setEnabled(false);
    exit_ = new QPushButton(QStringLiteral("&Sair"), this);
    exit_->setObjectName(QStringLiteral("btSair"));
    buttons->addWidget(deactivate_);
    buttons->addWidget(deleteForGood_);
    buttons->addStretch(1);
    buttons->addWidget(exit_);
    // In a Qt dialog, Enter can press an auto-default button; turning this off keeps Enter in the
    // search box from starting one of these actions.
    for (QPushButton* b : {deactivate_, deleteForGood_, exit_, activate_, closePanel_})
        b->setAutoDefault(false);

    // Only administrators see what deactivates, reactivates and deletes.
    const bool administrator = shell::userIsAdministrator();
    deactivate_->setVisible(administrator);
    inactive_->setVisible(administrator);

    connectGuarded(inactive_, &QCheckBox::toggled, [this] { relist(); });
    // idClicked comes from clicks and not from setChecked, so setting the buttons in code does not
    // list again. The check box above uses toggled, which fires in both cases.
    connectGuarded(kinds_, &QButtonGroup::idClicked, [this] { relist(); });
    connectGuarded(deactivate_, &QPushButton::clicked, [this] { DesativarClick(); });
    connectGuarded(activate_, &QPushButton::clicked, [this] { AtivarClick(); });
    connectGuarded(closePanel_, &QPushButton::clicked, [this] { closePanel(); });
    connectGuarded(deleteForGood_, &QPushButton::clicked, [this] { ExclusaoClick(); });
    connectGuarded(reactivationKinds_, &QButtonGroup::idClicked, [this] { activate_->setEnabled(true); });
    connectGuarded(exit_, &QPushButton::clicked, [this] {
        Query1().reopen();
        close();
    });
    // Both signals are needed: the highlighted row can change by moving in the list or by the
    // query's data being replaced.
    connect(&Query1(), &db::Query::scrolled, this, [this] { highlightChanged(); });
    connect(&Query1(), &db::Query::reset, this, [this] { highlightChanged(); });
    resize(760, 520);
}

QRadioButton* TF_Pesqpro::searchField(int n) const { return qobject_cast<QRadioButton*>(fields_->button(n)); }
QRadioButton* TF_Pesqpro::kindFilter(int n) const { return qobject_cast<QRadioButton*>(kinds_->button(n)); }
QRadioButton* TF_Pesqpro::reactivationKind(int n) const {
    return qobject_cast<QRadioButton*>(reactivationKinds_->button(n));
}

// The check box wins over the radio buttons. checkedId is -1 when nothing is checked, which gives
// an empty text, and both SQL builders then leave out the LINHA condition.
QString TF_Pesqpro::listedKind() const {
    if (inactive_->isChecked())
        return registers::kind::inactive;
    const int id = kinds_->checkedId();
    return id > 0 ? QString::number(id) : QString();
}

// For kind "2" the lines are the column select, WHERE LINHA = '2' and Order By Descricao.
QStringList TF_Pesqpro::listLines() const {
    QStringList lines{columns};
    if (!listedKind().isEmpty())
        lines << QStringLiteral("WHERE LINHA = '%1'").arg(listedKind());   // one of five fixed codes
    lines << QStringLiteral("Order By Descricao");
    return lines;
}

// Only a fixed column name and a kind code go into the text; the search value stays the parameter
// :N. Searching by brand in kind "1" gives WHERE UPPER(MARCA) LIKE :N AND LINHA = '1', so typing
// never widens the list beyond the kind shown.
QStringList TF_Pesqpro::filterLines() const {
    QString column;
    switch (fields_->checkedId()) {
    case 1: column = QStringLiteral("Codigo"); break;
    case 3: column = QStringLiteral("MARCA"); break;
    case 4: column = QStringLiteral("C_FABRICANTE"); break;
    default: column = QStringLiteral("Descricao"); break;
    }
    QString condition = QStringLiteral("WHERE UPPER(%1) LIKE :N").arg(column);
    if (!listedKind().isEmpty())
        condition += QStringLiteral(" AND LINHA = '%1'").arg(listedKind());
    return {columns, condition, QStringLiteral("Order By Descricao")};
}

// Gives a null value when the query is closed or has no rows; the actions test for that before
// they go on.
QVariant TF_Pesqpro::highlightedCode() {
    db::Query& q = Query1();
    return q.isActive() && !q.isEmpty() ? q.fieldByName(QStringLiteral("CODIGO")).value() : QVariant();
}

QString TF_Pesqpro::highlightedKind() {
    db::Query& q = Query1();
    return q.isActive() && !q.isEmpty() ? q.fieldByName(QStringLiteral("LINHA")).asString() : QString();
}

// Connected with plain connect rather than connectGuarded, so it brings its own guard.
void TF_Pesqpro::highlightChanged() {
    ui::runGuarded([this] { deleteForGood_->setEnabled(highlightedKind() == registers::kind::inactive); });
}

void TF_Pesqpro::closePanel() {
    // An exclusive Qt button group does not let its checked button be unchecked, so exclusivity is
    // lifted while the choice is cleared and put back afterwards.
    reactivationKinds_->setExclusive(false);
    for (QAbstractButton* b : reactivationKinds_->buttons())
        b->setChecked(false);
    reactivationKinds_->setExclusive(true);
    activate_->setEnabled(false);
    panel_->setVisible(false);
}

// Serves both directions: on an inactive row it only opens the reactivation panel and AtivarClick
// does the write; on any other row it sets LINHA to '5'. The update also requires the kind that
// was listed, so a product listed as '2' but meanwhile changed to '3' is not touched.
void TF_Pesqpro::DesativarClick() {
    if (!shell::requireAdministrator())
        return;
    const QVariant code = highlightedCode();
    if (code.isNull())
        return;
    if (highlightedKind() == registers::kind::inactive) {
        if (ui::Messages::confirm(QStringLiteral("Abrir opção para REATIVAÇÃO do Produto/Serviço?"))) {
            panel_->setVisible(true);
            activate_->setEnabled(true);
        }
        return;
    }
    if (!ui::Messages::confirm(QStringLiteral("Confirma DESATIVAR este Produto/Serviço?")))
        return;
    // Its former kind is not kept: reactivating asks for one.
    writeProduct(QStringLiteral("UPDATE PRODUTOS SET LINHA = '5' WHERE CODIGO = :CODIGO AND LINHA = :LINHA"),
                 {{QStringLiteral("CODIGO"), code}, {QStringLiteral("LINHA"), highlightedKind()}});
    // Runs whether or not the write succeeded, since writeProduct's result is not used here.
    relist();
}

void TF_Pesqpro::AtivarClick() {
    if (!shell::requireAdministrator())
        return;
    const int chosen = reactivationKinds_->checkedId();
    // Reachable because DesativarClick enables the button as it opens the panel, before any kind
    // is picked; checkedId is then -1.
    if (chosen < 1) {
        ui::Messages::showMessage(QStringLiteral("Não foi marcado nemhuma opção de tipos de produtos"));
        return;
    }
    const QVariant code = highlightedCode();
    // The highlight can move while the panel is open, so the row is checked again here rather than
    // trusted from the time the panel was opened.
    if (code.isNull() || highlightedKind() != registers::kind::inactive)
        return;
    if (!ui::Messages::confirm(QStringLiteral("Confirma a REATIVAÇÃO deste Produto/Serviço?")))
        return;
    writeProduct(QStringLiteral("UPDATE PRODUTOS SET LINHA = :NOVA WHERE CODIGO = :CODIGO AND LINHA = '5'"),
                 {{QStringLiteral("CODIGO"), code}, {QStringLiteral("NOVA"), QString::number(chosen)}});
    relist();
    closePanel();
}

// Works on inactive products only, so a product must be deactivated first. The condition LINHA =
// '5' repeats this in the statement, for a row changed since it was listed.
void TF_Pesqpro::ExclusaoClick() {
    if (!shell::requireAdministrator())
        return;
    const QVariant code = highlightedCode();
    if (code.isNull() || highlightedKind() != registers::kind::inactive)
        return;
    if (!ui::Messages::confirm(QStringLiteral("Confirma a exclusão definitiva deste produto?")))
        return;
    writeProduct(QStringLiteral("DELETE FROM PRODUTOS WHERE CODIGO = :CODIGO AND LINHA = '5'"),
                 {{QStringLiteral("CODIGO"), code}}, true);
    relist();
}

// The keys of values are the parameter names without the colon. With refuseWhenUsed set, values
// must hold CODIGO under exactly that key, as the check for order items takes the product from it;
// only the deletion asks for this check.
bool TF_Pesqpro::writeProduct(const QString& sql, const QVariantMap& values, bool refuseWhenUsed) {
    // A deleted product would leave the order items that sell it pointing nowhere.
    if (refuseWhenUsed && registers::usedByOrderItems(*Query1().transaction(), values.value(QStringLiteral("CODIGO")))) {
        ui::Messages::showMessage(registers::productInUseText);
        return false;
    }
    return shell::writeOneRow(DM()->IBDatabase1(), sql, values);
}

#include "moc_U_Pesqpro.cpp"
