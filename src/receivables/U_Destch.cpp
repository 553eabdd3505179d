/*
 * Runs a window over one cheque query: three searches refill the list, and the row under the
 * cursor fills the destination box and is what the destination and write-off actions work on. An
 * action first copies the row into a snapshot, hands that to a transaction callback, and
 * afterwards rereads the list, so that the next action starts from stored values. The period boxes
 * serve both the period and the issuer search. The write-off date serves both directions of the
 * write-off button.
 */
#include "receivables/U_Destch.h"

#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/ExitHandler.h"
#include "platform/ui/Guarded.h"
#include "platform/ui/Messages.h"
#include "receivables/ChequeWindowParts.h"
#include "receivables/U_Relche.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

namespace rc = ::receivables::cheques;

} // namespace

TF_Destch::TF_Destch(QWidget* owner)
    : ChequeListForm(owner, QStringLiteral("F_Destch"), QStringLiteral("Destinação e Baixa de Cheques")) {
    from_ = new ui::DateEdit(this);
    from_->setObjectName(QStringLiteral("MaskEdit1"));
    to_ = new ui::DateEdit(this);
    to_->setObjectName(QStringLiteral("MaskEdit2"));
    byDue_ = new QRadioButton(QStringLiteral("Vencimento"), this);
    byDue_->setObjectName(QStringLiteral("RbVencimento"));
    // Due date is the starting choice. listPeriod() tests just the other button, relying on Qt to
    // keep sibling radio buttons exclusive.
    byDue_->setChecked(true);
    byEntry_ = new QRadioButton(QStringLiteral("Data de Lançamento"), this);
    byEntry_->setObjectName(QStringLiteral("RbLancamento"));
    writeOffDate_ = new ui::DateEdit(this);
    writeOffDate_->setObjectName(QStringLiteral("MaskEdit3"));
    destination_ = new QLineEdit(this);
    destination_->setObjectName(QStringLiteral("EdDestino"));
    destination_->setMaxLength(35);
    number_ = new QLineEdit(this);
    number_->setObjectName(QStringLiteral("EdCheque"));
    number_->setMaxLength(10);
    ok_ = ui::commandButton(this, "BtOk", QStringLiteral("OK"));
    issuer_ = new QLineEdit(this);
    issuer_->setObjectName(QStringLiteral("EdEmitente"));
    issuer_->setMaxLength(40);
    writeOff_ = ui::commandButton(this, "BtBaixa", QStringLiteral("Baixa"));
    print_ = ui::commandButton(this, "BtImprimir", QStringLiteral("Imprimir"));
    close_ = ui::commandButton(this, "BtSair", QStringLiteral("&Sair"));
    ui::DbGrid* grid = makeGrid({rc::chequeColumn("BX"), rc::chequeColumn("DOCUMENTO", QStringLiteral("CHEQUE")),
                                 rc::chequeColumn("DTVEN"), rc::chequeColumn("VALOR", {}, QStringLiteral("#########,0.00")),
                                 rc::chequeColumn("EMITENTE"), rc::chequeColumn("DESTINO")});

    auto label = [this](const QString& text, QWidget* buddy) { return ui::buddyLabel(this, text, buddy); };
    auto* top = new QGridLayout;
    top->addWidget(label(QStringLiteral("Período:"), from_), 0, 0);
    top->addWidget(from_, 0, 1);
    top->addWidget(label(QStringLiteral("Até"), to_), 0, 2);
    top->addWidget(to_, 0, 3);
    top->addWidget(byDue_, 0, 4);
    top->addWidget(byEntry_, 0, 5);
    top->addWidget(label(QStringLiteral("Data da Baixa:"), writeOffDate_), 1, 0);
    top->addWidget(writeOffDate_, 1, 1);
    top->addWidget(label(QStringLiteral("Destino:"), destination_), 1, 2);
    top->addWidget(destination_, 1, 3, 1, 3);
    top->addWidget(label(QStringLiteral("Nº Cheque:"), number_), 2, 0);
    top->addWidget(number_, 2, 1);
    top->addWidget(ok_, 2, 2);
    top->addWidget(label(QStringLiteral("Emitente"), issuer_), 2, 3);
    top->addWidget(issuer_, 2, 4, 1, 2);
    top->setColumnStretch(5, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(writeOff_);
    buttons->addWidget(print_);
    buttons->addStretch(1);
    buttons->addWidget(close_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(grid, 1);
    layout->addLayout(buttons);
    resize(780, 520);

    // Leaving the end date is what starts the period search. The start date and the two radio
    // buttons have no handler here, so a change to them takes effect the next time "Até" is left.
    ui::onExit(to_, [this] { listPeriod(); });
    ui::onExit(destination_, [this] { recordDestination(); });
    connect(ok_, &QPushButton::clicked, this, ui::guarded([this] { listNumber(); }));
    // textEdited comes from the user's typing and not from setText(), so the issuer search runs
    // again at every keystroke.
    connect(issuer_, &QLineEdit::textEdited, this, ui::guarded([this] { listIssuer(); }));
    // Keeps the box in step with the cursor. Without this, leaving the box after moving to another
    // row would record the previous cheque's destination on the new one.
    connect(&Qy_Cheques(), &db::Query::scrolled, this, [this] {
        if (onCheque())
            destination_->setText(Qy_Cheques().value(QStringLiteral("DESTINO")).toString());
    });
    connect(writeOff_, &QPushButton::clicked, this, ui::guarded([this] { toggleWriteOff(); }));
    // The printout works on the list's own query and transaction, so it covers the cheques of the
    // last search. The temporary lives until preview() returns.
    connect(print_, &QPushButton::clicked, this, ui::guarded([this] { TF_Relche(Qy_Cheques(), transaction()).preview(this); }));
    connect(close_, &QPushButton::clicked, this, &QDialog::close);
}

void TF_Destch::firstShow() {
    // The dates are filled before the base class's step runs, so whatever it does finds them set.
    for (ui::DateEdit* d : {from_, to_, writeOffDate_})
        d->setDate(QDate::currentDate());
    ChequeListForm::firstShow();
}

void TF_Destch::listPeriod() {
    const QString column = byEntry_->isChecked() ? QStringLiteral("DATA") : QStringLiteral("DTVEN");
    // The column name comes from two literals and goes into the SQL text, since a name cannot be
    // bound; the dates are bound. arg() replaces both markers: with "Data de Lançamento" ticked
    // the condition reads "DATA >= :D1 and DATA <= :D2", both end days included.
    rc::relist(Qy_Cheques(),
               {QStringLiteral("Select * from Cheques Where %1 >= :D1 and %1 <= :D2").arg(column),
                QStringLiteral("Order By %1").arg(column)},
               {{QStringLiteral("D1"), rc::typedDate(from_)}, {QStringLiteral("D2"), rc::typedDate(to_)}});
}

void TF_Destch::listNumber() {
    // The period is ignored here: a number is looked for among cheques of all dates. UPPER is
    // applied to the column alone, so the bound pattern has to be in capitals for letters to
    // match.
    rc::relist(Qy_Cheques(),
               {QStringLiteral("SELECT * FROM CHEQUES "), QStringLiteral("WHERE UPPER(DOCUMENTO) LIKE :N"),
                QStringLiteral("Order By DATA")},
               {{QStringLiteral("N"), rc::anywhere(number_->text())}});
    if (Qy_Cheques().isEmpty())
        ui::Messages::showMessage(rc::kNothingFound);
}

// The issuer searched among the cheques entered in the period, whichever kind is ticked.
void TF_Destch::listIssuer() {
    rc::relist(Qy_Cheques(),
               {QStringLiteral("SELECT * FROM CHEQUES "),
                QStringLiteral("WHERE DATA >= :D1 AND DATA <= :D2 AND UPPER(EMITENTE) LIKE :N"), QStringLiteral("Order By DATA")},
               {{QStringLiteral("D1"), rc::typedDate(from_)}, {QStringLiteral("D2"), rc::typedDate(to_)},
                {QStringLiteral("N"), rc::anywhere(issuer_->text())}});
    // As the search follows the typing, this message comes at the first letter that leaves no
    // match, not after the whole name.
    if (Qy_Cheques().isEmpty())
        ui::Messages::showMessage(rc::kNothingFound);
}

// Repeats the last search to show what is now stored, then refills the destination box from the
// current row. With an empty list the box keeps its text.
void TF_Destch::reread() {
    Qy_Cheques().reopen();
    if (!Qy_Cheques().isEmpty())
        destination_->setText(Qy_Cheques().value(QStringLiteral("DESTINO")).toString());
}

void TF_Destch::recordDestination() {
    const QString text = destination_->text();
    // An empty box writes nothing, so clearing the text does not erase a destination already
    // recorded.
    if (text.isEmpty() || !onCheque())
        return;
    const rc::ShownCheque shown = rc::shownCheque(Qy_Cheques());
    rc::changeCheques({QStringLiteral("destino do cheque")}, rc::chequeLookUp(shown, windowTitle(), QStringLiteral("o destino que mostra")),
                      [&](db::Transaction& tr) {
                          // Works from the copies taken above, not from the widgets. The empty
                          // result that follows means that this change posts no cash; the callback
                          // has the same return type as the reversal, which does return a posting
                          // result.
                          rc::recordDestination(tr, shown, text);
                          return accounts_payables::CashPostingResult{};
                      });
    reread();
}

// One button for both directions: BX in the snapshot decides. Null means the cheque is open and
// gets written off; any other value leads to the reversal and its questions.
void TF_Destch::toggleWriteOff() {
    if (!onCheque())
        return;
    const rc::ShownCheque shown = rc::shownCheque(Qy_Cheques());
    if (shown.bx.isNull()) {
        // The day is fixed before the change starts, so the callback does not read the box itself.
        const QDate day = rc::typedDate(writeOffDate_);
        rc::changeCheques({QStringLiteral("baixa do cheque"), true},
                          rc::chequeLookUp(shown, windowTitle(), QStringLiteral("se está baixado")),
                          [&](db::Transaction& tr) {
                              rc::writeOff(tr, shown, day);
                              return accounts_payables::CashPostingResult{};
                          });
    } else {
        // Written off, or picked in a settlement: the button offers the reversal.
        if (!ui::Messages::confirmUndoing(QStringLiteral("Cheque Baixado, Confirma Extorno?")))
            return;
        // Handed to a supplier by an earlier version, which kept no bill: in hand again only when that
        // payment was reversed, or the cheque would be handed on or deposited a second time.
        if (shown.handedOnUnrecorded &&
            !ui::Messages::confirm(rc::earlierHandOverQuestion.arg(shown.documento, rc::supplierHandedTo(shown.destino)),
                                   QStringLiteral("Confirmação"), ui::Button::No))
            return;
        // A cheque transferred into an account comes back from it on the write-off date typed.
        const QDate day = writeOffDate_->date();
        // One that went into an account is looked for by the first cash row of its way back.
        rc::changeCheques({QStringLiteral("estorno da baixa do cheque")},
                          rc::chequeLookUp(shown, windowTitle(), QStringLiteral("se está em aberto")),
                          [&](db::Transaction& tr) {
                              // A true last argument means the user has answered yes to the second
                              // question, because a refusal returned earlier. The posting result
                              // is passed on, since a reversal can write cash rows.
                              return rc::reverseWriteOff(tr, shown, day, shown.handedOnUnrecorded);
                          });
    }
    // Reached after either direction. The refusals above return before it, as they changed
    // nothing.
    reread();
}

#include "moc_U_Destch.cpp"
