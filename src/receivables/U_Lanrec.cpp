/*
 * Lists a customer's receivables and lets manual ones be added, altered or deleted. Leaving the
 * customer box looks the code up and fills the list; from there mode_ decides which buttons and
 * boxes are usable, moving from idle to new or altered and back. Reading goes through the window's
 * own long-lived transaction, while each change runs in a short one opened by write(). The list is
 * therefore reopened after a change, and before backToIdle() or offerRowCommands() judges its
 * rows.
 */
#include "receivables/U_Lanrec.h"

#include "accounts_payables/CashPosting.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/text/Format.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/ExitHandler.h"
#include "platform/ui/Guarded.h"
#include "platform/ui/MaskEdit.h"
#include "platform/ui/Messages.h"
#include "receivables/DateBoxes.h"
#include "receivables/InstalmentChanges.h"
#include "platform/ui/Modal.h"
#include "receivables/ManualReceivables.h"
#include "receivables/ReceiptPosting.h"
#include "receivables/U_Pesqclira.h"
#include "registers/SearchWindow.h"
#include "shell/KeyCounters.h"
#include "shell/Session.h"
#include "shell/U_DM.h"
#include "shell/TREdit.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

using receivables::dateBox;
using receivables::dateIn;

const QString kDeleteReceivableQuestion = QStringLiteral("Confirma a exclusão?");

} // namespace

TF_Lanrec::TF_Lanrec(QWidget* owner)
    : ui::Form(owner),
      transaction_(std::make_unique<db::Transaction>(DM()->IBDatabase1(), db::TransactionParams::readCommitted())),
      contasr_(std::make_unique<db::Query>(*transaction_)) {
    // The list is for reading; changes go through write() in a transaction of their own.
    contasr_->setReadOnly(true);
    setObjectName(QStringLiteral("F_Lanrec"));
    setWindowTitle(QStringLiteral("Lançamento no Contas a Receber"));
    setEnterKeys(ui::EnterKeys::EnterOnly);
    build();
}

TF_Lanrec::~TF_Lanrec() {
    // Closed while the transaction it reads through is still alive.
    contasr_->close();
}

void TF_Lanrec::build() {
    customer_ = new QLineEdit(this);
    customer_->setObjectName(QStringLiteral("Edit1"));
    customer_->setMaxLength(9);
    customer_->setMaximumWidth(90);
    search_ = new QToolButton(this);
    search_->setObjectName(QStringLiteral("SpeedButton1"));
    search_->setText(QStringLiteral("..."));
    search_->setToolTip(QStringLiteral("Pesquisa de Clientes"));
    // Without focus on the button, a click on it does not take the focus from the customer box, so
    // it does not set off leaveCustomer() by itself.
    search_->setFocusPolicy(Qt::NoFocus);
    customerName_ = new QLabel(this);
    customerName_->setObjectName(QStringLiteral("Label2"));
    entryDate_ = dateBox(this, "MaskEdit1");
    dueDate_ = dateBox(this, "MaskEdit2");
    order_ = new QLineEdit(this);
    order_->setObjectName(QStringLiteral("Edit2"));
    order_->setMaxLength(9);
    order_->setMaximumWidth(90);
    value_ = new TRealEdit(this);
    value_->setObjectName(QStringLiteral("RealEdit1"));
    value_->SetFormatSize(QStringLiteral("10.2"));
    history_ = new QLineEdit(this);
    history_->setObjectName(QStringLiteral("Edit3"));
    history_->setMaxLength(35);
    include_ = ui::commandButton(this, "BtIncluir", QStringLiteral("&Incluir"));
    alter_ = ui::commandButton(this, "BtAlterar", QStringLiteral("&Alterar"));
    delete_ = ui::commandButton(this, "BtExcluir", QStringLiteral("&Excluir"));
    cancel_ = ui::commandButton(this, "BtCancelar", QStringLiteral("&Cancelar"));
    save_ = ui::commandButton(this, "BtGravar", QStringLiteral("&Gravar"));
    close_ = ui::commandButton(this, "BtSair", QStringLiteral("&Sair"));

    grid_ = new ui::DbGrid(this);
    grid_->setObjectName(QStringLiteral("DBGrid1"));
    {
        // Titles carry accents and are read as UTF-8; field names and formats are plain ASCII. A
        // column without a format passes an empty one.
        auto col = [](const char* field, const char* title, const char* format = "") {
            ui::GridColumn c = ui::gridColumn(QString::fromLatin1(field), QString::fromUtf8(title));
            c.displayFormat = QString::fromLatin1(format);
            return c;
        };
        grid_->setColumns({col("CODIGO", "CÓDIGO"), col("C_VENDA", "CONTROLE"), col("CLIENTE", "CLIENTE"),
                           col("DTVEN", "VENCIMENTO"), col("VALOR_PA", "VALOR", "########,0.00"),
                           col("DTPGTO", "DT. PGTO")});
    }
    grid_->setQuery(contasr_.get());
    grid_->horizontalHeader()->setStretchLastSection(true);

    auto* fields = new QGridLayout;
    auto label = [this](const QString& text, QWidget* buddy) { return ui::buddyLabel(this, text, buddy); };
    fields->addWidget(label(QStringLiteral("CLIENTE:"), customer_), 0, 0);
    auto* customerRow = new QHBoxLayout;
    customerRow->addWidget(customer_);
    customerRow->addWidget(search_);
    customerRow->addWidget(customerName_, 1);
    fields->addLayout(customerRow, 0, 1, 1, 5);
    fields->addWidget(label(QStringLiteral("DATA LANÇAMENTO"), entryDate_), 1, 0);
    fields->addWidget(entryDate_, 1, 1);
    fields->addWidget(label(QStringLiteral("VENCIMENTO"), dueDate_), 1, 2);
    fields->addWidget(dueDate_, 1, 3);
    fields->addWidget(label(QStringLiteral("N. PEDIDO"), order_), 1, 4);
    fields->addWidget(order_, 1, 5);
    fields->addWidget(label(QStringLiteral("VALOR"), value_), 2, 0);
    fields->addWidget(value_, 2, 1);
    fields->addWidget(label(QStringLiteral("HISTÓRICO"), history_), 2, 2);
    fields->addWidget(history_, 2, 3, 1, 3);
    fields->setColumnStretch(5, 1);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {include_, alter_, delete_, cancel_, save_})
        buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(close_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    layout->addWidget(grid_, 1);
    resize(760, 480);

    // Only "&Sair" until a customer is found.
    for (QWidget* w : std::initializer_list<QWidget*>{include_, alter_, delete_, cancel_, save_, search_, dueDate_,
                                                      order_, value_, history_})
        w->setEnabled(false);

    ui::onExit(customer_, [this] { leaveCustomer(); });
    // Mouse and keyboard both copy the row reached into the boxes.
    connect(grid_, &ui::DbGrid::cellClicked, this, ui::guarded([this](int, int) { rowToFields(); }));
    connect(grid_, &ui::DbGrid::keyLetGo, this, ui::guarded([this] { rowToFields(); }));
    connect(search_, &QToolButton::clicked, this, ui::guarded([this] { SpeedButton1Click(); }));
    connect(include_, &QPushButton::clicked, this, ui::guarded([this] { BtIncluirClick(); }));
    connect(alter_, &QPushButton::clicked, this, ui::guarded([this] { BtAlterarClick(); }));
    connect(delete_, &QPushButton::clicked, this, ui::guarded([this] { BtExcluirClick(); }));
    connect(cancel_, &QPushButton::clicked, this, ui::guarded([this] { BtCancelarClick(); }));
    connect(save_, &QPushButton::clicked, this, ui::guarded([this] { BtGravarClick(); }));
    connect(close_, &QPushButton::clicked, this, &QDialog::close);
}

void TF_Lanrec::firstShow() {
    ui::runGuarded([this] {
        listWithoutOrder();
        // Held to today's date: every receivable of such a user is entered on it.
        if (accounts_payables::postingDateFixed()) {
            entryDate_->setText(text::dateToStr(QDate::currentDate()));
            // The disabled state also serves as the mark of such a user: rowToFields() and
            // focusFirstBox() test it, and neither startEditing() nor backToIdle() touches this
            // box, so it lasts as long as the window.
            entryDate_->setEnabled(false);
        }
    });
}

// The list shown while no customer is chosen: receivables of all customers whose C_VENDA is 0.
void TF_Lanrec::listWithoutOrder() {
    contasr_->close();
    contasr_->sql() = {QStringLiteral("Select * from CONTASR Where C_VENDA = 0"), QStringLiteral("Order By CODIGO")};
    // The previous SQL may have been the customer's list, whose :C does not exist in this one.
    contasr_->clearParams();
    contasr_->open();
}

void TF_Lanrec::listCustomer(int code) {
    contasr_->close();
    contasr_->sql() = {QStringLiteral("Select * from CONTASR Where C_CLIENTE = :C"), QStringLiteral("Order By CODIGO")};
    contasr_->clearParams();
    contasr_->setParam(QStringLiteral("C"), code);
    contasr_->open();
    // Rows are ordered by CODIGO, so the cursor lands on the customer's highest code.
    contasr_->last();
}

// Has three outcomes: an empty box goes back to the list without orders, an unknown code clears
// the name and leaves the list as it was, and a known code lists that customer's receivables.
void TF_Lanrec::leaveCustomer() {
    const QString typed = customer_->text().trimmed();
    if (typed.isEmpty()) {
        customerFound_ = false;
        customerName_->clear();
        listWithoutOrder();
        return;
    }
    // Means first that the text is a number and then that the customer exists. Text such as "12a"
    // skips the query and ends in the same message as an unknown code.
    bool ok = false;
    const int code = typed.toInt(&ok);
    QString name;
    if (ok) {
        db::Query customer(*transaction_, QStringLiteral("select CLI_NUMERO, CLI_NOME from CLIENTES where CLI_NUMERO = :C"));
        customer.setParam(QStringLiteral("C"), code);
        customer.open();
        ok = !customer.isEmpty();
        name = customer.value(QStringLiteral("CLI_NOME")).toString();
    }
    if (!ok) {
        customerFound_ = false;
        customerName_->clear();
        ui::Messages::showMessage(receivables::lanrec::customerNotFound);
        return;
    }
    // Writes the code back in its plain form: "007" becomes "7".
    customer_->setText(QString::number(code));
    customerName_->setText(name);
    customerFound_ = true;
    listCustomer(code);
    // While an entry is being typed the customer may be changed, but the buttons stay as
    // startEditing() set them.
    if (mode_ == Mode::Idle) {
        include_->setEnabled(true);
        offerRowCommands();
    }
}

// Altering and deleting need a found customer and at least one row, so this has to be called after
// the list is opened or reopened.
void TF_Lanrec::offerRowCommands() {
    const bool rows = customerFound_ && contasr_->isActive() && !contasr_->isEmpty();
    alter_->setEnabled(rows);
    delete_->setEnabled(rows);
}

void TF_Lanrec::rowToFields() {
    if (!contasr_->isActive() || contasr_->isEmpty())
        return;
    db::Query& q = *contasr_;
    customer_->setText(q.value(QStringLiteral("C_CLIENTE")).toString());
    // A user held to today's date keeps it; the row's own entry date is not shown to them here.
    if (entryDate_->isEnabled())
        entryDate_->setText(text::dateToStr(q.value(QStringLiteral("DTLAN")).toDate()));
    dueDate_->setText(text::dateToStr(q.value(QStringLiteral("DTVEN")).toDate()));
    order_->setText(q.value(QStringLiteral("C_VENDA")).toString());
    history_->setText(q.value(QStringLiteral("CONTABIL")).toString());
    value_->SetValue(q.value(QStringLiteral("VALOR_PA")).toDouble());
}

// Swaps the row commands for cancel and save and opens the boxes. The contents are left alone: the
// caller fills them if it needs to.
void TF_Lanrec::startEditing(Mode mode) {
    mode_ = mode;
    search_->setEnabled(true);
    for (QPushButton* b : {include_, alter_, delete_})
        b->setEnabled(false);
    cancel_->setEnabled(true);
    save_->setEnabled(true);
    for (QWidget* w : std::initializer_list<QWidget*>{dueDate_, order_, history_, value_})
        w->setEnabled(true);
}

// Closes the boxes but keeps their text. Since altered_ is cleared here, a caller that still needs
// the code must use it first.
void TF_Lanrec::backToIdle() {
    mode_ = Mode::Idle;
    altered_ = 0;
    include_->setEnabled(customerFound_);
    offerRowCommands();
    cancel_->setEnabled(false);
    save_->setEnabled(false);
    search_->setEnabled(false);
    for (QWidget* w : std::initializer_list<QWidget*>{dueDate_, order_, history_, value_})
        w->setEnabled(false);
}

void TF_Lanrec::BtIncluirClick() {
    // Comes before focusFirstBox(), because a disabled box cannot take the focus.
    startEditing(Mode::New);
    const QString today = text::dateToStr(QDate::currentDate());
    entryDate_->setText(today);
    dueDate_->setText(today);
    order_->clear();
    history_->clear();
    value_->SetValue(0);
    focusFirstBox();
}

void TF_Lanrec::focusFirstBox() {
    // The entry date, unless the user is held to today's: then the due date.
    (entryDate_->isEnabled() ? entryDate_ : dueDate_)->setFocus();
}

bool TF_Lanrec::isOrderCode(int order) { return receivables::isOrderCode(*transaction_, order); }

void TF_Lanrec::BtAlterarClick() {
    if (!contasr_->isActive() || contasr_->isEmpty())
        return;
    db::Query& q = *contasr_;
    // An administrator may alter an order's instalment. BtExcluirClick() makes no such exception.
    if (!shell::userIsAdministrator() && isOrderCode(q.value(QStringLiteral("C_VENDA")).toInt())) {
        ui::Messages::showMessage(receivables::lanrec::ofAnOrder);
        return;
    }
    // Any amount already received blocks the alteration, a partial one included.
    if (q.value(QStringLiteral("VALOR_PG")).toDouble() > 0) {
        ui::Messages::showMessage(receivables::lanrec::receivedCannotAlter);
        return;
    }
    // Catches a receivable marked as settled although its VALOR_PG is not above zero, which the
    // test before lets through.
    if (q.value(QStringLiteral("HIST_PGTO")).toString() == receivables::kSettled) {
        ui::Messages::showMessage(receivables::message::writtenOffCannotAlter);
        return;
    }
    // Remembered by code, so that saving does not depend on where the list's cursor stands by
    // then.
    altered_ = q.value(QStringLiteral("CODIGO")).toInt();
    startEditing(Mode::Altered);
    focusFirstBox();
}

// Translates the box named by a refusal into this window's widget. A refusal that concerns no box
// gives null, which write() passes on as it is.
QWidget* TF_Lanrec::refusalBox(receivables::ManualReceivableRefusal::Box box) const {
    using Box = receivables::ManualReceivableRefusal::Box;
    switch (box) {
    case Box::Customer: return customer_;
    case Box::EntryDate: return entryDate_;
    case Box::DueDate: return dueDate_;
    case Box::Order: return order_;
    case Box::Value: return value_;
    case Box::None: break;
    }
    return nullptr;
}

// Runs a change in its own transaction and tells whether it was committed. The change may be run
// more than once when rows are locked, so it must give the same result on each run and should not
// touch the widgets.
bool TF_Lanrec::write(const std::function<void(db::Transaction&)>& change, const QString& failure) {
    try {
        shell::retryWhileLocked({}, receivables::lanrec::busy, [&] {
            // Created inside the retried block, so each attempt starts afresh. If the change
            // throws, commit() is skipped and the transaction ends with a rollback.
            db::Transaction tr(DM()->IBDatabase1(), db::TransactionParams::posting(), db::EndAction::Rollback);
            change(tr);
            tr.commit();
        });
    } catch (const receivables::ManualReceivableRefusal& r) {
        ui::Messages::showMessage(r.text);   // nothing was written
        ui::focusNamedBox(refusalBox(r.box));
        return false;
    } catch (const db::Error& e) {
        // A lock conflict has its own wording, while other database errors show the caller's text.
        // Exceptions of other kinds are not caught here and go on to the caller.
        ui::Messages::showMessage(e.isLockConflict() ? e.message() : failure);
        return false;
    }
    return true;
}

void TF_Lanrec::BtGravarClick() {
    receivables::ManualReceivable r;
    r.customerCode = customer_->text();
    r.entryDate = dateIn(entryDate_);
    r.dueDate = dateIn(dueDate_);
    r.order = order_->text();
    r.value = value_->Value();
    r.history = history_->text();
    // The code to find again afterwards. Altering 845 leaves it at 845; adding starts from 0 and
    // takes the code that addManualReceivable() returns. A repeated attempt overwrites it, so it
    // ends as the code of the attempt that was committed.
    int written = altered_;
    const bool altering = mode_ == Mode::Altered;
    const bool saved = write(
        [&](db::Transaction& tr) {
            if (altering)
                receivables::alterManualReceivable(tr, altered_, r);
            else
                written = receivables::addManualReceivable(tr, r);
        },
        receivables::lanrec::writeFailed);
    if (!saved) {
        // A refused entry stays on the screen to be mended, unless the receivable itself changed
        // at another workstation: then the list shows it as it is now.
        if (altering) {
            contasr_->reopen();
            // Editing is given up if the row is gone, has received money or is settled. The order
            // of the tests matters: the two values belong to the right row only once locate() has
            // moved to it.
            if (!contasr_->locate(QStringLiteral("CODIGO"), altered_) ||
                contasr_->value(QStringLiteral("VALOR_PG")).toDouble() > 0 ||
                contasr_->value(QStringLiteral("HIST_PGTO")).toString() == receivables::kSettled)
                backToIdle();
        }
        return;
    }
    // The rows in the list date from before the write, so they are read again before the saved
    // code is looked for.
    contasr_->reopen();
    contasr_->locate(QStringLiteral("CODIGO"), written);
    backToIdle();
}

// There is nothing to roll back: no write transaction is open while the user types.
void TF_Lanrec::BtCancelarClick() { backToIdle(); }

void TF_Lanrec::BtExcluirClick() {
    if (!contasr_->isActive() || contasr_->isEmpty())
        return;
    db::Query& q = *contasr_;
    // Holds for administrators too: a receivable that belongs to an order is not deleted from
    // here.
    if (isOrderCode(q.value(QStringLiteral("C_VENDA")).toInt())) {
        ui::Messages::showMessage(receivables::lanrec::ofAnOrder);
        return;
    }
    if (!ui::Messages::confirm(kDeleteReceivableQuestion))
        return;
    // Taken from the row before the write, so that a repeated attempt deletes the same receivable.
    const int codigo = q.value(QStringLiteral("CODIGO")).toInt();
    write([&](db::Transaction& tr) { receivables::deleteManualReceivable(tr, codigo); },
          receivables::lanrec::deleteFailed);
    // Done whether or not the deletion succeeded, so a failure also shows the rows as they are
    // now. If the last row went, the next call switches altering and deleting off.
    contasr_->reopen();
    offerRowCommands();
}

void TF_Lanrec::SpeedButton1Click() {
    TF_Pesqclira search(
        [this](const QString& code, const QString& name) {
            // Fills in the choice without looking it up; customerFound_ and the list still belong
            // to the previous customer.
            customer_->setText(code);
            customerName_->setText(name);
        },
        this);
    ui::execModal(search);
    // Puts the user back in the customer box, so that leaving it runs leaveCustomer(), which
    // checks the chosen code and lists its receivables.
    customer_->setFocus();
}

#include "moc_U_Lanrec.cpp"
