/*
 * Adds a change of date to the inherited search: a menu entry opens a panel with the current
 * document's date beside a box for the new one, and confirming writes it through SearchActions.
 * The list, the current row and the layout that holds the panel all come from the base class.
 * Opening and confirming each check the right. A write that raises no error is followed by a fresh
 * read of the list, so the panel shows the stored date, not the typed one.
 */
#include "order_printing/U_Conspedd.h"

#include "order_printing/PeriodFields.h"
#include "order_printing/SearchActions.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/text/Format.h"
#include "platform/ui/MaskEdit.h"
#include "platform/ui/Messages.h"
#include "shell/CommitOrUndo.h"
#include "shell/Rights.h"
#include "shell/Session.h"
#include "shell/U_DM.h"

#include <QAction>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Re-dating a document alters it: the right to alter quotes and orders, or an administrator.
constexpr int kAlterRight = 50;

} // namespace

// The base constructor has to have built the popup menu and the panel layout by the time this body
// runs, since both are extended here.
TF_Conspedd::TF_Conspedd(QWidget* owner) : TF_Consped(order_printing::DocumentKind::Slab, owner) {
    changeDate_ = popup()->addAction(QStringLiteral("Alterar Data de Pedido/Orçamento"));
    changeDate_->setObjectName(QStringLiteral("AlterarData1"));

    datePanel_ = new QGroupBox(this);
    datePanel_->setObjectName(QStringLiteral("Panel5"));
    auto* row = new QHBoxLayout(datePanel_);
    current_ = new ui::MaskEdit(datePanel_);
    current_->setObjectName(QStringLiteral("MaskEdit3"));
    current_->setReadOnly(true);
    next_ = new ui::MaskEdit(datePanel_);
    next_->setObjectName(QStringLiteral("MaskEdit4"));
    for (ui::MaskEdit* box : {current_, next_})
        order_printing::makeDateBox(*box);
    confirm_ = new QPushButton(QStringLiteral("Confirma"), datePanel_);
    confirm_->setObjectName(QStringLiteral("BitBtn9"));
    leave_ = new QPushButton(QStringLiteral("Sair"), datePanel_);
    leave_->setObjectName(QStringLiteral("BitBtn10"));
    row->addWidget(new QLabel(QStringLiteral("Data Atual:"), datePanel_));
    row->addWidget(current_);
    row->addWidget(new QLabel(QStringLiteral("Alterar Para:"), datePanel_));
    row->addWidget(next_);
    for (QPushButton* b : {confirm_, leave_}) {
        // Without this, Enter in a date box could press one of these buttons, as a dialog does
        // with auto-default ones.
        b->setAutoDefault(false);
        row->addWidget(b);
    }
    datePanel_->setVisible(false);
    panels()->addWidget(datePanel_);

    connectGuarded(changeDate_, &QAction::triggered, [this] { AlterarData1Click(); });
    connectGuarded(confirm_, &QPushButton::clicked, [this] { BitBtn9Click(); });
    connectGuarded(leave_, &QPushButton::clicked, [this] { datePanel_->setVisible(false); });
}

TF_Conspedd::~TF_Conspedd() = default;

// The right is checked before the row, and the new date box starts empty on each opening.
void TF_Conspedd::AlterarData1Click() {
    if (!shell::userIsAdministratorOrHas(kAlterRight)) {
        shell::refuse(shell::refusal::standard);
        return;
    }
    if (!currentDocument()) {
        ui::Messages::showMessage(QStringLiteral("É Necessario Ter Pelo Menos um Item Selecionado..."));
        return;
    }
    current_->setText(text::dateToStr(Qy_Movimento().fieldByName(QStringLiteral("DATA")).asDate()));
    next_->clear();
    datePanel_->setVisible(true);
    next_->setFocus();
}

void TF_Conspedd::BitBtn9Click() {
    // Asked again because the panel stays open after a change, so a later click does not pass
    // through the menu entry.
    if (!shell::userIsAdministratorOrHas(kAlterRight)) {
        shell::refuse(shell::refusal::standard);
        return;
    }
    const int document = currentDocument();
    if (!document)
        return;
    if (!ui::Messages::confirm(QStringLiteral("Confirma esta alteração?")))
        return;
    bool ok = false;
    const QDate date = text::parseDate(next_->text(), &ok);
    // An incomplete or unreadable date writes nothing and returns the focus to the box, leaving
    // the panel open.
    if (!next_->isComplete() || !ok || !date.isValid()) {
        ui::Messages::showMessage(QStringLiteral("Data inválida: informe a nova data como dd/mm/aaaa."));
        next_->setFocus();
        return;
    }
    bool changed = false;
    try {
        // Failure comes in two ways: an exception leaves the list as it was, while false shows a
        // message and still goes on to the fresh read below.
        changed = order_printing::SearchActions(DM()->IBDatabase1(), kind()).changeDate(document, date);
    } catch (const db::Error& e) {
        ui::Messages::error(shell::kWriteFailed, {}, e.message());
        return;
    }
    if (!changed)
        ui::Messages::showMessage(shell::kWriteFailed);
    relistKeepingRow();
    current_->setText(text::dateToStr(Qy_Movimento().fieldByName(QStringLiteral("DATA")).asDate()));
}

#include "moc_U_Conspedd.cpp"
