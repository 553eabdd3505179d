/*
 * Keeps the register of received cheques: a grid lists them, and the fields above show the current
 * one or take a new or altered one. The window is either idle, when the fields follow the grid, or
 * editing, when the fields are open and the grid is locked; enterEditing and backToIdle switch
 * between the two, and mode_ tells the handlers which holds. The list is read in the window's own
 * transaction, while save and deleteCheque write in a separate one and then reopen the list. The
 * customer of a cheque comes from chosenCode_ and chosenName_, which customerField puts back into
 * the boxes whenever the code box is entered or left.
 */
#include "receivables/U_Cadchec.h"

#include "accounts_payables/CashPosting.h"
#include "orders_products/ChequeRules.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/text/Format.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DbNavigator.h"
#include "platform/ui/ExitHandler.h"
#include "platform/ui/Guarded.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Modal.h"
#include "receivables/ReceivedCheques.h"
#include "receivables/U_Pesqclich.h"
#include "shell/AmountBox.h"
#include "shell/CommitOrUndo.h"
#include "shell/TREdit.h"
#include "shell/U_DM.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

namespace rc = ::receivables::cheques;

// save() compares the query's text with this constant to tell the full list from one customer's,
// so the full list must be set from it and not from a copy worded differently.
const QString kAllCheques = QStringLiteral("Select * from Cheques Order By DATA");
const QString kCustomerCheques = QStringLiteral("Select * from Cheques Where Cliente = :CLIENTE Order By DATA");
const QString kTotalMask = QStringLiteral("#########,0.00");

// The length limit also cuts text set by code: banksLeft may pass up to 40 characters of a bank's
// name, and its box keeps 30.
QLineEdit* registerEdit(QWidget* parent, const char* name, int maxLength) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setMaxLength(maxLength);
    return e;
}

// The banks of the list: those of the other cheque windows and one more of the south.
QStringList registerBanks() {
    QStringList banks = orders_products::bankList();
    // An entry needs three digits, then " - ", then the name, because banksLeft cuts it at fixed
    // positions.
    banks << QStringLiteral("041 - BANRISUL");
    return banks;
}

} // namespace

// The query is built on *transaction_, so the transaction has to exist first. It serves the
// reading only; no cheque is written through it.
TF_Cadcheq::TF_Cadcheq(QWidget* owner)
    : ui::Form(owner),
      transaction_(std::make_unique<db::Transaction>(DM()->IBDatabase1())),
      cheques_(std::make_unique<db::Query>(*transaction_, kAllCheques)) {
    setObjectName(QStringLiteral("F_Cadcheq"));
    setWindowTitle(QStringLiteral("Manutenção do Cadastro de Cheques"));
    setEnterKeys(ui::EnterKeys::Full);
    cheques_->setReadOnly(true);

    customerCode_ = registerEdit(this, "EdCliente", 7);
    customerName_ = registerEdit(this, "EdNome", 40);
    search_ = new QToolButton(this);
    search_->setObjectName(QStringLiteral("BtPesquisa"));
    search_->setText(QStringLiteral("..."));
    // A click on the search button leaves the focus in the code box, so customerField does not run
    // before the search opens.
    search_->setFocusPolicy(Qt::NoFocus);
    order_ = registerEdit(this, "EdPedido", 9);
    banks_ = new QComboBox(this);
    banks_->setObjectName(QStringLiteral("CbBancos"));
    banks_->setEditable(true);
    banks_->addItems(registerBanks());
    banks_->setCurrentIndex(-1);
    bank_ = registerEdit(this, "EdBanco", 5);
    bankName_ = registerEdit(this, "EdNomeBanco", 30);
    branch_ = registerEdit(this, "EdAgencia", 5);
    account_ = registerEdit(this, "EdConta", 10);
    number_ = registerEdit(this, "EdCheque", 10);
    value_ = new TRealEdit(this);
    value_->setObjectName(QStringLiteral("EdValor"));
    value_->SetFormatSize(QStringLiteral("12.2"));
    dueDate_ = new ui::DateEdit(this);
    dueDate_->setObjectName(QStringLiteral("DtPara"));
    thirdParty_ = new QCheckBox(QStringLiteral("Cheque de Terceiro"), this);
    thirdParty_->setObjectName(QStringLiteral("CkTerceiro"));
    totalLabel_ = new QLabel(this);
    totalLabel_->setObjectName(QStringLiteral("LbTotal"));
    totalLabel_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    new_ = ui::commandButton(this, "BtNovo", QStringLiteral("&Novo"));
    alter_ = ui::commandButton(this, "BtAlterar", QStringLiteral("&Alterar"));
    delete_ = ui::commandButton(this, "BtExcluir", QStringLiteral("&Excluir"));
    save_ = ui::commandButton(this, "BtGravar", QStringLiteral("&Gravar"));
    cancel_ = ui::commandButton(this, "BtCancelar", QStringLiteral("&Cancelar"));
    close_ = ui::commandButton(this, "BtSair", QStringLiteral("&Sair"));
    navigator_ = new ui::DbNavigator(this);
    navigator_->setObjectName(QStringLiteral("DBNavigator1"));
    navigator_->setQuery(cheques_.get());
    grid_ = new ui::DbGrid(this);
    grid_->setObjectName(QStringLiteral("DBGrid1"));
    grid_->setQuery(cheques_.get());
    // BANCO holds the bank's number and N_BANCO its name, which is why the captions seem crossed.
    // save() fills them the same way, from bank_ and bankName_.
    grid_->setColumns({ui::gridColumn(QStringLiteral("CLIENTE")), ui::gridColumn(QStringLiteral("BANCO"), QStringLiteral("Nº BANCO")),
                       ui::gridColumn(QStringLiteral("N_BANCO"), QStringLiteral("BANCO")),
                       ui::gridColumn(QStringLiteral("AGENCIA"), QStringLiteral("AGÊNCIA")), ui::gridColumn(QStringLiteral("CONTA")),
                       ui::gridColumn(QStringLiteral("EMITENTE")), ui::gridColumn(QStringLiteral("DATA")),
                       ui::gridColumn(QStringLiteral("DTVEN"), QStringLiteral("VENCIMENTO")),
                       ui::gridColumn(QStringLiteral("VALOR"))});

    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {new_, alter_, delete_, save_, cancel_})
        buttons->addWidget(b);
    buttons->addWidget(navigator_);
    buttons->addStretch(1);
    buttons->addWidget(close_);

    auto* fields = new QGridLayout;
    auto caption = [this](const QString& text, QWidget* buddy) { return ui::buddyLabel(this, text, buddy); };
    fields->addWidget(caption(QStringLiteral("Cliente:"), customerCode_), 0, 0);
    fields->addWidget(customerCode_, 0, 1);
    fields->addWidget(search_, 0, 2);
    fields->addWidget(customerName_, 0, 3, 1, 3);
    fields->addWidget(thirdParty_, 0, 6);
    fields->addWidget(caption(QStringLiteral("Pedido:"), order_), 1, 0);
    fields->addWidget(order_, 1, 1);
    fields->addWidget(caption(QStringLiteral("Bancos"), banks_), 1, 3);
    fields->addWidget(banks_, 1, 4, 1, 3);
    fields->addWidget(caption(QStringLiteral("Banco"), bank_), 2, 0);
    fields->addWidget(bank_, 2, 1);
    fields->addWidget(caption(QStringLiteral("Nome do Banco"), bankName_), 2, 3);
    fields->addWidget(bankName_, 2, 4, 1, 3);
    fields->addWidget(caption(QStringLiteral("Agência"), branch_), 3, 0);
    fields->addWidget(branch_, 3, 1);
    fields->addWidget(caption(QStringLiteral("C/C"), account_), 3, 3);
    fields->addWidget(account_, 3, 4);
    fields->addWidget(caption(QStringLiteral("Nº Cheque"), number_), 3, 5);
    fields->addWidget(number_, 3, 6);
    fields->addWidget(caption(QStringLiteral("Valor"), value_), 4, 0);
    fields->addWidget(value_, 4, 1);
    fields->addWidget(caption(QStringLiteral("Para:"), dueDate_), 4, 3);
    fields->addWidget(dueDate_, 4, 4);
    fields->addWidget(new QLabel(QStringLiteral("Total................:"), this), 4, 5);
    fields->addWidget(totalLabel_, 4, 6);
    fields->setColumnStretch(4, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addLayout(fields);
    layout->addWidget(grid_, 1);
    resize(820, 520);

    customerCode_->installEventFilter(this);
    order_->installEventFilter(this);
    // The name is followed by the bank, as the cheque is read; the order and the list of banks last.
    QWidget* previous = customerCode_;
    for (QWidget* next : std::initializer_list<QWidget*>{customerName_, bank_, bankName_, branch_, account_, number_, value_,
                                                         dueDate_, order_, banks_, thirdParty_}) {
        // Each call places one box after the one before it, so the chain has to be built in list
        // order.
        setTabOrder(previous, next);
        previous = next;
    }
    ui::onExit(banks_, [this] { banksLeft(); });
    connect(thirdParty_, &QCheckBox::toggled, this, ui::guarded([this](bool on) { thirdPartyToggled(on); }));
    connect(search_, &QToolButton::clicked, this, ui::guarded([this] {
                // The choice is kept in chosenCode_ and chosenName_ as well as shown, because
                // customerField rewrites the boxes from those two. The grid is not relisted here;
                // that happens when the code box is next left.
                TF_Pesqclich search([this](int code, const QString& name) {
                    chosenCode_ = code;
                    chosenName_ = name;
                    customerCode_->setText(QString::number(code));
                    customerName_->setText(name);
                }, this);
                ui::execModal(search);
            }));
    connect(new_, &QPushButton::clicked, this, ui::guarded([this] { newCheque(); }));
    connect(alter_, &QPushButton::clicked, this, ui::guarded([this] { alterCheque(); }));
    connect(delete_, &QPushButton::clicked, this, ui::guarded([this] { deleteCheque(); }));
    connect(save_, &QPushButton::clicked, this, ui::guarded([this] { save(); }));
    connect(cancel_, &QPushButton::clicked, this, ui::guarded([this] { cancelEdit(); }));
    connect(close_, &QPushButton::clicked, this, &QDialog::close);
    // A cheque reached in the grid or by the navigator is shown in the fields.
    connect(cheques_.get(), &db::Query::scrolled, this, ui::guarded([this] {
                if (mode_ == Mode::Idle)
                    showCurrent();
            }));
    // Runs last because it touches the buttons, boxes, navigator and grid created above.
    backToIdle();
}

// Closes the query while its transaction, and the grid and navigator that read from it, still
// exist.
TF_Cadcheq::~TF_Cadcheq() { cheques_->close(); }

void TF_Cadcheq::firstShow() {
    // Until a search is made, the customer first by name counts as the chosen one, so a new cheque
    // starts with that customer. With no customers the query gives no row and the choice is left
    // as it was.
    db::Statement first(*transaction_, QStringLiteral("select first 1 CLI_NUMERO, CLI_NOME from CLIENTES order by CLI_NOME"));
    first.openCursor();
    if (first.fetch()) {
        chosenCode_ = first.value(0).toInt();
        chosenName_ = first.value(1).toString();
    }
    first.closeCursor();
    total_ = 0;
    totalLabel_->setText(text::formatFloat(kTotalMask, total_));
    cheques_->open();
    showCurrent();
}

// An invalid QVariant lists all cheques. Any valid one filters by customer, even if it holds 0.
// The parameter is set only in that case, since the other statement has no :CLIENTE.
void TF_Cadcheq::listCheques(const QVariant& customer) {
    cheques_->close();
    cheques_->setSql(customer.isValid() ? kCustomerCheques : kAllCheques);
    if (customer.isValid())
        cheques_->setParam(QStringLiteral("CLIENTE"), customer);
    cheques_->open();
}

// With the list closed or empty the fields are blanked: empty texts, value 0 and no due date. It
// overwrites whatever is in the boxes, so it must not run in the middle of an edit.
void TF_Cadcheq::showCurrent() {
    const bool any = cheques_->isActive() && !cheques_->isEmpty();
    auto text = [&](const char* column) {
        return any ? cheques_->value(QString::fromLatin1(column)).toString() : QString();
    };
    customerCode_->setText(text("CLIENTE"));
    customerName_->setText(text("EMITENTE"));
    bank_->setText(text("BANCO"));
    bankName_->setText(text("N_BANCO"));
    branch_->setText(text("AGENCIA"));
    account_->setText(text("CONTA"));
    number_->setText(text("DOCUMENTO"));
    order_->setText(text("PEDIDO"));
    value_->SetValue(any ? cheques_->value(QStringLiteral("VALOR")).toDouble() : 0);
    dueDate_->setDate(any ? cheques_->value(QStringLiteral("DTVEN")).toDate() : QDate());
}

// Opens what both kinds of edit share. customerName_ and search_ are left out on purpose, since
// the callers and customerField decide when those may be used.
void TF_Cadcheq::enterEditing(Mode mode) {
    mode_ = mode;
    for (QPushButton* b : {new_, alter_, delete_})
        b->setEnabled(false);
    save_->setEnabled(true);
    cancel_->setEnabled(true);
    for (QWidget* w : std::initializer_list<QWidget*>{customerCode_, order_, banks_, bank_, bankName_, branch_, account_,
                                                      number_, value_, dueDate_, thirdParty_})
        w->setEnabled(true);
    navigator_->setEnabled(false);
    grid_->setEnabled(false);
}

void TF_Cadcheq::backToIdle() {
    // Set before the boxes are disabled: disabling the code box while it has the focus makes it
    // lose the focus, and customerField must then find the window idle and do nothing.
    mode_ = Mode::Idle;
    for (QPushButton* b : {new_, alter_, delete_})
        b->setEnabled(true);
    save_->setEnabled(false);
    cancel_->setEnabled(false);
    search_->setEnabled(false);
    {
        // The tick is cleared silently, so that it is not taken for a choice of the user.
        const QSignalBlocker block(thirdParty_);
        thirdParty_->setChecked(false);
    }
    for (QWidget* w : std::initializer_list<QWidget*>{customerCode_, customerName_, order_, banks_, bank_, bankName_, branch_,
                                                      account_, number_, value_, dueDate_, thirdParty_})
        w->setEnabled(false);
    navigator_->setEnabled(true);
    grid_->setEnabled(true);
    totalLabel_->setText(text::formatFloat(kTotalMask, total_));
}

// Clears the boxes and starts an entry dated to fall due today. The focus set at the end reaches
// customerField through eventFilter, which fills in the chosen customer and narrows the grid to
// that customer's cheques.
void TF_Cadcheq::newCheque() {
    enterEditing(Mode::New);
    altered_ = 0;
    for (QLineEdit* e : {customerCode_, customerName_, order_, bank_, bankName_, branch_, account_, number_})
        e->clear();
    banks_->setCurrentIndex(-1);
    // The box is editable, so its text is emptied too; banksLeft would copy anything left there
    // into the bank fields.
    banks_->setEditText({});
    value_->SetValue(0);
    dueDate_->setDate(QDate::currentDate());
    // The search is opened for a new cheque only; during an alteration it stays disabled.
    search_->setEnabled(true);
    customerCode_->setFocus();
}

// Loads the current cheque into the fields and opens them. The key and the customer are read
// before the focus is set, because customerField then relists the grid and the current row may
// become another cheque.
void TF_Cadcheq::alterCheque() {
    if (!cheques_->isActive() || cheques_->isEmpty())
        return;
    showCurrent();
    altered_ = cheques_->value(QStringLiteral("CODIGO")).toInt();
    // The customer field keeps the cheque's own customer, not the last one chosen elsewhere.
    const QVariant customer = cheques_->value(QStringLiteral("CLIENTE"));
    // A cheque from a non-customer leaves the last choice alone, so code 9999999 never becomes the
    // chosen customer.
    if (!customer.isNull() && customer.toInt() != rc::kNonCustomer) {
        chosenCode_ = customer.toInt();
        chosenName_ = cheques_->value(QStringLiteral("EMITENTE")).toString();
    }
    enterEditing(Mode::Altered);
    // The issuer's name can be typed only for a non-customer; for a customer it comes with the
    // code.
    customerName_->setEnabled(customer.toInt() == rc::kNonCustomer);
    customerCode_->setFocus();
}

// Entering or leaving the customer code: the non-customer code lets the issuer's name be typed;
// anything else becomes the customer chosen in the search, whose cheques the grid lists.
void TF_Cadcheq::customerField() {
    if (mode_ == Mode::Idle)
        return;
    // The non-customer code is kept as typed, and the grid keeps the list it had.
    if (customerCode_->text().trimmed() == rc::kNonCustomerText) {
        customerName_->setEnabled(true);
        customerName_->setFocus();
        return;
    }
    if (chosenCode_ == 0)
        return;
    // A code typed by hand does not stay: with customer 12 chosen, typing 50 and leaving the box
    // brings back 12 and its name.
    customerCode_->setText(QString::number(chosenCode_));
    customerName_->setText(chosenName_);
    listCheques(chosenCode_);
}

// Ticking enters the non-customer code and moves to the name, emptied so that the previous
// customer's name is not saved as the issuer.
void TF_Cadcheq::thirdPartyToggled(bool ticked) {
    if (mode_ == Mode::Idle)
        return;
    customerCode_->setEnabled(ticked);
    customerName_->setEnabled(ticked);
    if (ticked) {
        customerCode_->setText(rc::kNonCustomerText);
        customerName_->clear();
        customerName_->setFocus();
    }
}

void TF_Cadcheq::banksLeft() {
    const QString item = banks_->currentText();
    if (mode_ == Mode::Idle || item.trimmed().isEmpty())
        return;
    // For "041 - BANRISUL" the first three characters give "041" and the text from position 6
    // gives "BANRISUL". An item of six characters or fewer gives an empty name. A blank list box
    // returns above, so a bank typed by hand is kept.
    bank_->setText(item.left(3));
    bankName_->setText(item.mid(6, 40));
}

// Gathers the boxes into a ChequeData and inserts or updates according to mode_. If the value is
// not accepted or the write fails, it returns with the window still editing and the boxes as
// typed, so the user can correct and save again.
void TF_Cadcheq::save() {
    if (!shell::amountToWrite(value_, orders_products::kChequeWithoutValue))
        return;
    rc::ChequeData c;
    c.cliente = text::strToInt(customerCode_->text());
    // An empty order box leaves pedido unset, and the column is then not written.
    if (!order_->text().trimmed().isEmpty())
        c.pedido = text::strToInt(order_->text());
    c.emitente = customerName_->text();
    c.banco = bank_->text();
    c.nBanco = bankName_->text();
    c.agencia = branch_->text();
    c.conta = account_->text();
    c.documento = number_->text();
    c.valor = value_->Value();
    // An alteration passes today's date too, not the day the cheque was first entered, so the
    // cheque's place in a list ordered by DATA can change.
    c.data = QDate::currentDate();
    c.dtven = dueDate_->date();
    const QString dueText = dueDate_->text();
    const QString valueShown = value_->text().trimmed();
    // An alteration keeps its own key; a new cheque replaces the 0 with the key insertCheque
    // returns.
    int saved = altered_;
    try {
        accounts_payables::postInOwnTransaction(DM()->IBDatabase1(), [&](db::Transaction& tr) {
            if (mode_ == Mode::New)
                saved = rc::insertCheque(tr, c, dueText, valueShown);
            else
                rc::updateCheque(tr, altered_, c, dueText, valueShown);
        });
    } catch (const accounts_payables::CashPostingRefusal& refusal) {
        ui::Messages::showMessage(refusal.text());
        return;
    } catch (const db::Error& e) {
        // A lock conflict shows its own message, since another workstation holds the row; other
        // database errors get the general one.
        ui::Messages::showMessage(e.isLockConflict() ? e.message() : shell::kWriteFailed);
        return;
    }
    // Reached only after the write succeeded. It comes before backToIdle, which puts the total on
    // the label, and is rounded at each step so that fractions of a cent do not build up.
    total_ = text::roundMoney(total_ + c.valor);
    backToIdle();
    cheques_->reopen();
    // In one customer's list the saved cheque is made current again. In the full list the fields
    // show whichever row is current after the reopening.
    if (cheques_->sqlText() != kAllCheques)
        cheques_->locate(QStringLiteral("CODIGO"), saved);
    showCurrent();
    // Works only after backToIdle has enabled the button.
    new_->setFocus();
}

// Drops what was typed and shows the current row again. Nothing was written yet, so there is
// nothing to undo; a grid narrowed to one customer stays narrowed.
void TF_Cadcheq::cancelEdit() {
    backToIdle();
    showCurrent();
}

void TF_Cadcheq::deleteCheque() {
    if (!cheques_->isActive() || cheques_->isEmpty())
        return;
    if (!ui::Messages::confirm(QStringLiteral("Tem certeza que desja excluir este lançamento"), QStringLiteral("Atenção"),
                               ui::Button::No))
        return;
    // The key is copied out of the list, so the deletion in its own transaction does not depend on
    // the query's current row.
    const int codigo = cheques_->value(QStringLiteral("CODIGO")).toInt();
    try {
        accounts_payables::postInOwnTransaction(DM()->IBDatabase1(),
                                                [&](db::Transaction& tr) { rc::deleteCheque(tr, codigo); });
    } catch (const accounts_payables::CashPostingRefusal& refusal) {
        // Unlike a database error, a refusal goes on to reread the list, so the grid shows what
        // another workstation changed.
        ui::Messages::showMessage(refusal.text());
    } catch (const db::Error& e) {
        ui::Messages::showMessage(e.isLockConflict() ? e.message() : shell::kDeleteFailed);
        return;
    }
    cheques_->reopen();
    showCurrent();
}

bool TF_Cadcheq::eventFilter(QObject* watched, QEvent* event) {
    if (watched == customerCode_ && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // Focus changes caused by switching windows or opening a popup are ignored. Otherwise
        // returning from another program, or from the search dialog, would run customerField,
        // which rewrites the code and relists the grid.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            ui::runGuarded([this] { customerField(); });
    } else if (watched == order_ && event->type() == QEvent::KeyPress) {
        // The order number takes digits; any other letter typed becomes a "0".
        auto* key = static_cast<QKeyEvent*>(event);
        const QString typed = key->text();
        // Typing "A" or a space inserts "0" and the key itself is swallowed. Backspace, arrows and
        // shortcuts give no printable character, so they pass through and keep working.
        if (typed.size() == 1 && typed[0].isPrint() && !typed[0].isDigit()) {
            order_->insert(QStringLiteral("0"));
            return true;
        }
    }
    // The focus events handled above also go on from here, so the code box still receives them.
    return ui::Form::eventFilter(watched, event);
}

#include "moc_U_Cadchec.cpp"
