/*
 * Records, reverses and corrects installation work on the items of one order. Leaving the order
 * box loads the items; choosing one in the grid shows what is left of it and arms the entry boxes
 * and buttons. The write handlers then check the input, build an entry from the grid's current row
 * and the boxes, and hand it to the operations functions through runWrite, stopping there when the
 * write fails. After a successful write the items are read again by key, so the figures shown come
 * from the database and not from the boxes. Enabling and disabling the buttons is what keeps one
 * choice of an item from being recorded twice.
 */
#include "operations/U_Lancol.h"

#include "operations/InstallationRecording.h"
#include "operations/InstallationWindowParts.h"
#include "operations/InstallerList.h"
#include "operations/U_Ctrcolo.h"
#include "platform/db/Error.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/Edit.h"
#include "platform/ui/ExitHandler.h"
#include "platform/ui/Guarded.h"
#include "platform/ui/Messages.h"
#include "shell/AmountBox.h"
#include "shell/CommitOrUndo.h"
#include "shell/Session.h"
#include "shell/TREdit.h"
#include "shell/U_DM.h"

#include <QButtonGroup>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using operations::InstallationItem;

namespace {

// "Alterar o valor da colocação no pedido".
constexpr int kCorrectInstallationPosition = 137;

const QString kLancolMoney = QStringLiteral("#########,0.00");

// Creates a numeric box owned by parent; the format sets the size and decimals it takes, as in
// "10.3" for the quantity and "10.2" for money.
TRealEdit* amountBox(QWidget* parent, const char* name, const QString& format) {
    auto* box = new TRealEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->SetFormatSize(format);
    return box;
}

} // namespace

TF_Lancol::TF_Lancol(QWidget* owner)
    : operations::InstallationOrderWindow(
          QStringLiteral("F_Lancol"), QStringLiteral("Lançamento de Colocação"),
          {operations::gridColumnOf("N_VENDAS", QStringLiteral("VENDA"), 60),
           operations::gridColumnOf("DATA", QStringLiteral("DATA"), 80),
           operations::gridColumnOf("DESCRICAO", QStringLiteral("DESCRIÇÃO"), 220),
           operations::gridColumnOf("QTDE", QStringLiteral("QTDE"), 60, kLancolMoney),
           operations::gridColumnOf("UM", QStringLiteral("UN"), 35),
           operations::gridColumnOf("AMBIENTE", QStringLiteral("AMBIENTE"), 110),
           operations::gridColumnOf("PR_CUSTO", QStringLiteral("VL.COLOC."), 80, kLancolMoney),
           operations::gridColumnOf("METRAGEM", QStringLiteral("QTDE_L"), 70, QStringLiteral("#########,0.000")),
           operations::gridColumnOf("MAODEOBRA", QStringLiteral("VL.LANÇ"), 80, kLancolMoney),
           operations::gridColumnOf("NOMCOL", QStringLiteral("COLOCADOR"), 140),
           operations::gridColumnOf("DTCOL", QStringLiteral("DT.COLOC."), 80),
           operations::gridColumnOf("DESCRICAO1", QStringLiteral("SERVIÇO"), 200)},
          owner) {
    qtde_ = amountBox(this, "EdQtde", QStringLiteral("10.2"));   // MOVIMENTO1.QTDE, rounded on leaving
    price_ = amountBox(this, "EdVlr", QStringLiteral("10.2"));
    alter_ = ui::commandButton(this, "BtAlterar", QStringLiteral("Alterar"));
    alter_->setEnabled(false);
    // The group's ids are the percentages themselves, so the toggle handler receives 25, 50, 75 or
    // 100 and needs no lookup from button to share.
    shareGroup_ = new QButtonGroup(this);
    QButtonGroup* shareGroup = shareGroup_;
    for (int percent : {25, 50, 75, 100}) {
        auto* r = new QRadioButton(QStringLiteral("%1%").arg(percent), this);
        r->setObjectName(QStringLiteral("RbShare%1").arg(percent));
        shareGroup->addButton(r, percent);
        shares_ << r;
    }
    date_ = new ui::DateEdit(this);
    date_->setObjectName(QStringLiteral("EdData"));
    // Stays disabled until readyForEntry() fills in today's date, which happens when an item is
    // chosen.
    date_->setEnabled(false);
    quantity_ = amountBox(this, "EdMetragem", QStringLiteral("10.3"));
    value_ = amountBox(this, "EdValor", QStringLiteral("10.2"));
    value_->setReadOnly(true);   // never typed: what is left of the item, or the quantity at its price
    value_->setFocusPolicy(Qt::NoFocus);
    confirm_ = ui::commandButton(this, "BtConfirma", QStringLiteral("&Confirma"));
    confirm_->setEnabled(false);
    reverse_ = ui::commandButton(this, "BtExtorno", QStringLiteral("&Extorno"));
    reverse_->setEnabled(false);
    print_ = ui::commandButton(this, "BtImprimir", QStringLiteral("Imprimir"));
    auto* leave = ui::commandButton(this, "BtSair", QStringLiteral("&Sair"));

    auto* top = new QGridLayout;
    auto* orderCaption = new QLabel(QStringLiteral("Nº DO PEDIDO"), this);
    orderCaption->setBuddy(EdPedido());
    top->addWidget(orderCaption, 0, 0);
    top->addWidget(EdPedido(), 1, 0);
    top->addWidget(LbCliente(), 1, 1);
    top->setColumnStretch(1, 1);
    top->addWidget(installers(), 0, 2, 3, 1);
    auto* correction = new QHBoxLayout;
    auto addCaptioned = [this](QHBoxLayout* row, const QString& text, QWidget* box) {
        auto* l = new QLabel(text, this);
        l->setBuddy(box);
        row->addWidget(l);
        row->addWidget(box);
    };
    addCaptioned(correction, QStringLiteral("Qtde"), qtde_);
    addCaptioned(correction, QStringLiteral("Vlr."), price_);
    correction->addWidget(alter_);
    correction->addStretch(1);
    for (QRadioButton* r : shares_)
        correction->addWidget(r);
    auto* entry = new QHBoxLayout;
    addCaptioned(entry, QStringLiteral("DATA"), date_);
    addCaptioned(entry, QStringLiteral("Metragem"), quantity_);
    addCaptioned(entry, QStringLiteral("VALOR"), value_);
    entry->addStretch(1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* b : {confirm_, reverse_, print_, leave})
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(DBGrid1(), 1);
    layout->addLayout(correction);
    layout->addLayout(entry);
    layout->addLayout(buttons);
    resize(900, 560);

    // Leaving the order box is what loads the order; no button does it.
    ui::onExit(EdPedido(), [this] { orderExit(); });
    connect(DBGrid1(), &ui::DbGrid::cellClicked, this, ui::guarded([this] { itemChosen(); }));
    // A key let go in the grid chooses the item it stands on, as a click does.
    connect(DBGrid1(), &ui::DbGrid::keyLetGo, this, ui::guarded([this] { itemChosen(); }));
    ui::onExit(quantity_, [this] { quantityChanged(); });
    // textEdited comes from the user's typing and not from text set by code, so the value shown
    // with a newly chosen item is not recomputed from its quantity at that moment.
    connect(quantity_, &QLineEdit::textEdited, this, ui::guarded([this] { quantityChanged(); }));
    // Changing from one share to another toggles two buttons, one off and one on; only the one
    // going on sets the quantity. It also lets clearShares() uncheck them without touching the
    // boxes.
    connect(shareGroup, &QButtonGroup::idToggled, this, ui::guarded([this](int percent, bool on) {
                if (on)
                    shareChosen(percent);
            }));
    connect(confirm_, &QPushButton::clicked, this, ui::guarded([this] { BtConfirmaClick(); }));
    connect(reverse_, &QPushButton::clicked, this, ui::guarded([this] { BtExtornoClick(); }));
    connect(alter_, &QPushButton::clicked, this, ui::guarded([this] { BtAlterarClick(); }));
    connect(print_, &QPushButton::clicked, this, ui::guarded([this] { BtImprimirClick(); }));
    connect(leave, &QPushButton::clicked, this, &QDialog::close);
}

TF_Lancol::~TF_Lancol() = default;

// Builds the item afresh from the row the grid's query stands on, so a result must be taken before
// the query moves or is reopened. The callers check hasItem() first.
InstallationItem TF_Lancol::currentItem() const { return operations::itemAt(orderItems().items()); }

// Value and quantity are asked for separately: what is left in money need not be the remaining
// quantity at the present price, since the price may have been corrected after part of the work
// was recorded.
void TF_Lancol::showRemaining() {
    const InstallationItem item = currentItem();
    value_->SetValue(operations::remainingValue(item));
    quantity_->SetValue(operations::remainingQuantity(item));
}

void TF_Lancol::showItemFigures() {
    const InstallationItem item = currentItem();
    price_->SetValue(item.prCusto);
    qtde_->SetValue(item.qtde);
    showRemaining();
}

// An exclusive group keeps one button checked and refuses to uncheck it, so exclusiveness is
// lifted for the loop. With the buttons cleared, choosing the same share for the next item is
// again a change and fires the handler; a button left checked would not.
void TF_Lancol::clearShares() {
    shareGroup_->setExclusive(false);
    for (QRadioButton* r : shares_)
        r->setChecked(false);
    shareGroup_->setExclusive(true);
}

// Arms both buttons and puts the date back to today, so a date typed for an earlier entry does not
// carry over to the next one.
void TF_Lancol::readyForEntry() {
    confirm_->setEnabled(true);
    reverse_->setEnabled(true);
    date_->setDate(QDate::currentDate());
    date_->setEnabled(true);
    quantity_->setEnabled(true);
}

// An empty box leaves the window as it is. Otherwise the items are opened only when the order was
// loaded, and the one test on hasItem() then covers both an unknown order and one without
// installation items.
void TF_Lancol::orderExit() {
    const QString typed = EdPedido()->text().trimmed();
    if (typed.isEmpty())
        return;
    LbCliente()->clear();
    if (orderItems().loadOrder(typed))
        orderItems().openItems();
    if (!hasItem()) {
        ui::Messages::showMessage(QStringLiteral("Não existe coloção para ser lançada..."));
        confirm_->setEnabled(false);
        reverse_->setEnabled(false);
        alter_->setEnabled(false);
        return;
    }
    DBGrid1()->setFocus();
    LbCliente()->setText(orderItems().header().fieldByName(QStringLiteral("NOMCLI")).asString());
    confirm_->setEnabled(true);
    reverse_->setEnabled(true);
    alter_->setEnabled(true);
    showItemFigures();
}

void TF_Lancol::itemChosen() {
    if (!hasItem())
        return;
    clearShares();
    showItemFigures();
    readyForEntry();
}

// Uses the price stored in the item's row, not the one typed in "Vlr.", which counts only after
// "Alterar" has written it.
void TF_Lancol::quantityChanged() {
    if (!hasItem())
        return;
    value_->SetValue(operations::valueOf(quantity_->Value(), currentItem().prCusto));
}

// Takes the percentage of what is still left, not of the item's whole quantity: after half is
// recorded, 50% means half of the other half. The value is computed from the quantity read back
// from its box, so the two boxes agree.
void TF_Lancol::shareChosen(int percent) {
    if (!hasItem())
        return;
    const InstallationItem item = currentItem();
    quantity_->SetValue(operations::shareOfRemaining(item, percent));
    value_->SetValue(operations::valueOf(quantity_->Value(), item.prCusto));
}

// The checks that recording and reversing have in common, an installer and a valid date. Amounts
// are checked by the callers, because a recording needs a value while a reversal works out its
// own.
bool TF_Lancol::entryAcceptable() {
    if (!installers()->current().isChosen()) {
        ui::Messages::showMessage(QStringLiteral("Escolha o colocador na lista..."));
        return false;
    }
    if (!date_->date().isValid()) {
        ui::Messages::showMessage(QStringLiteral("Data Invalida"));
        return false;
    }
    return true;
}

void TF_Lancol::BtConfirmaClick() {
    if (!hasItem())
        return;
    // "VALOR" as shown is what is credited: what is left of the item when it was chosen, or the
    // quantity typed at the item's price. No quantity is left of an item whose price was corrected
    // after it was recorded whole, and its difference is still credited; a negative quantity would
    // take back work with no limit, which only "&Extorno" does.
    if (!shell::amountToWrite(quantity_) || !shell::amountToWrite(value_, QStringLiteral("O valor não pode ser 0.00")))
        return;
    if (!entryAcceptable())
        return;
    if (!ui::Messages::confirm(QStringLiteral("Confirma a gravação?")))
        return;
    // Built after the question was answered, from the row and boxes as they stand; the key in it
    // is used below to find the item again.
    const operations::InstallationEntry entry{currentItem(), installers()->current(), date_->date(), quantity_->Value(),
                                              value_->Value()};
    if (!operations::runWrite([&] { operations::recordInstallation(DM()->IBDatabase1(), entry); }))
        return;
    // Reading the items again loses the position, so the item just written is found by its key
    // before the grid steps on to the next.
    orderItems().reopenAt(entry.item.key);
    orderItems().items().next();   // on the last item there is no next one: it stays
    clearShares();
    showRemaining();
    readyForEntry();
    // What is left (of the next item, or of this one) is shown, but recorded only once the user
    // chooses the item: a second press (a double click, the letter again) records nothing more.
    confirm_->setEnabled(false);
}

// Works in two database steps with a question between them: first the amount the reversal would
// take back is computed and shown, then, on a yes, the reversal is written. A failure in either
// step returns early and leaves the buttons enabled for another try.
void TF_Lancol::BtExtornoClick() {
    if (!hasItem())
        return;
    if (!entryAcceptable() || !shell::amountToWrite(quantity_, operations::kNothingToReverse))
        return;
    // "VALOR" shows what the reversal takes back, asked about: what the installer's entries
    // credited for the quantity, at the price they were recorded at, not at the item's price now.
    operations::InstallationEntry entry{currentItem(), installers()->current(), date_->date(), quantity_->Value(), 0};
    if (!operations::runWrite([&] { entry.value = operations::reversalValue(DM()->IBDatabase1(), entry); }))
        return;
    value_->SetValue(entry.value);
    if (ui::Messages::confirm(QStringLiteral("Confirma o extorno?"))) {
        if (!operations::runWrite([&] { operations::reverseInstallation(DM()->IBDatabase1(), entry); }))
            return;
        orderItems().reopenAt(entry.item.key);
    }
    // Reached after a reversal and also after a "no". Both buttons go off and the date is emptied,
    // so the user has to choose an item again before recording or reversing anything more.
    reverse_->setEnabled(false);
    confirm_->setEnabled(false);
    date_->clear();
    value_->SetValue(0);
}

void TF_Lancol::BtAlterarClick() {
    if (!hasItem())
        return;
    // The right is tested on the click and not when the button is enabled, so a user without it
    // gets the message instead of a dead button.
    if (!shell::userHasPosition(kCorrectInstallationPosition)) {
        ui::Messages::showMessage(QStringLiteral("Usuario não autorizado"));
        return;
    }
    // The key is taken before the write because reopening the items needs it to come back to the
    // same row.
    const int key = currentItem().key;
    if (!operations::runWrite(
            [&] { operations::correctInstallationItem(DM()->IBDatabase1(), key, price_->Value(), qtde_->Value()); }))
        return;
    orderItems().reopenAt(key);
    showItemFigures();
}

void TF_Lancol::BtImprimirClick() {
    if (!hasItem()) {
        ui::Messages::showMessage(QStringLiteral("Não possui dados para serem impressos..."));
        return;
    }
    // The print form is handed the window's own items query, and printing its rows moves the
    // cursor. The key brings the grid back to the item the user was on; without it the next entry
    // could go to another item.
    const int key = currentItem().key;
    TF_Ctrcolo form(orderItems().header(), orderItems().items(), transaction());
    form.preview(this);
    orderItems().items().locate(QStringLiteral("I_VENDAS"), key);
}

#include "moc_U_Lancol.cpp"
