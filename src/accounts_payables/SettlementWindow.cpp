/*
 * Lists bills by due period, document, history or supplier, pays one or several marked ones, and
 * reverses payments. build() connects the controls to handlers; listings go through listBills,
 * which reruns the one query shared by grid, navigator, timer and printout, so the current row of
 * contasp_ is the bill that single-bill actions work on. Payments and reversals go through
 * runOperation, apart from the window's own reading transaction, and show after a refresh. Marks,
 * chosen cheques and a pending own cheque are held in memory until a payment takes them. build()
 * must run before firstShow, which opens the queries.
 */
#include "accounts_payables/SettlementWindow.h"

#include "accounts_payables/BillPaid.h"
#include "accounts_payables/U_Rbpagar.h"
#include "accounts_payables/WindowPosting.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/text/Format.h"
#include "platform/ui/DbComboBox.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DbNavigator.h"
#include "platform/ui/Guarded.h"
#include "platform/ui/MaskEdit.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Modal.h"
#include "platform/ui/SearchNote.h"
#include "shell/AmountBox.h"
#include "shell/CallerFlags.h"
#include "shell/CommitOrUndo.h"
#include "shell/Rights.h"
#include "shell/Session.h"
#include "shell/WindowRegistry.h"
#include "shell/TREdit.h"
#include "shell/U_DM.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

namespace accounts_payables {

namespace {

// Holding this right restricts the user: firstShow disables the payment date box for its holders
// unless they are administrators.
constexpr int kPayDateFixedPosition = 134;
// This right works the other way round: without it the statements entry of the pop-up menu is
// refused.
constexpr int kStatementPosition = 67;
const QString kDateMask = QStringLiteral("!99/99/0000;1;_");

const QString kNoAccount = QStringLiteral("É necessario informar a conta...");
const QString kNoDate = QStringLiteral("É necessario informar a data...");
const QString kNoPeriod = QStringLiteral("É necessario informar período...");

const QString kNoChequeValue = QStringLiteral("Informe o valor do cheque pré: um cheque de valor zero não é emitido.");

// A refusal's message, and the focus on the box it names.
void refuseAt(const QString& text, QWidget* box) {
    ui::Messages::showMessage(text);
    ui::focusNamedBox(box);
}

// The bill grid's columns; a click on a title sorts by its field, and only by these.
QList<ui::GridColumn> billColumns(bool withCode) {
    auto col = [](const char* field, const char* title, const char* format = "") {
        ui::GridColumn c = ui::gridColumn(QString::fromLatin1(field), QString::fromUtf8(title));
        c.displayFormat = QString::fromLatin1(format);
        return c;
    };
    ui::GridColumn mark = col("BX", "BX");
    mark.checkMark = true;
    QList<ui::GridColumn> columns{mark,
                                  col("PRED", "VENCIMENTO"),
                                  col("NUMD", "DOC."),
                                  col("NOMFOR", "FORNECEDOR"),
                                  col("DEBIT", "VALOR", "########,0.00"),
                                  col("CREDI", "VL_PAGO", "##########,0.00"),
                                  col("DTPAG", "DT PGTO"),
                                  col("HIST1", "HISTÓRICO"),
                                  col("DTLAN", "DATA")};
    if (withCode)
        columns << col("CODIGO", "CÓDIGO");
    return columns;
}

ui::MaskEdit* dateBox(QWidget* parent, const char* name) {
    auto* box = new ui::MaskEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setEditMask(kDateMask);
    box->setMaximumWidth(100);
    return box;
}

TRealEdit* amountBox(QWidget* parent, const char* name, bool readOnly = false) {
    auto* box = new TRealEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->SetFormatSize(QStringLiteral("10.2"));
    box->setReadOnly(readOnly);
    return box;
}

QRadioButton* radioButton(QWidget* parent, const char* name, const QString& text, bool checked = false) {
    auto* r = new QRadioButton(text, parent);
    r->setObjectName(QString::fromLatin1(name));
    r->setChecked(checked);
    return r;
}

// Wraps typed text for LIKE so that it is found anywhere in the column: luz becomes %LUZ%. The
// callers compare it with upper(column), so both sides are in capitals. An empty box gives %%,
// which matches each row whose column is not null.
QString likeText(const QString& typed) { return QLatin1Char('%') + text::upperAscii(typed) + QLatin1Char('%'); }

} // namespace

// The queries are built on *transaction_, so the transaction must be constructed before them; C++
// follows the order of the members in the class, not the order of this list. It reads committed
// data, so a refresh shows what the separate posting transactions have stored. build() comes last
// because it reads model_ and hands the query pointers to the grids and the account box.
SettlementWindow::SettlementWindow(Model model, QWidget* owner)
    : ui::Form(owner),
      model_(model),
      transaction_(std::make_unique<db::Transaction>(DM()->IBDatabase1(), db::TransactionParams::readCommitted())),
      contasp_(std::make_unique<db::Query>(*transaction_, QStringLiteral("Select * from CONTASP"))),
      conta_(std::make_unique<db::Query>(*transaction_, QStringLiteral("Select * from CONTAS"))),
      cheques_(std::make_unique<db::Query>(*transaction_, QStringLiteral("Select * from CHEQUES"))) {
    // style_ goes with each call of payBill, payBills and reverseBillPayment and carries the
    // model's differences into the posting; differences in the window's behaviour are tested on
    // model_.
    if (model_ == Model::Bpagar01)
        style_ = {PaymentHistory::SupplierWithBillNote, true, {}, true};
    else
        style_ = {PaymentHistory::SupplierOrBill, false, QStringLiteral("Pgto de "), false};
    contasp_->setUpdateTable(QStringLiteral("CONTASP"), {QStringLiteral("CODIGO")});
    contasp_->setReadOnly(true);
    cheques_->setReadOnly(true);
    setObjectName(model_ == Model::Bpagar01 ? QStringLiteral("F_Bpagar01") : QStringLiteral("F_Bpagar"));
    setWindowTitle(QStringLiteral("Baixa de Contas a Pagar"));
    setEnterKeys(ui::EnterKeys::EnterOnly);
    build();
}

// The timer is stopped first because its tick refreshes contasp_. Grids, account box and timer are
// child objects, which the QWidget base deletes after the members of this class are gone, so the
// queries they point to end before they do.
SettlementWindow::~SettlementWindow() {
    timer_->stop();
    contasp_->close();
    conta_->close();
    cheques_->close();
}

// Creates the controls, lays them out and connects them. Grids, navigator and account box get raw
// pointers to queries the window owns, so those must exist already. Confirma, Finalizar, Estorno
// and the button for marked bills start disabled, and the handlers enable them once there is a
// bill or a mode for them.
void SettlementWindow::build() {
    byPeriod_ = radioButton(this, "RadioButton4", QStringLiteral("Período de Vencimento"), true);
    byDocument_ = radioButton(this, "RadioButton5", QStringLiteral("Número de Documento"));
    byHistory_ = radioButton(this, "RadioButton6", QStringLiteral("Histórico do Documento"));
    bySupplier_ = radioButton(this, "RadioButton7", QStringLiteral("Fornecedor"));
    auto* kinds = new QGroupBox(QStringLiteral("Selecionar Por:"), this);
    auto* kindsRow = new QHBoxLayout(kinds);
    for (QRadioButton* r : {byPeriod_, byDocument_, byHistory_, bySupplier_})
        kindsRow->addWidget(r);

    from_ = dateBox(this, "MaskEdit1");
    to_ = dateBox(this, "MaskEdit2");
    payDate_ = dateBox(this, "MaskEdit3");
    reverse_ = ui::commandButton(this, "BitBtn7", QStringLiteral("Estorno"));
    reverse_->setEnabled(false);
    amount_ = amountBox(this, "RealEdit1");
    account_ = new ui::DbLookupComboBox(this);
    account_->setObjectName(QStringLiteral("DBLookupComboBox1"));
    account_->setListSource(conta_.get(), QStringLiteral("CONTA"), QStringLiteral("CONTA"));
    chequeNumber_ = new QLineEdit(this);
    chequeNumber_->setObjectName(QStringLiteral("Edit4"));
    chequeNumber_->setMaxLength(10);
    open_ = radioButton(this, "RadioButton1", QStringLiteral("Em Aberto"), true);
    settled_ = radioButton(this, "RadioButton2", QStringLiteral("Baixados"));
    all_ = radioButton(this, "RadioButton3", QStringLiteral("Todos"));
    auto* states = new QWidget(this);
    auto* statesRow = new QHBoxLayout(states);
    statesRow->setContentsMargins(0, 0, 0, 0);
    for (QRadioButton* r : {open_, settled_, all_})
        statesRow->addWidget(r);

    several_ = new QCheckBox(QStringLiteral("Baixar Varios Titulos"), this);
    several_->setObjectName(QStringLiteral("CheckBox3"));
    useCheques_ = new QCheckBox(QStringLiteral("Usar cheques de terceiros para pagamento"), this);
    useCheques_->setObjectName(QStringLiteral("CheckBox2"));
    totalMarked_ = amountBox(this, "RealEdit3", true);
    payMarked_ = ui::commandButton(this, "BitBtn5", QStringLiteral("Baixar Vários Títulos (marcados)"));
    payMarked_->setEnabled(false);
    documentSearch_ = new QLineEdit(this);
    documentSearch_->setObjectName(QStringLiteral("Edit1"));
    documentSearch_->setEnabled(false);
    textSearchLabel_ = new QLabel(QStringLiteral("Histórico:"), this);
    textSearch_ = new QLineEdit(this);
    textSearch_->setObjectName(QStringLiteral("Edit2"));
    textSearch_->setEnabled(false);
    confirm_ = ui::commandButton(this, "BitBtn1", QStringLiteral("Confirma"));
    confirm_->setEnabled(false);
    finish_ = ui::commandButton(this, "BitBtn10", QStringLiteral("Finalizar"));
    finish_->setEnabled(false);
    finish_->setVisible(model_ == Model::Bpagar01);
    print_ = ui::commandButton(this, "BitBtn3", QStringLiteral("Imprimir"));
    leave_ = ui::commandButton(this, "BitBtn2", QStringLiteral("Sair"));

    ownCheque_ = new QCheckBox(QStringLiteral("Cheque Pré:"), this);
    ownCheque_->setObjectName(QStringLiteral("CheckBox1"));
    ownCheque_->setEnabled(false);
    ownNumber_ = new QLineEdit(this);
    ownNumber_->setObjectName(QStringLiteral("Edit3"));
    ownNumber_->setMaxLength(10);
    ownDue_ = dateBox(this, "MaskEdit4");
    ownValue_ = amountBox(this, "RealEdit2");
    ownOk_ = ui::commandButton(this, "BitBtn4", QStringLiteral("OK"));
    // The casts give the braced list one element type; from four different pointer classes the
    // compiler could not deduce it.
    for (QWidget* w : {static_cast<QWidget*>(ownNumber_), static_cast<QWidget*>(ownDue_),
                       static_cast<QWidget*>(ownValue_), static_cast<QWidget*>(ownOk_)})
        w->setEnabled(false);

    historyEdit_ = new QLineEdit(this);
    historyEdit_->setObjectName(QStringLiteral("Edit5"));
    historyEdit_->setMaxLength(50);
    changeHistory_ = ui::commandButton(this, "Button1", QStringLiteral("Alterar"));
    historyEdit_->setVisible(model_ == Model::Bpagar01);
    changeHistory_->setVisible(model_ == Model::Bpagar01);

    bills_ = new ui::DbGrid(this);
    bills_->setObjectName(QStringLiteral("EvDBGrid3D1"));
    bills_->setQuery(contasp_.get());
    bills_->setColumns(billColumns(model_ == Model::Bpagar01));
    // A tick is looked up by CODIGO, not by row number, so it stays with its bill when the grid is
    // listed again in another order. Handlers that change the marks call repaintRows, since the
    // query itself has not changed.
    bills_->queryModel()->setCheckTest([this](int row, int) {
        return markedBills_.contains(bills_->queryModel()->value(row, QStringLiteral("CODIGO")).toInt());
    });
    bills_->setCellStyler([this](int, int column, ui::CellStyle& style) {
        if (bills_->queryModel()->columns().value(column).field == QLatin1String("CREDI"))
            style.background = QColor(255, 225, 210);
    });
    navigator_ = new ui::DbNavigator(this);
    navigator_->setObjectName(QStringLiteral("DBNavigator1"));
    navigator_->setVisibleButtons(ui::DbNavigator::First | ui::DbNavigator::Prior | ui::DbNavigator::Next
                                  | ui::DbNavigator::Last);
    navigator_->setQuery(contasp_.get());

    chequePanel_ = new QGroupBox(this);
    chequesFrom_ = dateBox(chequePanel_, "MaskEdit5");
    chequesTo_ = dateBox(chequePanel_, "MaskEdit6");
    chequeSum_ = amountBox(chequePanel_, "RealEdit4", true);
    chequeDifference_ = amountBox(chequePanel_, "RealEdit5", true);
    closeCheques_ = ui::commandButton(chequePanel_, "BitBtn6", QStringLiteral("&Fechar"));
    chequeGrid_ = new ui::DbGrid(chequePanel_);
    chequeGrid_->setObjectName(QStringLiteral("EvDBGrid3D2"));
    chequeGrid_->setQuery(cheques_.get());
    {
        ui::GridColumn mark = ui::gridColumn(QStringLiteral("BX"), QStringLiteral("BX"));
        mark.checkMark = true;
        ui::GridColumn valor = ui::gridColumn(QStringLiteral("VALOR"));
        valor.displayFormat = QStringLiteral("########,0.00");
        chequeGrid_->setColumns({mark, ui::gridColumn(QStringLiteral("EMITENTE")), ui::gridColumn(QStringLiteral("DOCUMENTO")),
                                 ui::gridColumn(QStringLiteral("DTVEN"), QStringLiteral("VENCIMENTO")), valor, ui::gridColumn(QStringLiteral("BANCO")),
                                 ui::gridColumn(QStringLiteral("AGENCIA"), QStringLiteral("AGÊNCIA")), ui::gridColumn(QStringLiteral("CONTA")),
                                 ui::gridColumn(QStringLiteral("DATA")), ui::gridColumn(QStringLiteral("DESTINO")),
                                 ui::gridColumn(QStringLiteral("PEDIDO"))});
    }
    chequeGrid_->queryModel()->setCheckTest([this](int row, int) {
        return chosenCheques_.contains(chequeGrid_->queryModel()->value(row, QStringLiteral("CODIGO")).toInt());
    });
    auto* chequeLayout = new QGridLayout(chequePanel_);
    chequeLayout->addWidget(new QLabel(QStringLiteral("Perido"), chequePanel_), 0, 0);
    chequeLayout->addWidget(chequesFrom_, 0, 1);
    chequeLayout->addWidget(new QLabel(QStringLiteral("Até"), chequePanel_), 0, 2);
    chequeLayout->addWidget(chequesTo_, 0, 3);
    chequeLayout->addWidget(new QLabel(QStringLiteral("Soma dos Cheques"), chequePanel_), 0, 4);
    chequeLayout->addWidget(chequeSum_, 0, 5);
    chequeLayout->addWidget(new QLabel(QStringLiteral("Dif.:"), chequePanel_), 0, 6);
    chequeLayout->addWidget(chequeDifference_, 0, 7);
    chequeLayout->addWidget(closeCheques_, 0, 8);
    chequeLayout->addWidget(chequeGrid_, 1, 0, 1, 9);
    chequePanel_->hide();

    reversalPanel_ = new QGroupBox(this);
    reversal_ = amountBox(reversalPanel_, "RealEdit6");
    confirmReversal_ = ui::commandButton(reversalPanel_, "BitBtn8", QStringLiteral("Confirma"));
    leaveReversal_ = ui::commandButton(reversalPanel_, "BitBtn9", QStringLiteral("Sair"));
    auto* reversalRow = new QHBoxLayout(reversalPanel_);
    reversalRow->addWidget(new QLabel(QStringLiteral("Vlr. Estorno:"), reversalPanel_));
    reversalRow->addWidget(reversal_);
    reversalRow->addWidget(confirmReversal_);
    reversalRow->addWidget(leaveReversal_);
    reversalPanel_->hide();

    timer_ = new QTimer(this);
    timer_->setObjectName(QStringLiteral("Timer1"));
    // Set up but not started: firstShow starts it for Bpagar01 alone, at one tick a second. In the
    // other model the stop() calls meet an idle timer and do nothing.
    timer_->setInterval(1000);

    auto* top = new QGridLayout;
    top->addWidget(new QLabel(QStringLiteral("Período:"), this), 0, 0);
    top->addWidget(from_, 0, 1);
    top->addWidget(new QLabel(QStringLiteral("Até"), this), 0, 2);
    top->addWidget(to_, 0, 3);
    top->addWidget(new QLabel(QStringLiteral("Dt. Pgto:"), this), 0, 4);
    top->addWidget(payDate_, 0, 5);
    top->addWidget(reverse_, 0, 6);
    top->addWidget(new QLabel(QStringLiteral("Vlr. Pgto:"), this), 0, 7);
    top->addWidget(amount_, 0, 8);
    top->addWidget(new QLabel(QStringLiteral("Conta Nº"), this), 1, 0);
    top->addWidget(account_, 1, 1, 1, 3);
    top->addWidget(new QLabel(QStringLiteral("N. Ch."), this), 1, 4);
    top->addWidget(chequeNumber_, 1, 5);
    top->addWidget(states, 1, 6, 1, 3);
    top->addWidget(several_, 2, 0, 1, 3);
    top->addWidget(useCheques_, 2, 3, 1, 3);
    top->addWidget(new QLabel(QStringLiteral("Total a Baixar"), this), 2, 6);
    top->addWidget(totalMarked_, 2, 7);
    top->addWidget(payMarked_, 2, 8);
    top->addWidget(new QLabel(QStringLiteral("Nº Doc.:"), this), 3, 0);
    top->addWidget(documentSearch_, 3, 1, 1, 2);
    top->addWidget(textSearchLabel_, 3, 3);
    top->addWidget(textSearch_, 3, 4, 1, 5);
    auto* ownRow = new QHBoxLayout;
    ownRow->addWidget(ownCheque_);
    ownRow->addWidget(new QLabel(QStringLiteral("Nº do Cheque:"), this));
    ownRow->addWidget(ownNumber_);
    ownRow->addWidget(new QLabel(QStringLiteral("Vencimento:"), this));
    ownRow->addWidget(ownDue_);
    ownRow->addWidget(new QLabel(QStringLiteral("Valor:"), this));
    ownRow->addWidget(ownValue_);
    ownRow->addWidget(ownOk_);
    ownRow->addStretch(1);
    ownRow->addWidget(historyEdit_);
    ownRow->addWidget(changeHistory_);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(navigator_);
    buttons->addStretch(1);
    for (QPushButton* b : {confirm_, finish_, print_, leave_})
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(kinds);
    layout->addLayout(top);
    layout->addWidget(reversalPanel_);
    layout->addLayout(buttons);
    layout->addLayout(ownRow);
    layout->addWidget(bills_, 1);
    layout->addWidget(chequePanel_, 1);
    resize(980, 640);

    // The pop-up menu: the last cash rows, the balances, and the statements behind their right.
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        QMenu menu(this);
        auto open = [this](const QString& className) {
            // QPointer turns null if the dialog is destroyed while its modal loop runs, for
            // instance together with its parent; the test below then keeps it from being deleted
            // twice.
            QPointer<QDialog> window = shell::createWindow(className, this);
            ui::execModal(*window);
            if (window)
                delete window;
        };
        menu.addAction(QStringLiteral("Ultimos Lançamentos"), this, ui::guarded([=] { open(QStringLiteral("TF_Altlanc")); }));
        menu.addAction(QStringLiteral("Disponibilidades"), this,
                       ui::guarded([=] { open(QStringLiteral("TF_Disponibilidade")); }));
        menu.addAction(QStringLiteral("Extratos de Contas/Caixa"), this, ui::guarded([=] {
                           if (!shell::userHasPosition(kStatementPosition))
                               return shell::refuse(shell::refusal::misspelt);
                           open(QStringLiteral("TF_Extcon"));
                       }));
        menu.exec(mapToGlobal(at));
    });

    // The number is the index listPeriod uses: 0 open, 1 settled, 2 all. clicked comes from the
    // user's click and not from setChecked, so code that ticks open_ itself has to call listPeriod
    // too.
    connectGuarded(open_, &QRadioButton::clicked, [this] { listPeriod(0); });
    connectGuarded(settled_, &QRadioButton::clicked, [this] { listPeriod(1); });
    connectGuarded(all_, &QRadioButton::clicked, [this] { listPeriod(2); });
    connectGuarded(to_, &QLineEdit::editingFinished, [this] {
        if (!open_->isChecked()) {
            open_->setChecked(true);
            listPeriod(0);
        }
        listPeriod(0);
        // Must follow the listing: listPeriod puts the whole DEBIT in the box, and this replaces
        // it with what is still owed. A bill of 100.00 with 30.00 paid gives 100.00 and then
        // 70.00.
        amount_->SetValue(openAmount());
    });
    connectGuarded(byPeriod_, &QRadioButton::clicked, [this] { from_->setFocus(); });
    connectGuarded(byDocument_, &QRadioButton::clicked, [this] {
        textSearch_->setEnabled(false);
        documentSearch_->setEnabled(true);
        documentSearch_->setFocus();
        // With this shared flag at 1, resetAfterPayment and payMarked keep the account and the
        // payment date, and firstShow goes to entryBill_ when there is one.
        shell::callerFlags().ModoPesquisaBaixa = QStringLiteral("1");
    });
    auto textKind = [this](const QString& label) {
        textSearchLabel_->setText(label);
        documentSearch_->setEnabled(false);
        textSearch_->setEnabled(true);
        textSearch_->setFocus();
        shell::callerFlags().ModoPesquisaBaixa = QStringLiteral("1");
    };
    connectGuarded(byHistory_, &QRadioButton::clicked, [=] { textKind(QStringLiteral("Historico")); });
    connectGuarded(bySupplier_, &QRadioButton::clicked, [this, textKind] {
        textKind(QStringLiteral("Fornecedor"));
        for (ui::MaskEdit* box : {from_, to_, payDate_})
            box->setText(text::dateToStr(QDate::currentDate()));
    });
    connectGuarded(documentSearch_, &QLineEdit::textEdited, [this] { search(); });
    connectGuarded(textSearch_, &QLineEdit::textEdited, [this] { search(); });
    note_ = ui::SearchNote::below(textSearch_);
    connectGuarded(bills_, &ui::DbGrid::cellClicked, [this] { takeUpBill(true); });
    // A key let go in the bills takes up the bill as a click does; the navigator and the searches
    // take it up their own way.
    connectGuarded(bills_, &ui::DbGrid::keyLetGo, [this] { takeUpBill(true); });
    connectGuarded(bills_, &ui::DbGrid::rowDoubleClicked, [this] { EvDBGrid3D1DblClick(); });
    connectGuarded(navigator_, &ui::DbNavigator::clicked, [this] { takeUpBill(false); });
    connectGuarded(bills_->horizontalHeader(), &QHeaderView::sectionClicked, [this](int c) { EvDBGrid3D1TitleClick(c); });
    // After a search, choosing an account is what makes payment possible, because search() does
    // not touch these two controls. The conditions are those of applyRuleE.
    connectGuarded(account_, &ui::DbLookupComboBox::keyChosen, [this] {
        if (!contasp_->isEmpty()) {
            confirm_->setEnabled(!several_->isChecked());
            ownCheque_->setEnabled(!several_->isChecked());
        }
    });
    connectGuarded(confirm_, &QPushButton::clicked, [this] { payOne(); });
    connectGuarded(several_, &QCheckBox::clicked, [this] { toggleSeveral(); });
    connectGuarded(payMarked_, &QPushButton::clicked, [this] { payMarked(); });
    connectGuarded(useCheques_, &QCheckBox::clicked, [this] {
        if (useCheques_->isChecked())
            listCheques(false);
        else
            chequePanel_->hide();
    });
    connectGuarded(chequesTo_, &QLineEdit::editingFinished, [this] { listCheques(true); });
    connectGuarded(chequeGrid_, &ui::DbGrid::rowDoubleClicked, [this] { EvDBGrid3D2DblClick(); });
    connectGuarded(closeCheques_, &QPushButton::clicked, [this] { closeChequePanel(); });
    connectGuarded(ownCheque_, &QCheckBox::clicked, [this] { ownChequeTicked(); });
    connectGuarded(ownOk_, &QPushButton::clicked, [this] { ownChequeOk(); });
    connectGuarded(reverse_, &QPushButton::clicked, [this] {
        reversal_->SetValue(0);
        reversalPanel_->show();
        reversal_->setFocus();
    });
    connectGuarded(leaveReversal_, &QPushButton::clicked, [this] {
        timer_->stop();
        reversalPanel_->hide();
        reverse_->setEnabled(false);
    });
    connectGuarded(confirmReversal_, &QPushButton::clicked, [this] { confirmReversal(); });
    connectGuarded(finish_, &QPushButton::clicked, [this] { finish(); });
    connectGuarded(changeHistory_, &QPushButton::clicked, [this] { changeHistoryText(); });
    // Afterwards the current bill is the first of the list, not the one picked before. Confirma is
    // disabled beforehand and comes back with a new period listing or the choice of an account.
    connectGuarded(print_, &QPushButton::clicked, [this] {
        confirm_->setEnabled(false);
        printList();
        contasp_->first();
    });
    connectGuarded(leave_, &QPushButton::clicked, [this] { close(); });
    connectGuarded(timer_, &QTimer::timeout, [this] { Timer1Timer(); });
}

// Opens the queries and fills the boxes. The order matters: the dates are set before listPeriod
// reads them, the bills are listed before openAmount looks at the current one, and the timer
// starts last, when there is a list to refresh.
void SettlementWindow::firstShow() {
    conta_->open();
    conta_->fetchAll();
    conta_->first();
    account_->setKeyValue({});
    // Opens the cheque query and empties the choice. It also shows the panel, so the hide() after
    // it is needed; payOne and finish use the same pair.
    listCheques(false);
    chequePanel_->hide();
    payDate_->setEnabled(!(shell::userHasPosition(kPayDateFixedPosition) && !shell::userIsAdministrator()));
    const QString today = text::dateToStr(QDate::currentDate());
    for (ui::MaskEdit* box : {from_, to_, payDate_, chequesFrom_, chequesTo_})
        box->setText(today);
    open_->setChecked(true);
    listPeriod(0);
    amount_->SetValue(openAmount());
    chequeNumber_->clear();
    from_->setFocus();
    // entryBill_ holds a history text, looked for anywhere in HIST1, and a document number,
    // compared exactly. This second listing replaces that of today's bills and has no period, so
    // the bill is found whatever its due date.
    if (shell::callerFlags().ModoPesquisaBaixa == QLatin1String("1") && entryBill_) {
        listBills(QStringLiteral("where upper(HIST1) like :N and NUMD = :NUMD"),
                  {{QStringLiteral("N"), likeText(entryBill_->first)}, {QStringLiteral("NUMD"), entryBill_->second}});
        amount_->SetValue(contasp_->isEmpty() ? 0 : contasp_->value(QStringLiteral("DEBIT")).toDouble());
        account_->setFocus();
    }
    if (model_ == Model::Bpagar01)
        timer_->start();
}

void SettlementWindow::closeEvent(QCloseEvent* event) {
    timer_->stop();
    // Nothing is marked in the shared tables: closing leaves every bill and cheque as it was.
    markedBills_.clear();
    chosenCheques_.clear();
    ui::Form::closeEvent(event);
}

// Three outcomes: nothing for a blank box, an invalid QDate for text that is not a date, otherwise
// the date. The callers here use value_or(QDate()), which folds the first two together, so a blank
// box that needs its own message is tested with isBlank beforehand.
std::optional<QDate> SettlementWindow::dateOf(const ui::MaskEdit* box) const {
    if (box->isBlank())
        return std::nullopt;
    bool ok = false;
    const QDate d = text::parseDate(box->text(), &ok);
    return ok && d.isValid() ? std::optional<QDate>(d) : std::optional<QDate>(QDate());
}

// What is still to pay of the current bill.
double SettlementWindow::openAmount() const {
    // Zero when nothing is listed. The rounding below removes what binary fractions leave: 0.30
    // less 0.10 comes out as 0.19999999999999998 before it.
    if (!contasp_->isActive() || contasp_->isEmpty())
        return 0;
    return text::roundMoney(contasp_->value(QStringLiteral("DEBIT")).toDouble() - contasp_->value(QStringLiteral("CREDI")).toDouble());
}

// The box's amount for a payment or reversal of the current bill: a supplier's credit (a bill of a
// negative amount) is paid and reversed by a negative amount, as its money moves the other way;
// any other bill by a positive one.
std::optional<double> SettlementWindow::amountForBill(TRealEdit* box, const QString& zeroText) const {
    // DEBIT is rounded before its sign is tested, so a remainder such as -0.001 counts as zero and
    // not as a credit.
    const bool credit = contasp_->isActive() && !contasp_->isEmpty()
        && text::roundMoney(contasp_->value(QStringLiteral("DEBIT")).toDouble()) < 0;
    // The last argument decides about negative amounts: an ordinary bill hands over the refusal
    // for them, a credit does not. When no amount comes back, payOne and confirmReversal stop
    // before writing.
    return shell::amountToWrite(box, zeroText, credit ? QString() : shell::kNegativeAmount);
}

int SettlementWindow::currentBill() const {
    return contasp_->isActive() && !contasp_->isEmpty() ? contasp_->value(QStringLiteral("CODIGO")).toInt() : 0;
}

// Listings of bills pass through here. where and orderBy become part of the statement, so they
// must be fixed fragments or a field of the grid; typed text has to travel in params. Old
// parameters are cleared because the next statement may not have them: a document search has N but
// neither D1 nor D2. Reopening changes the current bill, and with it what openAmount and
// currentBill return.
void SettlementWindow::listBills(const QString& where, const QVariantMap& params, const QString& orderBy) {
    contasp_->close();
    contasp_->sql() = {QStringLiteral("select * from CONTASP"), where, QStringLiteral("order by ") + orderBy};
    contasp_->clearParams();
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        contasp_->setParam(it.key(), it.value());
    contasp_->open();
}

// The bills of the due-date period in a state; an invalid period lists nothing.
void SettlementWindow::listPeriod(int state) {
    // A blank start date ends the call silently; an unreadable date or a blank end date is told.
    // Either way listBills is not reached, so the rows and the current bill stay.
    if (from_->isBlank())
        return;
    const QDate d1 = dateOf(from_).value_or(QDate());
    const QDate d2 = dateOf(to_).value_or(QDate());
    if (!d1.isValid() || !d2.isValid()) {
        ui::Messages::showMessage(refusal::invalidDate);
        return;
    }
    // Indexed by state, which must be 0 to 3: open, settled, all, and open again for the listings
    // after a payment and in finish(). IS DISTINCT FROM counts a null PC as open; PC <> '1' would
    // be neither true nor false for it and would drop the bill.
    static const char* const stateCondition[] = {" and PC is distinct from '1'", " and PC = '1'", "",
                                                 " and PC is distinct from '1'"};
    listBills(QStringLiteral("where PRED >= :D1 and PRED <= :D2") + QString::fromLatin1(stateCondition[state]),
              {{QStringLiteral("D1"), d1}, {QStringLiteral("D2"), d2}});
    afterListing(true);
}

void SettlementWindow::afterListing(bool firstDebit) {
    if (firstDebit)
        amount_->SetValue(contasp_->isEmpty() ? 0 : contasp_->value(QStringLiteral("DEBIT")).toDouble());
    applyRuleE();
}

// Confirma and the own cheque need a listed bill and belong to the payment of a single one, so
// both stay off while several_ is ticked.
void SettlementWindow::applyRuleE() {
    const bool empty = contasp_->isEmpty();
    confirm_->setEnabled(!empty && !several_->isChecked());
    ownCheque_->setEnabled(!empty && !several_->isChecked());
}

// Runs at each typed change. A document number is looked for over all bills, whatever their period
// and state. History and supplier respect the state buttons, and in Bpagar01 the period as well.
// With the due-date kind chosen the list is left alone.
void SettlementWindow::search() {
    QString where;
    QVariantMap params;
    if (byDocument_->isChecked()) {
        where = QStringLiteral("where upper(NUMD) like :N");
        params.insert(QStringLiteral("N"), likeText(documentSearch_->text()));
    } else if (byHistory_->isChecked() || bySupplier_->isChecked()) {
        const QString column = byHistory_->isChecked() ? QStringLiteral("HIST1") : QStringLiteral("TITUL");
        const QString state = open_->isChecked()      ? QStringLiteral("PC is distinct from '1' and ")
                              : settled_->isChecked() ? QStringLiteral("PC = '1' and ")
                                                      : QString();
        // The older twin searches all periods.
        const bool period = model_ == Model::Bpagar01;
        const QDate d1 = dateOf(from_).value_or(QDate());
        const QDate d2 = dateOf(to_).value_or(QDate());
        if (period && (!d1.isValid() || !d2.isValid()))
            return ui::Messages::showMessage(refusal::invalidDate);
        where = QStringLiteral("where ") + state + (period ? QStringLiteral("PRED >= :D1 and PRED <= :D2 and ") : QString())
            + QStringLiteral("upper(%1) like :N").arg(column);
        // N is always bound here, D1 and D2 only when the condition names them. An open supplier
        // search with a period reads: where PC is distinct from '1' and PRED >= :D1 and PRED <=
        // :D2 and upper(TITUL) like :N.
        params.insert(QStringLiteral("N"), likeText(textSearch_->text()));
        if (period) {
            params.insert(QStringLiteral("D1"), d1);
            params.insert(QStringLiteral("D2"), d2);
        }
    } else {
        return;
    }
    listBills(where, params);
    note_->follow(*contasp_);
}

// Sorts in Bpagar01 only. The condition is rebuilt from the boxes and buttons as they stand now,
// and the bills are listed again in the order of the clicked field.
void SettlementWindow::EvDBGrid3D1TitleClick(int column) {
    if (model_ != Model::Bpagar01)
        return;
    const QString field = bills_->queryModel()->columns().value(column).field;
    if (field.isEmpty() || field == QLatin1String("BX"))
        return;
    const QDate d1 = dateOf(from_).value_or(QDate());
    const QDate d2 = dateOf(to_).value_or(QDate());
    if (!d1.isValid() || !d2.isValid())
        return ui::Messages::showMessage(refusal::invalidDate);
    QString where = QStringLiteral("where PRED >= :D1 and PRED <= :D2");
    QVariantMap params{{QStringLiteral("D1"), d1}, {QStringLiteral("D2"), d2}};
    if (!byPeriod_->isChecked()) {
        const QString column = bySupplier_->isChecked()  ? QStringLiteral("TITUL")
                               : byHistory_->isChecked() ? QStringLiteral("HIST1")
                                                         : QStringLiteral("NUMD");
        where += QStringLiteral(" and upper(%1) like :N").arg(column);
        params.insert(QStringLiteral("N"), likeText(byDocument_->isChecked() ? documentSearch_->text() : textSearch_->text()));
    }
    if (open_->isChecked())
        where += QStringLiteral(" and PC is distinct from '1'");
    else if (settled_->isChecked())
        where += QStringLiteral(" and PC = '1'");
    listBills(where, params, field);   // a column of the grid, never typed text
    amount_->SetValue(openAmount());
}

// Puts the bill's figures into the boxes. From the grid the amount is what is still owed, the date
// is today and the history text is ready for changeHistoryText; from the navigator it is just the
// whole DEBIT. With DEBIT 100.00 and CREDI 30.00 a click offers 70.00, the navigator 100.00.
void SettlementWindow::takeUpBill(bool fromGrid) {
    if (contasp_->isEmpty())
        return;
    const double debit = contasp_->value(QStringLiteral("DEBIT")).toDouble();
    const double credi = contasp_->value(QStringLiteral("CREDI")).toDouble();
    // Tested against zero, not for being positive, because a credit brought in has a negative
    // CREDI and can be reversed too.
    reverse_->setEnabled(credi != 0);
    if (!fromGrid) {
        amount_->SetValue(debit);
        return;
    }
    amount_->SetValue(text::roundMoney(debit - credi));
    payDate_->setText(text::dateToStr(QDate::currentDate()));
    historyEdit_->setText(contasp_->value(QStringLiteral("HIST1")).toString());
}

// The common way to the database for payments and reversals. After false the callers return or
// skip their clean-up, so marks, chosen cheques and amounts are still there.
bool SettlementWindow::runOperation(const shell::PostingName& name, const QString& lookUp,
                                    const std::function<CashPostingResult(db::Transaction&)>& operation) {
    return postFromWindow(DM()->IBDatabase1(), name, lookUp, operation);
}

// Names the bill for a message about where to look, so it must be called while contasp_ still
// stands on it. The three-argument arg() fills all places in one pass: a supplier name that itself
// holds %2 is left as it is.
QString SettlementWindow::shownBill() const {
    return QStringLiteral("a conta de %1 (documento %2, vencimento %3) em Baixa de Contas a Pagar")
        .arg(contasp_->value(QStringLiteral("NOMFOR")).toString().trimmed(),
             contasp_->value(QStringLiteral("NUMD")).toString().trimmed(),
             text::dateToStr(contasp_->value(QStringLiteral("PRED")).toDate()));
}

// Pays the current bill or, in the older twin, reverses one already paid in full. Account, date,
// period and amount are checked in that order, and the first one missing ends the method before
// any question is asked. After a failed operation nothing is reset, so the entries remain.
void SettlementWindow::payOne() {
    if (contasp_->isEmpty())
        return;
    // PC '1' is the value listPeriod filters settled bills by. Bpagar01 stops at such a bill,
    // whose reversal goes through confirmReversal; the other model goes on and asks the same
    // account, date and amount for the reversal below.
    const bool paidInFull = contasp_->value(QStringLiteral("PC")).toString() == QLatin1String("1");
    if (paidInFull && model_ == Model::Bpagar01)
        return ui::Messages::showMessage(settlement::billPaid);
    if (account_->keyValue().isNull())
        return refuseAt(kNoAccount, account_);
    if (payDate_->isBlank())
        return refuseAt(kNoDate, payDate_);
    if (from_->isBlank() || to_->isBlank())
        return refuseAt(kNoPeriod, from_->isBlank() ? from_ : to_);
    // A payment (or the older twin's reversal) of no money, or of less than none, writes nothing.
    const std::optional<double> amount = amountForBill(amount_, refusal::nothingToPay);
    if (!amount)
        return;
    const double v = *amount;
    const QDate date = dateOf(payDate_).value_or(QDate());
    if (model_ == Model::Bpagar01) {
        // firstShow is the one place that starts the timer, so the ticks end here whatever the
        // answer to the question. Finalizar is enabled to list everything again.
        finish_->setEnabled(true);
        timer_->stop();
    }
    if (!ui::Messages::confirm(QStringLiteral("Confirma a Baixa?"))) {
        resetAfterPayment();
        return;
    }
    const int code = currentBill();
    bool done = false;
    if (paidInFull) {
        // The older twin reverses a bill paid in full, into the account it was paid from.
        if (ui::Messages::confirmUndoing(QStringLiteral("Conta Baixada, Confirma o Estorno?")))
            done = runOperation({QStringLiteral("estorno")}, shownBill(), [&](db::Transaction& tr) {
                return reverseBillPayment(tr, {code, date, v, chequeNumber_->text()}, style_);
            });
    } else {
        // The values go by position. DEBIT and CREDI are those last read by the window, v is the
        // amount of this payment, and the empty braces are the received cheques, filled below only
        // while useCheques_ is ticked.
        OneBillPayment payment{code,
                               contasp_->value(QStringLiteral("DEBIT")).toDouble(),
                               contasp_->value(QStringLiteral("CREDI")).toDouble(),
                               account_->keyValue().toString(),
                               date,
                               v,
                               chequeNumber_->text(),
                               {},
                               pendingOwnCheque_};
        if (useCheques_->isChecked())
            payment.receivedCheques = chosenCheques_.values();
        done = runOperation({QStringLiteral("pagamento")}, shownBill(),
                            [&](db::Transaction& tr) { return payBill(tr, payment, style_); });
    }
    if (done) {
        // A bill found by its document keeps its account and date for the next payment (below),
        // but not the amount just paid: pressed again at once, "Confirma" finds nothing to pay.
        amount_->SetValue(0);
        chequeNumber_->clear();
        chosenCheques_.clear();
        pendingOwnCheque_.reset();
        // setChecked does not emit clicked, so ownChequeTicked is called by hand to empty and
        // disable the own cheque's boxes.
        ownCheque_->setChecked(false);
        ownChequeTicked();
        // The payment was committed in another transaction; the refresh brings the bill's new
        // figures into the list.
        contasp_->refresh();
        listCheques(false);
        chequePanel_->hide();
        resetAfterPayment();
    }
}

// What the window does after a payment, or after "No" to the question.
void SettlementWindow::resetAfterPayment() {
    if (shell::callerFlags().ModoPesquisaBaixa != QLatin1String("1")) {
        // In the older twin the open bills are listed again, so that one now paid in full drops
        // out. Bpagar01 leaves this to finish().
        if (model_ == Model::Bpagar && open_->isChecked()) {
            listPeriod(3);
            amount_->SetValue(contasp_->isEmpty() ? 0 : contasp_->value(QStringLiteral("DEBIT")).toDouble());
        }
        account_->setKeyValue({});
        amount_->SetValue(0);
        payDate_->clear();
        confirm_->setEnabled(false);
        ownCheque_->setEnabled(false);
    }
    useCheques_->setChecked(false);
    chequePanel_->hide();
}

// Switches between paying the current bill and paying marked ones. Turning it off forgets the
// marks, and repaintRows takes their ticks off the grid. Confirma then stays disabled until a new
// period listing or the choice of an account.
void SettlementWindow::toggleSeveral() {
    if (several_->isChecked()) {
        payMarked_->setEnabled(true);
        confirm_->setEnabled(false);
        // An own cheque goes with the payment of one bill only.
        pendingOwnCheque_.reset();
        ownCheque_->setChecked(false);
        ownChequeTicked();
        ownCheque_->setEnabled(false);
        return;
    }
    payMarked_->setEnabled(false);
    markedBills_.clear();
    totalMarked_->SetValue(0);   // the total shown is the total of the bills marked
    bills_->queryModel()->repaintRows();
    contasp_->first();
}

void SettlementWindow::EvDBGrid3D1DblClick() {
    if (contasp_->isEmpty())
        return;
    if (!several_->isChecked())
        return ui::Messages::showMessage(QStringLiteral("A opção Baixar Varios Titulos esta desmarcada"));
    // Marked, a bill is paid at its whole amount: one with anything paid already, a supplier's
    // credit brought in in part (a negative CREDI) as well, is paid alone.
    if (anythingPaid(contasp_->value(QStringLiteral("CREDI")).toDouble()))
        return ui::Messages::showMessage(QStringLiteral("Existe baixa nesta conta"));
    const int code = currentBill();
    const double debit = text::roundMoney(contasp_->value(QStringLiteral("DEBIT")).toDouble());
    // remove() returns how many entries it took out: 0 means the bill was not marked and is marked
    // now, 1 means this double-click unmarked it.
    if (markedBills_.remove(code) == 0)
        markedBills_.insert(code, debit);
    // Summed anew from the marks instead of being adjusted, so it cannot drift from them. Bills of
    // 100.00 and 50.00 with a credit of -30.00 give 120.00.
    double total = 0;
    for (double d : markedBills_)
        total += d;
    totalMarked_->SetValue(text::roundMoney(total));
    bills_->queryModel()->repaintRows();
}

void SettlementWindow::payMarked() {
    if (account_->keyValue().isNull())
        return refuseAt(kNoAccount, account_);
    if (payDate_->isBlank())
        return refuseAt(kNoDate, payDate_);
    if (from_->isBlank() || to_->isBlank())
        return refuseAt(kNoPeriod, from_->isBlank() ? from_ : to_);
    // A supplier's credit is netted against the bills marked with it; a total of nothing pays nothing.
    double total = 0;
    for (double d : markedBills_)
        total += d;
    // Zero covers both no marks at all and marks that cancel out, such as 80.00 with a credit of
    // -80.00. Rounding keeps a residue of the additions from passing as an amount.
    if (text::roundMoney(total) == 0)
        return ui::Messages::showMessage(refusal::nothingToPay);
    if (ui::Messages::confirm(QStringLiteral("Confirma a Baixa?"))) {
        if (model_ == Model::Bpagar01) {
            finish_->setEnabled(true);
            timer_->stop();
        }
        SeveralBillsSettlement payment{{}, account_->keyValue().toString(), dateOf(payDate_).value_or(QDate()),
                                       chequeNumber_->text()};
        for (auto it = markedBills_.cbegin(); it != markedBills_.cend(); ++it)
            payment.bills << MarkedBill{it.key(), it.value()};
        // The marked bills go into one operation with one transaction, not one for each bill. On
        // failure the method returns before the marks are cleared, so they are still ticked.
        if (!runOperation({QStringLiteral("pagamento")},
                          QStringLiteral("as contas marcadas (o valor pago de cada uma) em Baixa de Contas a Pagar"),
                          [&](db::Transaction& tr) { return payBills(tr, payment, style_); }))
            return;
        chequeNumber_->clear();
        markedBills_.clear();
    }
    if (shell::callerFlags().ModoPesquisaBaixa != QLatin1String("1")) {
        if (open_->isChecked())
            listPeriod(3);
        account_->setKeyValue({});
        amount_->SetValue(0);
        payDate_->clear();
        confirm_->setEnabled(false);
        ownCheque_->setEnabled(false);
    }
    totalMarked_->SetValue(0);
    bills_->queryModel()->repaintRows();
}

// Lists the cheques in hand by due date. With byPeriod the choice made so far is kept; without it
// the choice is emptied and the panel is shown, so callers that just want the query renewed hide
// it again.
void SettlementWindow::listCheques(bool byPeriod) {
    // Closed before the dates are checked: after an invalid period the cheque query stays closed,
    // which is why EvDBGrid3D2DblClick tests isActive first.
    cheques_->close();
    cheques_->clearParams();
    if (byPeriod) {
        const QDate d5 = dateOf(chequesFrom_).value_or(QDate());
        const QDate d6 = dateOf(chequesTo_).value_or(QDate());
        if (!d5.isValid() || !d6.isValid())
            return ui::Messages::showMessage(refusal::invalidDate);
        cheques_->sql() = {QStringLiteral("select * from CHEQUES where DTVEN >= :D5 and DTVEN <= :D6 and ") + kChequeInHand,
                           QStringLiteral("order by DTVEN")};
        cheques_->setParam(QStringLiteral("D5"), d5);
        cheques_->setParam(QStringLiteral("D6"), d6);
    } else {
        cheques_->sql() = {QStringLiteral("select * from CHEQUES where ") + kChequeInHand, QStringLiteral("order by DTVEN")};
        chosenCheques_.clear();
        if (model_ == Model::Bpagar01 || !chequePanel_->isVisible()) {
            chequeSum_->SetValue(0);
            chequeDifference_->SetValue(0);
        }
        chequePanel_->show();
    }
    cheques_->open();
    chequeGrid_->queryModel()->repaintRows();
}

void SettlementWindow::chequeSums() {
    double sum = 0;
    for (const ChosenCheque& c : chosenCheques_)
        sum += c.valor;
    chequeSum_->SetValue(text::roundMoney(sum));
    amount_->Reformat();
    // The payment less the cheques: 500.00 against cheques of 200.00 and 150.00 shows a sum of
    // 350.00 and a difference of 150.00. It turns negative when the cheques exceed the payment.
    chequeDifference_->SetValue(text::roundMoney(amount_->Value() - sum));
    chequeGrid_->queryModel()->repaintRows();
}

void SettlementWindow::EvDBGrid3D2DblClick() {
    if (!cheques_->isActive() || cheques_->isEmpty())
        return;
    const int code = cheques_->value(QStringLiteral("CODIGO")).toInt();
    // A second double-click takes the cheque out again, as with the bills. Document and rounded
    // value are copied when it is chosen, so the sum still counts it after another period is
    // listed without it.
    if (chosenCheques_.remove(code) == 0)
        chosenCheques_.insert(code, {code, cheques_->value(QStringLiteral("DOCUMENTO")).toString(),
                                     text::roundMoney(cheques_->value(QStringLiteral("VALOR")).toDouble())});
    chequeSums();
}

// Takes the cheques' sum as the amount to pay, so 350.00 of cheques replaces a typed 500.00. With
// none chosen the sum is 0 and the typed amount stays.
void SettlementWindow::closeChequePanel() {
    if (chequeSum_->Value() > 0)
        amount_->SetValue(chequeSum_->Value());
    chequePanel_->hide();
}

// Called by the click and also from payOne and toggleSeveral. Ticked or not, the boxes are
// emptied; unticking also drops a cheque already accepted by OK, so that no later payment issues
// it.
void SettlementWindow::ownChequeTicked() {
    const bool on = ownCheque_->isChecked();
    for (QWidget* w : {static_cast<QWidget*>(ownNumber_), static_cast<QWidget*>(ownDue_),
                       static_cast<QWidget*>(ownValue_), static_cast<QWidget*>(ownOk_)})
        w->setEnabled(on);
    ownNumber_->clear();
    ownDue_->clear();
    ownValue_->SetValue(0);
    if (!on)
        pendingOwnCheque_.reset();
}

// The cheque is written with the next payment of this bill, in its transaction, so that it exists
// only when the payment that debits it does.
void SettlementWindow::ownChequeOk() {
    timer_->stop();
    const QDate due = dateOf(ownDue_).value_or(QDate());
    if (!due.isValid())
        return ui::Messages::showMessage(refusal::invalidDate);
    const std::optional<double> value = shell::amountToWrite(ownValue_, kNoChequeValue);
    if (!value)
        return;
    // Accepting locks the boxes, so what they show stays what is pending; to change it the user
    // unticks Cheque Pré and ticks it again. A refused date or value returns above and leaves the
    // boxes open.
    pendingOwnCheque_ = OwnCheque{ownNumber_->text(), due, *value};
    for (QWidget* w : {static_cast<QWidget*>(ownNumber_), static_cast<QWidget*>(ownDue_),
                       static_cast<QWidget*>(ownValue_), static_cast<QWidget*>(ownOk_)})
        w->setEnabled(false);
}

// Reverses the typed amount on the current bill, in both models and for bills paid in part as
// well, since Estorno is enabled by any CREDI other than zero.
void SettlementWindow::confirmReversal() {
    // Told before the question: a reversal of no money, or of less than none, is none.
    const std::optional<double> amount = amountForBill(reversal_, settlement::reversalZero);
    if (!amount)
        return;
    if (!ui::Messages::confirm(QStringLiteral("Confirma o Estorno?"))) {
        reversalPanel_->hide();
        reverse_->setEnabled(false);
        return;
    }
    const double r = *amount;
    if (payDate_->isBlank())
        return refuseAt(kNoDate, payDate_);
    timer_->stop();
    if (model_ == Model::Bpagar01)
        finish_->setEnabled(true);
    const int code = currentBill();
    // Shows the account recorded on the bill. The reversal is not handed this account: it gets the
    // code, date, amount and cheque number.
    account_->setKeyValue(contasp_->value(QStringLiteral("CONTA")).toString().trimmed());
    const QDate date = dateOf(payDate_).value_or(QDate());
    // On failure the panel stays open with the amount typed. On success the refresh shows the
    // figures now stored, and Estorno is disabled until a bill is taken up again.
    if (!runOperation({QStringLiteral("estorno")}, shownBill(), [&](db::Transaction& tr) {
            return reverseBillPayment(tr, {code, date, r, chequeNumber_->text()}, style_);
        }))
        return;
    contasp_->refresh();
    chequeNumber_->clear();
    reversalPanel_->hide();
    reverse_->setEnabled(false);
}

// Brings the window up to date after payments: bills, cheques in hand and accounts are read again.
// The list becomes that of the open bills of the period, whichever state button is ticked.
void SettlementWindow::finish() {
    finish_->setEnabled(false);
    listPeriod(3);
    listCheques(false);
    chequePanel_->hide();
    conta_->reopen();
    conta_->fetchAll();
    conta_->first();
}

// Writes the typed text to HIST1 of the current bill as a single-row update, not as a posting.
// Text and code travel as parameters, so quotes in the text need no care. The grid is refreshed
// only if writeOneRow reports success.
void SettlementWindow::changeHistoryText() {
    if (historyEdit_->text().isEmpty())
        return ui::Messages::showMessage(QStringLiteral("Não possui nada à ser alterado"));
    if (contasp_->isEmpty() || !ui::Messages::confirm(QStringLiteral("Confirma a Alteração do Histórico?")))
        return;
    if (shell::writeOneRow(DM()->IBDatabase1(), QStringLiteral("update CONTASP set HIST1 = :H where CODIGO = :K"),
                           {{QStringLiteral("H"), historyEdit_->text()}, {QStringLiteral("K"), currentBill()}}))
        contasp_->refresh();
}

// The printout gets the window's own bill query, so it works on the bills listed now, whether they
// came from a period or a search. The state numbers are those of listPeriod.
void SettlementWindow::printList() {
    const int state = open_->isChecked() ? 0 : settled_->isChecked() ? 1 : 2;
    TF_Rbpagar print(*contasp_, state, from_->editText(), to_->editText());
    print.preview(this);
}

// Reads the bills again at each tick, so payments made from other windows show up, and lets the
// reversal button follow the current bill's CREDI. An empty list is not refreshed, so bills added
// later need a new listing to appear.
void SettlementWindow::Timer1Timer() {
    if (contasp_->isEmpty())
        return;
    contasp_->refresh();
    reverse_->setEnabled(contasp_->value(QStringLiteral("CREDI")).toDouble() != 0);
}

} // namespace accounts_payables

#include "moc_SettlementWindow.cpp"
