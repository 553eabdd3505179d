// "Efetuar (Desconto/Acréscimo)  para Todos o  Itens do Orçamento" of both order windows: a
// percentage taken off (or added to) the items of one product line, of every active line, or the
// items marked in the panel's grid, in the work rows of the document being altered. The totals
// panel follows the items at once; the save stores the percentage in the header.

#include "orders_products/OrderWindowBase.h"

#include "orders_products/ItemPercentage.h"
#include "orders_products/VendasControls.h"
#include "orders_products/VendasVariables.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/Guarded.h"
#include "platform/ui/Messages.h"
#include "shell/CommitOrUndo.h"
#include "shell/Session.h"
#include "shell/TREdit.h"
#include "shell/WorkRows.h"

#include <QAction>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

#include <tuple>

namespace orders_products {

using controls::button;
using controls::column;
using controls::named;
using controls::realEdit;

// Builds the menu entry and the hidden panel it opens. PopupMenu1_, tMovitemp_ and the window's
// vertical layout must exist before this is called, because the code uses them without a check.
void OrderWindowBase::buildAllItemsCommand() {
    EfetuarDescontoparaTotosoItensdoOramento1_ =
        PopupMenu1_->addAction(QStringLiteral("Efetuar (Desconto/Acréscimo)  para Todos o  Itens do Orçamento"));
    EfetuarDescontoparaTotosoItensdoOramento1_->setObjectName(QStringLiteral("EfetuarDescontoparaTotosoItensdoOramento1"));
    connect(EfetuarDescontoparaTotosoItensdoOramento1_, &QAction::triggered, this,
            ui::guarded([this] { EfetuarDescontoparaTotosoItensdoOramento1Click(); }));

    Panel13_ = named(new QGroupBox(QStringLiteral("Desconto/Acréscimo por intens:"), this), "Panel13");
    auto* p13 = new QGridLayout(Panel13_);
    RealEdit18_ = realEdit(Panel13_, "RealEdit18");
    p13->addWidget(new QLabel(QStringLiteral("Desconto"), Panel13_), 0, 0);
    p13->addWidget(RealEdit18_, 0, 1);
    p13->addWidget(new QLabel(QStringLiteral("%"), Panel13_), 0, 2);
    int c = 3;
    // Each tuple pairs the address of a member pointer with an object name and a caption, so the
    // loop can both create the box and store it in its member.
    for (auto [box, name, caption] : {std::tuple{&CheckBox22_, "CheckBox22", "Todos"}, {&CheckBox24_, "CheckBox24", "Matéria Prima"},
                                      {&CheckBox25_, "CheckBox25", "Revenda"}, {&CheckBox26_, "CheckBox26", "Serviço"},
                                      {&CheckBox27_, "CheckBox27", "Mão de Obra"}}) {
        *box = named(new QCheckBox(QString::fromUtf8(caption), Panel13_), name);
        p13->addWidget(*box, 0, c++);
        QCheckBox* b = *box;
        // The clicked signal comes from the user's action and not from setChecked, so the handlers
        // below can clear boxes without calling each other again.
        connectGuarded(b, &QCheckBox::clicked, [this, b] { filterBoxClicked(b); });
    }
    // The panel starts with every active line selected.
    CheckBox22_->setChecked(true);
    DBGrid5_ = named(new ui::DbGrid(Panel13_), "DBGrid5");
    // The grid shows the same query as the order's items, so a mark set in it lands directly in
    // the work rows.
    DBGrid5_->setQuery(tMovitemp_.get());
    DBGrid5_->setColumns({column("MARCADO", QStringLiteral("D"), 24), column("DESCRICAO", QStringLiteral("DESCRIÇÃO"), 260),
                          column("QTDE", QStringLiteral("QTDE"), 60, QStringLiteral("#####,0.00")),
                          column("QTDE_M2", QStringLiteral("M2"), 60, QStringLiteral("#####,0.00")),
                          column("PRECO_UNIT", QStringLiteral("VL. VENDA"), 80, QStringLiteral("#########,0.00")),
                          column("TOTAL_VISTA", QStringLiteral("VL. TOTAL"), 90, QStringLiteral("#########,0.00")),
                          column("AMBIENTE", QStringLiteral("AMBIENTE"), 120)});
    // After the loop c is 8 (3 plus five boxes): the grid spans columns 0 to 7 and the two buttons
    // take columns 6 and 7.
    p13->addWidget(DBGrid5_, 1, 0, 1, c);
    BitBtn20_ = button(Panel13_, "BitBtn20", QStringLiteral("Con&firma"));
    BitBtn21_ = button(Panel13_, "BitBtn21", QStringLiteral("&Fechar"));
    p13->addWidget(BitBtn20_, 2, c - 2);
    p13->addWidget(BitBtn21_, 2, c - 1);
    Panel13_->setVisible(false);
    // The cast is unchecked, so the window's layout has to be a QVBoxLayout.
    static_cast<QVBoxLayout*>(layout())->addWidget(Panel13_);
    RealEdit18_->OnExit = [this] { RealEdit18Exit(); };
    connectGuarded(DBGrid5_, &ui::DbGrid::rowDoubleClicked, [this] { DBGrid5DblClick(); });
    connectGuarded(BitBtn20_, &QPushButton::clicked, [this] { BitBtn20Click(); });
    connectGuarded(BitBtn21_, &QPushButton::clicked, [this] { BitBtn21Click(); });
}

// Opens the panel once the user's right, a possible earlier change and the editing state have been
// dealt with, in that order. Nothing is altered here; BitBtn20Click does the work.
void OrderWindowBase::EfetuarDescontoparaTotosoItensdoOramento1Click() {
    if (!shell::userHasPosition(129)) {
        ui::Messages::showMessage(QStringLiteral("Opção não autorizada..."));
        return;
    }
    // The order of the tests matters: the field is read only when the query is open and has a row.
    const bool applied = QY_MOVIMENTO_->isActive() && !QY_MOVIMENTO_->isEmpty() &&
                         QY_MOVIMENTO_->fieldByName(QStringLiteral("MAODEOBRAS")).asFloat() > 0;
    if (applied && !ui::Messages::confirm(QStringLiteral(
                       "Ja foi realizado Desconto ou Acréscimo para este orçamento, Deseja fazer outro?")))
        return;
    if (!editing()) {
        ui::Messages::showMessage(QStringLiteral("Este orçamento não esta em edição"));
        return;
    }
    // The percentage field may still hold a value, since BitBtn20Click hides the panel without
    // clearing it; the button is therefore set from that value and not simply disabled.
    BitBtn20_->setEnabled(RealEdit18_->Value() != 0);
    Panel13_->setVisible(true);
    RealEdit18_->setFocus();
}

// Keeps the five boxes exclusive: checking one clears the other four. Unchecking a box is left
// alone, so none may remain checked, which BitBtn20Click reads as "marked items only".
void OrderWindowBase::filterBoxClicked(QCheckBox* box) {
    if (!box->isChecked())
        return;
    for (QCheckBox* other : {CheckBox22_, CheckBox24_, CheckBox25_, CheckBox26_, CheckBox27_})
        if (other != box)
            other->setChecked(false);
}

// Toggles the mark of the current row between "X" and null. It also clears the five boxes, because
// picking single items switches the command to the marked rows.
void OrderWindowBase::DBGrid5DblClick() {
    if (tMovitemp_->isEmpty())
        return;
    db::Field& mark = tMovitemp_->fieldByName(QStringLiteral("MARCADO"));
    const bool marked = mark.asString() == QLatin1String("X");
    tMovitemp_->edit();
    // Unmarking writes a null, not an empty text.
    mark.setValue(marked ? QVariant() : QVariant(QStringLiteral("X")));
    postWorkRow(*tMovitemp_);
    for (QCheckBox* b : {CheckBox22_, CheckBox24_, CheckBox25_, CheckBox26_, CheckBox27_})
        b->setChecked(false);
}

// Runs when the percentage field is left. A refused value shows its message and brings the focus
// back; an accepted one enables the confirm button unless it is 0.
void OrderWindowBase::RealEdit18Exit() {
    const double p = RealEdit18_->Value();
    // percentRefusal gives a message when the value is not allowed and nothing when it is;
    // position 136 of the user's rights is part of that decision.
    if (const auto refusal = allitems::percentRefusal(p, shell::userHasPosition(136))) {
        ui::Messages::showMessage(*refusal);
        RealEdit18_->setFocus();
        return;
    }
    BitBtn20_->setEnabled(p != 0);
}

// Applies the percentage to the chosen rows, then refreshes the items and totals. All checks and
// the confirmation come before the first write, so leaving early changes nothing.
void OrderWindowBase::BitBtn20Click() {
    if (vars_.ModoDocumento != QLatin1String("2")) {
        ui::Messages::showMessage(QStringLiteral("Este item não esta em modo de edição."));
        return;
    }
    const double p = RealEdit18_->Value();
    // The right is tested again here: the field's check runs only when the field is left.
    if (const auto refusal = allitems::percentRefusal(p, shell::userHasPosition(136))) {
        ui::Messages::showMessage(*refusal);
        RealEdit18_->setFocus();
        return;
    }
    // A percentage of 0 ends here without a question, since the test on p comes first.
    if (p == 0 || !ui::Messages::confirm(QStringLiteral("Confirma efetuar o desconto/acréscimo...")))
        return;
    // Marked is the starting value and stands when no box is checked. With CheckBox25_ checked,
    // for example, the loop replaces it with Resale.
    allitems::LineFilter filter = allitems::LineFilter::Marked;
    const std::pair<QCheckBox*, allitems::LineFilter> filters[] = {{CheckBox22_, allitems::LineFilter::All},
                                                                   {CheckBox24_, allitems::LineFilter::RawMaterial},
                                                                   {CheckBox25_, allitems::LineFilter::Resale},
                                                                   {CheckBox26_, allitems::LineFilter::Service},
                                                                   {CheckBox27_, allitems::LineFilter::Labour}};
    for (const auto& [box, f] : filters)
        if (box->isChecked())
            filter = f;
    // Every row or none: a failure leaves all prices as they were.
    tMovitemp_->checkBrowseMode();
    // The owner number limits the change to one user's work rows; it is fetched before the
    // transaction's work begins.
    const int owner = shell::workrows::owner();
    shell::runAndCommit(*Transtemp_, [&] { allitems::applyToWorkRows(*Transtemp_, owner, p, filter); });
    // The prices were changed through the transaction and not through this query, so it must be
    // reopened before the totals are worked out from it.
    reopenItems();
    Panel13_->setVisible(false);
    // "Total de Vendas:" is the sum of the items: it follows them at once, and so do "Total Geral:"
    // and the discount's percentage, so that a discount typed next is measured on these figures.
    showTotalsAfterAChange();
}

// Closes the panel without touching the items and resets the percentage, so the next opening
// starts at 0 with the confirm button disabled.
void OrderWindowBase::BitBtn21Click() {
    Panel13_->setVisible(false);
    RealEdit18_->SetValue(0);
}

} // namespace orders_products
