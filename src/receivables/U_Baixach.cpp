/*
 * Lists the cheques whose DATA falls in a period and turns the compensated mark of the current one
 * on or off. Leaving the second date box runs listPeriod, which fills the query; the button runs
 * toggleCompensation, which copies the row as shown, asks before undoing a mark, and hands the
 * change to rc::changeCheques. The write goes through the transaction passed to the callback, not
 * through the list's query, so the list is reopened afterwards to show the new mark.
 */
#include "receivables/U_Baixach.h"

#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/ExitHandler.h"
#include "platform/ui/Guarded.h"
#include "platform/ui/Messages.h"
#include "receivables/ChequeWindowParts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace rc = ::receivables::cheques;

TF_Baixach::TF_Baixach(QWidget* owner)
    : ChequeListForm(owner, QStringLiteral("F_Baixach"), QStringLiteral("Baixa de Cheques (Compensados)")) {
    from_ = new ui::DateEdit(this);
    from_->setObjectName(QStringLiteral("MaskEdit1"));
    to_ = new ui::DateEdit(this);
    to_->setObjectName(QStringLiteral("MaskEdit2"));
    confirm_ = new QPushButton(QStringLiteral("&Confirma"), this);
    confirm_->setObjectName(QStringLiteral("BtConfirma"));
    close_ = new QPushButton(QStringLiteral("&Sair"), this);
    close_->setObjectName(QStringLiteral("BtSair"));
    ui::DbGrid* grid = makeGrid({rc::chequeColumn("DTVEN", QStringLiteral("VENCIMENTO")), rc::chequeColumn("CONTA"),
                                 rc::chequeColumn("BANCO"), rc::chequeColumn("AGENCIA", QStringLiteral("AGÊNCIA")),
                                 rc::chequeColumn("DATA"), rc::chequeColumn("VALOR", {}, QStringLiteral("#########,0.00")),
                                 rc::chequeColumn("DESTINO")});

    auto* top = new QHBoxLayout;
    top->addWidget(ui::buddyLabel(this, QStringLiteral("Vencimento:"), from_));
    top->addWidget(from_);
    top->addWidget(new QLabel(QStringLiteral("Até"), this));
    top->addWidget(to_);
    top->addStretch(1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(confirm_);
    buttons->addStretch(1);
    buttons->addWidget(close_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(grid, 1);
    layout->addLayout(buttons);
    resize(720, 480);

    // Leaving the second date is what lists the period; a new first date has no effect on the list
    // until then.
    ui::onExit(to_, [this] { listPeriod(); });
    connect(confirm_, &QPushButton::clicked, this, ui::guarded([this] { toggleCompensation(); }));
    connect(close_, &QPushButton::clicked, this, &QDialog::close);
}

void TF_Baixach::firstShow() {
    // With both dates on today, leaving the second box unchanged lists just the cheques entered
    // today.
    from_->setDate(QDate::currentDate());
    to_->setDate(QDate::currentDate());
    ChequeListForm::firstShow();
}

// The cheques entered from the first day to the last, both included.
void TF_Baixach::listPeriod() {
    rc::relist(Qy_Cheques(),
               {QStringLiteral("Select * from Cheques Where DATA >= :D1 and DATA <= :D2"), QStringLiteral("Order By DATA")},
               {{QStringLiteral("D1"), rc::typedDate(from_)}, {QStringLiteral("D2"), rc::typedDate(to_)}});
}

void TF_Baixach::toggleCompensation() {
    if (!onCheque())
        return;
    const rc::ShownCheque shown = rc::shownCheque(Qy_Cheques());
    // Null and "X" both give false here, so setCompensated below gets true and marks the cheque.
    // "1" gives true, so after the question it gets false and the mark is cleared.
    const bool compensated = shown.pred.toString() == QLatin1String("1");
    if (compensated && !ui::Messages::confirmUndoing(QStringLiteral("Cheque Baixado, Confirma Extorno?")))
        return;
    rc::changeCheques(compensated ? shell::PostingName{QStringLiteral("estorno da baixa do cheque")}
                                  : shell::PostingName{QStringLiteral("baixa do cheque"), true},
                      rc::chequeLookUp(shown, windowTitle(), QStringLiteral("se está compensado")),
                      [&](db::Transaction& tr) {
                          rc::setCompensated(tr, shown, !compensated);
                          // Changing the mark posts no cash rows, so the result handed back is
                          // empty.
                          return accounts_payables::CashPostingResult{};
                      });
    // Without this reread a second click would carry the old PRED and be refused as a change made
    // elsewhere.
    Qy_Cheques().reopen();
}

#include "moc_U_Baixach.cpp"
