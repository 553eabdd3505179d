/*
 * Lists the cheques of PRED and changes the current one. Leaving the period's end box or picking a
 * state stores the period and rebuilds the SQL in list(); the grid, the navigator and the print
 * all work on that one query. Clearing, reversing and deleting are passed as operations to
 * change(), which runs each in a transaction of its own, turns the outcome into a message and,
 * where the rows may have changed, reads the list again. The window's queries read through a
 * read-committed transaction, so that rereading sees what the short transaction has just
 * committed.
 */
#include "receivables/U_Chequepre.h"

#include "accounts_payables/AccountList.h"
#include "accounts_payables/CashPosting.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/text/Format.h"
#include "platform/ui/DbComboBox.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DbNavigator.h"
#include "platform/ui/ExitHandler.h"
#include "platform/ui/Guarded.h"
#include "platform/ui/MaskEdit.h"
#include "platform/ui/Messages.h"
#include "receivables/DateBoxes.h"
#include "receivables/OwnCheques.h"
#include "receivables/U_Chequepre1.h"
#include "shell/CommitOrUndo.h"
#include "shell/U_DM.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

using receivables::dateBox;
using receivables::dateIn;

// Shown when an account is chosen before any period has been accepted.
const QString kNoPeriod = QStringLiteral("É necessario informar período...");
const QString kDocumentNotFound = QStringLiteral("Documento Não Encontrato");
const QString kClearQuestion = QStringLiteral("Confirma a Baixa?");
const QString kReverseQuestion = QStringLiteral("Cheque Baixado, Confirma o Extorno da Baixa?");
const QString kDeleteQuestion = QStringLiteral("Excluir registro?");
const QString kNothingToPrint = QStringLiteral("Não possui registros a serem impressos");
// After this message change() reads the list again, so the user checks current rows; the two
// refusals below leave the list as it was.
const QString kChangedElsewhere =
    QStringLiteral("Este cheque foi alterado ou excluído em outra estação depois de aparecer na tela. Nada foi "
                   "gravado: confira a lista e repita a operação.");
const QString kPaymentReversed =
    QStringLiteral("O pagamento deste cheque foi estornado em Contas a Pagar depois da baixa, e esse estorno já "
                   "devolveu o valor do cheque à conta. Nada foi gravado: a baixa fica como está.");
const QString kIssuedByPayment =
    QStringLiteral("Este cheque foi emitido no pagamento de uma conta e não pode ser excluído aqui: estorne o "
                   "pagamento para cancelá-lo.");

// The initial check is set here, before build() connects toggled, so ticking "Em Aberto" at
// construction starts no search.
QRadioButton* radioButton(QWidget* parent, const char* name, const QString& text, bool checked = false) {
    auto* r = new QRadioButton(text, parent);
    r->setObjectName(QString::fromLatin1(name));
    r->setChecked(checked);
    return r;
}

} // namespace

// Both queries are built on *transaction_, so it has to stay declared before them in the class:
// members are initialised in declaration order and destroyed in the reverse one.
TF_Chequepre::TF_Chequepre(QWidget* owner)
    : ui::Form(owner),
      transaction_(std::make_unique<db::Transaction>(DM()->IBDatabase1(), db::TransactionParams::readCommitted())),
      pred_(std::make_unique<db::Query>(*transaction_, QStringLiteral("Select * from Pred"))),
      contas_(std::make_unique<db::Query>(*transaction_, accounts_payables::kAccountListSql)) {
    // The grid and the navigator only show these rows; a cheque is written through change() alone.
    pred_->setReadOnly(true);
    contas_->setReadOnly(true);
    setObjectName(QStringLiteral("F_Chequepre"));
    setWindowTitle(QStringLiteral("Controle de Cheques Pré Datados - EMITIDOS"));
    setEnterKeys(ui::EnterKeys::Full);
    // Comes after the queries exist, since the widgets are handed pointers to them.
    build();
}

// Both queries close while the transaction they read through still exists.
TF_Chequepre::~TF_Chequepre() {
    pred_->close();
    contas_->close();
}

void TF_Chequepre::build() {
    from_ = dateBox(this, "MaskEdit1");
    to_ = dateBox(this, "MaskEdit2");
    document_ = new QLineEdit(this);
    document_->setObjectName(QStringLiteral("Edit1"));
    document_->setMaxLength(10);
    account_ = new ui::DbLookupComboBox(this);
    account_->setObjectName(QStringLiteral("DBLookupComboBox1"));
    account_->setListSource(contas_.get(), QStringLiteral("CONTA"), accounts_payables::kAccountListField);
    open_ = radioButton(this, "RadioButton1", QStringLiteral("Em Aberto"), true);
    cleared_ = radioButton(this, "RadioButton2", QStringLiteral("Baixados"));
    all_ = radioButton(this, "RadioButton3", QStringLiteral("Todos"));
    clearingDate_ = dateBox(this, "MaskEdit3");
    // Today is proposed; the same box dates a clearing and the money given back by a reversal.
    clearingDate_->setText(text::dateToStr(QDate::currentDate()));

    grid_ = new ui::DbGrid(this);
    grid_->setObjectName(QStringLiteral("DBGrid1"));
    {
        auto col = [](const char* field, const char* title = nullptr, const char* format = "") {
            ui::GridColumn c = ui::gridColumn(QString::fromLatin1(field), title ? QString::fromUtf8(title) : QString());
            c.displayFormat = QString::fromLatin1(format);
            return c;
        };
        grid_->setColumns({col("CONTA"), col("DTVEN", "VENCIMENTO"), col("DOCUMENTO"),
                           col("VALOR", nullptr, "#########,0.00"), col("BANCO"), col("DATA"), col("BAIXA"),
                           col("DTBAIXA", "DT. BAIXA")});
    }
    grid_->setQuery(pred_.get());
    grid_->horizontalHeader()->setStretchLastSection(true);
    navigator_ = new ui::DbNavigator(this);
    navigator_->setObjectName(QStringLiteral("DBNavigator1"));
    navigator_->setQuery(pred_.get());
    // Deletion has a button of its own because it must go through change(), pred_ being read-only.
    delete_ = new QToolButton(this);
    delete_->setObjectName(QStringLiteral("DBNavigator1Delete"));
    delete_->setText(QStringLiteral("-"));
    delete_->setToolTip(QStringLiteral("Excluir"));
    baixar_ = ui::commandButton(this, "BitBtn1", QStringLiteral("Baixar"));
    // Stays off for the unfiltered list of the first show; list() and relist() turn it on when
    // there are rows.
    baixar_->setEnabled(false);
    print_ = ui::commandButton(this, "BitBtn2", QStringLiteral("&Imprimir"));
    close_ = ui::commandButton(this, "BitBtn3", QStringLiteral("&Sair"));

    auto* top = new QGridLayout;
    top->addWidget(new QLabel(QStringLiteral("Período:"), this), 0, 0);
    top->addWidget(from_, 0, 1);
    top->addWidget(new QLabel(QStringLiteral("Até"), this), 0, 2);
    top->addWidget(to_, 0, 3);
    top->addWidget(new QLabel(QStringLiteral("Nº Doc.:"), this), 0, 4);
    top->addWidget(document_, 0, 5);
    top->addWidget(new QLabel(QStringLiteral("Conta Nº"), this), 1, 0);
    top->addWidget(account_, 1, 1, 1, 3);
    auto* states = new QHBoxLayout;
    for (QRadioButton* r : {open_, cleared_, all_})
        states->addWidget(r);
    top->addLayout(states, 1, 4, 1, 2);
    top->addWidget(new QLabel(QStringLiteral("Data da Baixa"), this), 2, 0);
    top->addWidget(clearingDate_, 2, 1);
    top->setColumnStretch(6, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(navigator_);
    buttons->addWidget(delete_);
    buttons->addStretch(1);
    for (QPushButton* b : {baixar_, print_, close_})
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons);
    layout->addWidget(grid_, 1);
    resize(820, 520);

    // Only the end box starts the search: leaving the first one while the second is still blank
    // would bring up the invalid-date message.
    ui::onExit(to_, [this] { leavePeriod(); });
    ui::onExit(account_, [this] { leaveAccount(); });
    ui::onExit(document_, [this] { leaveDocument(); });
    // Choosing one button emits toggled twice, off for the old one and on for the new one;
    // reacting only to the second runs the query once.
    for (QRadioButton* r : {open_, cleared_, all_})
        connect(r, &QRadioButton::toggled, this, ui::guarded([this](bool on) {
                    if (on)
                        stateChosen();
                }));
    connect(baixar_, &QPushButton::clicked, this, ui::guarded([this] { BitBtn1Click(); }));
    connect(print_, &QPushButton::clicked, this, ui::guarded([this] { BitBtn2Click(); }));
    connect(delete_, &QToolButton::clicked, this, ui::guarded([this] { deleteClick(); }));
    connect(close_, &QPushButton::clicked, this, &QDialog::close);
}

// The list starts as the whole of PRED, with no period and no order. periodFrom_ is still an
// invalid date at this point, which is how leaveAccount() knows that no period was accepted yet.
void TF_Chequepre::firstShow() {
    ui::runGuarded([this] {
        contas_->open();
        pred_->open();
    });
}

// Two blank boxes mean that no search is wanted. The stored period changes only when both dates
// are valid, so after a refusal the previous one stays in force for leaveAccount().
bool TF_Chequepre::takePeriod() {
    if (from_->isBlank() && to_->isBlank())
        return false;
    const QDate d1 = dateIn(from_);
    const QDate d2 = dateIn(to_);
    if (!d1.isValid() || !d2.isValid()) {
        ui::Messages::showMessage(accounts_payables::refusal::invalidDate);
        return false;
    }
    periodFrom_ = d1;
    periodTo_ = d2;
    return true;
}

void TF_Chequepre::leavePeriod() {
    if (takePeriod())
        list(false);
}

// Passes false, so a new state lists the cheques of all accounts again even when the account box
// still holds a choice.
void TF_Chequepre::stateChosen() {
    if (takePeriod())
        list(false);
}

// Filters by the period stored last, not by the text now in the date boxes. With no account chosen
// the list stays as it is.
void TF_Chequepre::leaveAccount() {
    if (account_->keyValue().isNull())
        return;
    if (!periodFrom_.isValid()) {
        ui::Messages::showMessage(kNoPeriod);
        return;
    }
    list(true);
}

// The cheques due in the stored period in the state chosen, and of the account chosen when asked.
void TF_Chequepre::list(bool byAccount) {
    // Both ends of the period are included. With "Baixados" ticked and an account asked for, the
    // text grows to: where DTVEN >= :D1 and DTVEN <= :D2 and BAIXA = '1' and CONTA = :CONTA. Each
    // added piece therefore starts with a space. A first date later than the second matches no
    // row.
    QString where = QStringLiteral("where DTVEN >= :D1 and DTVEN <= :D2");
    // "Em Aberto" compares as the list always has: a cheque without a mark is in neither list.
    if (open_->isChecked())
        where += QStringLiteral(" and BAIXA <> '1'");
    else if (cleared_->isChecked())
        where += QStringLiteral(" and BAIXA = '1'");
    if (byAccount)
        where += QStringLiteral(" and CONTA = :CONTA");
    // The previous search's parameters are cleared along with its text, because CONTA exists only
    // in the text of an account search.
    pred_->close();
    pred_->sql() = {QStringLiteral("Select * From PRED"), where, QStringLiteral("Order By DTVEN")};
    pred_->clearParams();
    pred_->setParam(QStringLiteral("D1"), periodFrom_);
    pred_->setParam(QStringLiteral("D2"), periodTo_);
    if (byAccount)
        pred_->setParam(QStringLiteral("CONTA"), account_->keyValue());
    pred_->open();
    if (all_->isChecked())
        pred_->last();
    else
        pred_->first();
    baixar_->setEnabled(!pred_->isEmpty());
}

// Looks only among the rows already listed and moves the cursor there; a cheque outside the
// current period or state is reported as not found.
void TF_Chequepre::leaveDocument() {
    const QString number = document_->text().trimmed();
    if (number.isEmpty() || !pred_->isActive())
        return;
    if (!pred_->locate(QStringLiteral("DOCUMENTO"), number))
        ui::Messages::showMessage(kDocumentNotFound);
}

// Works on the current row, so callers first make sure there is one. Done rereads the list
// silently; ChangedElsewhere shows its message and rereads too, since the screen is out of date;
// the other two refusals and the exceptions return with the list untouched.
bool TF_Chequepre::change(const std::function<receivables::OwnChequeChange(db::Transaction&, int)>& operation,
                          const QString& failure) {
    // Read before the operation runs, because relist() needs the key even when the row has been
    // deleted.
    const int codigo = pred_->value(QStringLiteral("CODIGO")).toInt();
    receivables::OwnChequeChange outcome = receivables::OwnChequeChange::Done;
    try {
        accounts_payables::postInOwnTransaction(DM()->IBDatabase1(), [&](db::Transaction& tr) {
            outcome = operation(tr, codigo);   // a refused change wrote nothing
        });
    } catch (const accounts_payables::CashPostingRefusal& r) {
        ui::Messages::showMessage(r.text());   // nothing was written
        return false;
    } catch (const db::Error& e) {
        // A lock conflict is told in the error's own words; other database errors show the text
        // the caller gave for its change.
        ui::Messages::showMessage(e.isLockConflict() ? e.message() : failure);
        return false;
    }
    if (outcome == receivables::OwnChequeChange::IssuedByPayment) {
        ui::Messages::showMessage(kIssuedByPayment);
        return false;
    }
    if (outcome == receivables::OwnChequeChange::PaymentReversed) {
        ui::Messages::showMessage(kPaymentReversed);
        return false;
    }
    if (outcome == receivables::OwnChequeChange::ChangedElsewhere)
        ui::Messages::showMessage(kChangedElsewhere);
    relist(codigo);
    return outcome == receivables::OwnChequeChange::Done;
}

// The list read again as it was asked for, on the cheque it stood on when it is still listed.
void TF_Chequepre::relist(int codigo) {
    pred_->reopen();
    pred_->locate(QStringLiteral("CODIGO"), codigo);
    baixar_->setEnabled(!pred_->isEmpty());
}

// One button serves both ways: the mark '0' leads to the clearing question, any other value to the
// reversal question.
void TF_Chequepre::BitBtn1Click() {
    if (!pred_->isActive() || pred_->isEmpty())
        return;
    if (pred_->value(QStringLiteral("BAIXA")).toString() == QLatin1String("0")) {
        if (!ui::Messages::confirm(kClearQuestion))
            return;
        // An invalid day stops here, before a transaction is started.
        const QDate day = dateIn(clearingDate_);
        if (!day.isValid()) {
            ui::Messages::showMessage(accounts_payables::refusal::invalidDate);
            return;
        }
        // The day is captured by value, while the key is supplied by change() from the current
        // row.
        change([day](db::Transaction& tr, int codigo) { return receivables::clearOwnCheque(tr, codigo, day); },
               shell::kWriteFailed);
        return;
    }
    if (!ui::Messages::confirmUndoing(kReverseQuestion))
        return;
    // The day of "Data da Baixa" dates the money given back, when the clearing debited any.
    const QDate day = dateIn(clearingDate_);
    change([day](db::Transaction& tr, int codigo) { return receivables::reverseOwnChequeClearing(tr, codigo, day); },
           shell::kWriteFailed);
}

// Whether a payment issued the cheque is not tested here: that refusal comes back as an outcome,
// which change() turns into kIssuedByPayment.
void TF_Chequepre::deleteClick() {
    if (!pred_->isActive() || pred_->isEmpty())
        return;
    if (!ui::Messages::confirm(kDeleteQuestion))
        return;
    change([](db::Transaction& tr, int codigo) { return receivables::deleteOwnCheque(tr, codigo); },
           shell::kDeleteFailed);
}

void TF_Chequepre::BitBtn2Click() {
    if (!pred_->isActive() || pred_->isEmpty()) {
        ui::Messages::showMessage(kNothingToPrint);
        return;
    }
    // The report walks the window's own query, so it prints the rows of the last search in their
    // order, while the title takes the text the date boxes hold now.
    TF_Chequepre1 print(*pred_, *transaction_, from_->editText(), to_->editText());
    print.preview(this);
}

#include "moc_U_Chequepre.cpp"
