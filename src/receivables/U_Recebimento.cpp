/*
 * Receives, reverses and amends customers' instalments. A search builds an InstalmentList that
 * showList() runs in the read-only contasr_; the row it stands on is copied out as an Instalment,
 * and propose() fills the amount boxes from it. Operations pass that copy, with what the boxes
 * hold, to ReceiptPosting or InstalmentChanges, which work on the database apart from the window's
 * own reading transaction. Refusals and database errors arrive as exceptions that write() turns
 * into messages, and a change that succeeds ends in refreshList(). firstShow() starts the
 * transaction before the first list is opened.
 */
#include "receivables/U_Recebimento.h"

#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/text/Format.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/DbComboBox.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/Guarded.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Modal.h"
#include "platform/ui/SearchNote.h"
#include "receivables/ReceiptPosting.h"
#include "receivables/U_Cheques.h"
#include "receivables/U_Pesclirec.h"
#include "registers/FieldEdits.h"
#include "shell/AmountBox.h"
#include "shell/CallerFlags.h"
#include "shell/CommitOrUndo.h"
#include "shell/Session.h"
#include "shell/WindowRegistry.h"
#include "shell/TREdit.h"
#include "shell/U_DM.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace receivables;

namespace {

// Position of the receipt window.
constexpr int kReceiptWindowPosition = 112;

const QString kNothingFound = QStringLiteral("Nenhum registro encontrado!");
const QString kCustomerNotFound = QStringLiteral("Cliente não localizado...");
const QString kOrderNumberDigits = QStringLiteral("Informe o número do pedido só com algarismos.");
const QString kTotalsFormat = QStringLiteral("##########,0.00");
const QString kAmountFormat = QStringLiteral("#,0.00");

// Kept inside the function so that it exists at the first call, whichever source file makes it.
// The reference lets setDocumentPrint() replace the hook for all windows of this kind; until then
// it is empty.
TF_Recebimento::DocumentPrint& documentPrint() {
    static TF_Recebimento::DocumentPrint print;
    return print;
}

TRealEdit* amountBox(QWidget* parent, const char* name) {
    auto* box = new TRealEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->SetFormatSize(QStringLiteral("10.2"));
    box->SetValue(0);
    return box;
}

QLabel* label(QWidget* parent, const QString& text, QWidget* buddy = nullptr) {
    auto* l = new QLabel(text, parent);
    if (buddy)
        l->setBuddy(buddy);
    return l;
}

ui::GridColumn column(const char* field, const QString& title, int width, const QString& format = {}) {
    ui::GridColumn c = ui::gridColumn(QString::fromLatin1(field), title);
    c.width = width;
    c.displayFormat = format;
    return c;
}

// The description is what the user sees and the code travels as the item's data, which is what
// chosenPaymentForm() reads back. The box is emptied first, so a second filling does not double
// the entries.
void fillPaymentForms(QComboBox* box, db::Transaction& tr) {
    box->clear();
    db::Statement st(tr, QStringLiteral("select CODIGO, DESCRI from TABDESH order by CODIGO"));
    st.openCursor();
    while (st.fetch())
        box->addItem(st.value(1).toString(), st.value(0).toString());
    st.closeCursor();
    // A combo box selects its first item as soon as one is added; without this the first payment
    // form would look chosen for an instalment that has none.
    box->setCurrentIndex(-1);
}

// An empty code and one not in the list both end with nothing selected, since findData() answers
// -1 for what it does not find.
void choosePaymentForm(QComboBox* box, const QString& code) {
    box->setCurrentIndex(code.trimmed().isEmpty() ? -1 : box->findData(code.trimmed()));
}

} // namespace

void TF_Recebimento::setDocumentPrint(DocumentPrint print) { documentPrint() = std::move(print); }

// The three queries take *transaction_ in their constructors, so the class must declare
// transaction_ ahead of them: members are initialised in the order of declaration, not in the
// order written here.
TF_Recebimento::TF_Recebimento(QWidget* owner)
    : ui::Form(owner),
      transaction_(std::make_unique<db::Transaction>(DM()->IBDatabase1())),
      contasr_(std::make_unique<db::Query>(*transaction_)),
      clientes_(std::make_unique<db::Query>(*transaction_, QStringLiteral("select * from CLIENTES where CLI_NUMERO = :C"))),
      contas_(std::make_unique<db::Query>(*transaction_, QStringLiteral("Select * from CONTAS Order By Conta"))) {
    setObjectName(QStringLiteral("F_Recebimento"));
    setWindowTitle(QStringLiteral("Recebimento de Contas"));
    setEnterKeys(ui::EnterKeys::EnterOnly);
    // The list is only looked at through this query; changes go through ReceiptPosting and
    // InstalmentChanges.
    contasr_->setReadOnly(true);
    buildControls();
    connectHandlers();
}

TF_Recebimento::~TF_Recebimento() {
    // Whatever the window still held is given up; every operation committed on its own.
    contasr_->close();
    clientes_->close();
    contas_->close();
}

// The queries are closed before their transaction is rolled back, and the base ends the window
// last. A rollback loses nothing here, because the operations do not write through this
// transaction.
void TF_Recebimento::done(int result) {
    // The lists' reading ends with the window; a connection lost meanwhile is told once here.
    ui::runClosing([this] {
        for (db::Query* q : {contasr_.get(), clientes_.get(), contas_.get()})
            q->close();
        if (transaction_->isActive())
            transaction_->rollback();
    });
    ui::Form::done(result);
}

// Makes the widgets in the state they have before any row is taken up, then the layouts that hold
// them. Qt takes the default Tab order from the order in which widgets are made, so moving a block
// here also moves its boxes in the keyboard sequence. Parents own the widgets, and nothing deletes
// them by hand.
void TF_Recebimento::buildControls() {
    cliente_ = new QLineEdit(this);
    cliente_->setObjectName(QStringLiteral("Edit1"));
    cliente_->setMaxLength(60);
    customerSearch_ = new QToolButton(this);
    customerSearch_->setObjectName(QStringLiteral("SpeedButton1"));
    customerSearch_->setText(QStringLiteral("?"));
    customerSearch_->setVisible(false);
    customerName_ = new QLabel(this);
    customerName_->setObjectName(QStringLiteral("Label2"));
    order_ = new QLineEdit(this);
    order_->setObjectName(QStringLiteral("Edit2"));
    order_->setMaxLength(9);
    all_ = new QRadioButton(QStringLiteral("Todas"), this);
    all_->setObjectName(QStringLiteral("RadioButton1"));
    open_ = new QRadioButton(QStringLiteral("Abertas"), this);
    open_->setObjectName(QStringLiteral("RadioButton2"));
    // Agrees with firstShow(), which lists the open instalments. Setting it from code starts no
    // search, because the filter handlers listen to clicked, which only the user's action sends.
    open_->setChecked(true);
    received_ = new QRadioButton(QStringLiteral("Recebidas"), this);
    received_->setObjectName(QStringLiteral("RadioButton3"));

    account_ = new ui::DbLookupComboBox(this);
    account_->setObjectName(QStringLiteral("DBLookupComboBox1"));
    account_->setListSource(contas_.get(), QStringLiteral("CONTA"), QStringLiteral("CONTA"));
    accountName_ = new QLabel(this);
    accountOk_ = new QToolButton(this);
    accountOk_->setObjectName(QStringLiteral("SpeedButton7"));
    accountOk_->setText(QStringLiteral("OK"));
    // Both "OK" buttons write to the current instalment, so they stay off until rowSelected() has
    // one.
    accountOk_->setEnabled(false);
    paymentForm_ = new QComboBox(this);
    paymentForm_->setObjectName(QStringLiteral("ComboBox1"));
    paymentFormOk_ = new QToolButton(this);
    paymentFormOk_->setObjectName(QStringLiteral("SpeedButton6"));
    paymentFormOk_->setText(QStringLiteral("OK"));
    paymentFormOk_->setEnabled(false);
    printed_ = new QLabel(QStringLiteral("Impresso"), this);
    printed_->setObjectName(QStringLiteral("Label15"));
    printed_->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
    printed_->setVisible(false);

    grid_ = new ui::DbGrid(this);
    grid_->setObjectName(QStringLiteral("EvDBGrid3D2"));
    grid_->setQuery(contasr_.get());
    grid_->setColumns({column("C_VENDA", QStringLiteral("Nº PED."), 60), column("SEQU", QStringLiteral("PARC"), 40),
                       column("CLIENTE", QStringLiteral("CLIENTE"), 220), column("DTLAN", QStringLiteral("DATA"), 75),
                       column("DTVEN", QStringLiteral("VENCIMENTO"), 80),
                       column("VALOR_PA", QStringLiteral("VLR. PARC."), 85, kAmountFormat),
                       column("VALOR_PG", QStringLiteral("VLR. PAGO"), 85, kAmountFormat),
                       column("CARTORIO", QStringLiteral("DESC."), 70, kAmountFormat),
                       column("DTPGTO", QStringLiteral("DT. PGTO"), 75), column("C_CLIENTE", QStringLiteral("CLIENTE"), 60),
                       column("CODIGO", QStringLiteral("CÓDIGO"), 60)});
    // Without this policy the grid would not send customContextMenuRequested, which opens the
    // popup menu.
    grid_->setContextMenuPolicy(Qt::CustomContextMenu);
    grid_->installEventFilter(this);
    // sectionClicked, on which titleClick() depends, comes only from sections that can be clicked.
    grid_->horizontalHeader()->setSectionsClickable(true);

    date_ = new ui::DateEdit(this);
    date_->setObjectName(QStringLiteral("MaskEdit1"));
    valor_ = amountBox(this, "RealEdit1");
    valor_->setReadOnly(true);
    juros_ = amountBox(this, "RealEdit2");
    valorBaixa_ = amountBox(this, "RealEdit3");
    indice_ = amountBox(this, "RealEdit4");
    indice_->setReadOnly(true);
    multa_ = amountBox(this, "RealEdit5");
    multa_->setVisible(false);
    tarifa_ = amountBox(this, "RealEdit6");
    tarifa_->setVisible(false);
    desconto_ = amountBox(this, "RealEdit7");
    valorTotal_ = amountBox(this, "RealEdit8");
    valorTotal_->setReadOnly(true);
    total_ = new QLabel(this);
    total_->setObjectName(QStringLiteral("Label8"));
    saldo_ = new QLabel(this);
    saldo_->setObjectName(QStringLiteral("Label24"));
    comment_ = new QPlainTextEdit(this);
    comment_->setObjectName(QStringLiteral("Memo2"));
    comment_->setMaximumHeight(60);

    baixar_ = ui::commandButton(this, "BitBtn1", QStringLiteral("&Baixar"));
    cheques_ = ui::commandButton(this, "BitBtn2", QStringLiteral("Cheques"));
    estorno_ = ui::commandButton(this, "BitBtn3", QStringLiteral("Estorno"));
    // These act on an instalment and wait until one is taken up.
    for (QPushButton* b : {baixar_, cheques_, estorno_})
        b->setEnabled(false);
    saveComment_ = ui::commandButton(this, "BitBtn4", QStringLiteral("Gravar Comentário"));
    close_ = ui::commandButton(this, "BitBtn5", QStringLiteral("&Sair"));
    receipt_ = ui::commandButton(this, "BitBtn6", QStringLiteral("RECIBO"));
    alterFees_ = ui::commandButton(this, "BitBtn7", QStringLiteral("&Alterar"));
    confirmFees_ = ui::commandButton(this, "BitBtn8", QStringLiteral("&Confirmar"));
    cancelFees_ = ui::commandButton(this, "BitBtn9", QStringLiteral("&Cancelar"));
    for (QPushButton* b : {receipt_, alterFees_, confirmFees_, cancelFees_})
        b->setVisible(false);

    programPanel_ = new QGroupBox(this);
    programPanel_->setObjectName(QStringLiteral("Panel1"));
    programValue_ = amountBox(programPanel_, "RealEdit9");
    programDue_ = new ui::DateEdit(programPanel_);
    programDue_->setObjectName(QStringLiteral("MaskEdit2"));
    programConfirm_ = ui::commandButton(programPanel_, "BitBtn10", QStringLiteral("&Confirma"));
    auto* programLayout = new QHBoxLayout(programPanel_);
    programLayout->addWidget(label(programPanel_, QStringLiteral("Valor:"), programValue_));
    programLayout->addWidget(programValue_);
    programLayout->addWidget(label(programPanel_, QStringLiteral("Vencimento:"), programDue_));
    programLayout->addWidget(programDue_);
    programLayout->addWidget(programConfirm_);
    programPanel_->setVisible(false);

    dataPanel_ = new QGroupBox(this);
    dataPanel_->setObjectName(QStringLiteral("Panel2"));
    dataDue_ = new ui::DateEdit(dataPanel_);
    dataDue_->setObjectName(QStringLiteral("MaskEdit3"));
    dataValue_ = amountBox(dataPanel_, "RealEdit10");
    dataForm_ = new QComboBox(dataPanel_);
    dataForm_->setObjectName(QStringLiteral("ComboBox2"));
    dataConfirm_ = ui::commandButton(dataPanel_, "BitBtn11", QStringLiteral("&Confirma"));
    dataClose_ = ui::commandButton(dataPanel_, "BitBtn12", QStringLiteral("X"));
    auto* dataLayout = new QHBoxLayout(dataPanel_);
    dataLayout->addWidget(label(dataPanel_, QStringLiteral("Vencimento:"), dataDue_));
    dataLayout->addWidget(dataDue_);
    dataLayout->addWidget(label(dataPanel_, QStringLiteral("Valor"), dataValue_));
    dataLayout->addWidget(dataValue_);
    dataLayout->addWidget(label(dataPanel_, QStringLiteral("Forma Pgto:"), dataForm_));
    dataLayout->addWidget(dataForm_, 1);
    dataLayout->addWidget(dataConfirm_);
    dataLayout->addWidget(dataClose_);
    dataPanel_->setVisible(false);

    popup_ = new QMenu(this);
    popup_->setObjectName(QStringLiteral("PopupMenu1"));
    printBoleto_ = popup_->addAction(QStringLiteral("Imprimir Boleto"));
    printBoleto_->setVisible(false);
    printDuplicata_ = popup_->addAction(QStringLiteral("Imprimir Duplicata"));
    printDuplicata_->setVisible(false);
    programReceipt_ = popup_->addAction(QStringLiteral("Programar Recebimento"));
    alterData_ = popup_->addAction(QStringLiteral("Alterar Dados"));

    auto* top = new QGridLayout;
    top->addWidget(label(this, QStringLiteral("Cliente"), cliente_), 0, 0);
    auto* customer = new QHBoxLayout;
    customer->addWidget(cliente_, 2);
    customer->addWidget(customerSearch_);
    customer->addWidget(customerName_, 2);
    top->addLayout(customer, 0, 1, 1, 3);
    top->addWidget(label(this, QStringLiteral("Nº Pedido"), order_), 0, 4);
    top->addWidget(order_, 0, 5);
    auto* filters = new QHBoxLayout;
    filters->addWidget(all_);
    filters->addWidget(open_);
    filters->addWidget(received_);
    filters->addStretch(1);
    top->addLayout(filters, 1, 1, 1, 3);
    top->addWidget(label(this, QStringLiteral("Conta:"), account_), 2, 0);
    auto* accountRow = new QHBoxLayout;
    accountRow->addWidget(account_);
    accountRow->addWidget(accountName_, 1);
    accountRow->addWidget(accountOk_);
    top->addLayout(accountRow, 2, 1, 1, 3);
    auto* formRow = new QHBoxLayout;
    formRow->addWidget(paymentForm_, 1);
    formRow->addWidget(paymentFormOk_);
    formRow->addWidget(printed_);
    top->addLayout(formRow, 2, 4, 1, 2);

    auto* amounts = new QGridLayout;
    const std::pair<QString, QWidget*> boxes[] = {
        {QStringLiteral("Data:"), date_},      {QStringLiteral("Valor:"), valor_},
        {QStringLiteral("Índice:"), indice_},  {QStringLiteral("Juros"), juros_},
        {QStringLiteral("Desconto"), desconto_}, {QStringLiteral("Vl. Baixa:"), valorBaixa_},
        {QStringLiteral("Valor Total"), valorTotal_}};
    // The seven captioned boxes take columns 0 to 6, caption above box; the hidden fine and fee
    // boxes then go into columns 7 and 8 without a caption.
    int col = 0;
    for (const auto& [caption, box] : boxes) {
        amounts->addWidget(label(this, caption, box), 0, col);
        amounts->addWidget(box, 1, col++);
    }
    amounts->addWidget(multa_, 1, col++);
    amounts->addWidget(tarifa_, 1, col++);
    auto* totals = new QHBoxLayout;
    totals->addWidget(label(this, QStringLiteral("Total:")));
    totals->addWidget(total_);
    totals->addSpacing(20);
    totals->addWidget(label(this, QStringLiteral("Saldo:")));
    totals->addWidget(saldo_);
    totals->addStretch(1);

    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {baixar_, cheques_, estorno_, saveComment_, receipt_, alterFees_, confirmFees_, cancelFees_})
        buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(close_);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(grid_, 1);
    layout->addLayout(totals);
    layout->addLayout(amounts);
    layout->addWidget(programPanel_);
    layout->addWidget(dataPanel_);
    layout->addWidget(comment_);
    layout->addLayout(buttons);
    resize(960, 600);
}

void TF_Recebimento::connectHandlers() {
    // textChanged also comes when the program sets the text, which is why SpeedButton1Click()
    // raises listing_ around its own setText().
    connect(cliente_, &QLineEdit::textChanged, this, ui::guarded([this] { nameSearch(); }));
    note_ = ui::SearchNote::below(cliente_);
    cliente_->installEventFilter(this);
    connect(registers::FieldEvents::of(cliente_), &registers::FieldEvents::exited, this,
            ui::guarded([this] { leaveCliente(); }));
    connect(registers::FieldEvents::of(order_), &registers::FieldEvents::exited, this,
            ui::guarded([this] { orderSearch(); }));
    connect(registers::FieldEvents::of(date_), &registers::FieldEvents::exited, this,
            ui::guarded([this] { recompute(AmountEvent::DateLeft); }));
    // clicked comes once, for the button pressed; toggled would also come from the button that
    // loses its mark and run the search twice.
    connect(all_, &QRadioButton::clicked, this, ui::guarded([this] { filterClick(ListFilter::All); }));
    connect(open_, &QRadioButton::clicked, this, ui::guarded([this] { filterClick(ListFilter::Open); }));
    connect(received_, &QRadioButton::clicked, this, ui::guarded([this] { filterClick(ListFilter::Received); }));
    connect(grid_->horizontalHeader(), &QHeaderView::sectionClicked, this,
            ui::guarded([this](int section) { titleClick(section); }));
    connect(grid_, &ui::DbGrid::cellClicked, this, ui::guarded([this] { rowSelected(); }));
    // A key let go in the list takes up the instalment as a click does, "&Baixar" enabled with it,
    // so that a row made current by the arrows is received as a clicked one; the Alt and the letter
    // of "&Baixar" pressed from the list are pressed for the button, not the list, and take up
    // nothing: "Data:" stays empty after a receipt, so the letter again receives nothing.
    connect(grid_, &ui::DbGrid::keyLetGo, this, ui::guarded([this] { rowSelected(); }));
    connect(grid_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { popup_->popup(grid_->viewport()->mapToGlobal(at)); });
    connect(account_, &ui::DbLookupComboBox::keyChosen, this, [this] { followAccount(); });

    // Reformat() comes first, because recompute() reads the boxes through shownAmounts() and
    // should work from the settled amount. The fee and interest boxes below keep the same order.
    valorBaixa_->OnExit = [this] {
        valorBaixa_->Reformat();
        recompute(AmountEvent::AmountLeft);
    };
    // The box is captured by value: the handler runs long after the loop variable is gone.
    for (TRealEdit* box : {juros_, desconto_})
        box->OnExit = [this, box] {
            box->Reformat();
            recompute(AmountEvent::InterestOrDiscountLeft);
        };
    for (TRealEdit* box : {multa_, tarifa_})
        box->OnExit = [this, box] {
            box->Reformat();
            recompute(AmountEvent::FineOrFeeLeft);
        };
    // A disabled button cannot take the focus, so the jump to "&Baixar" is made only while it can
    // be pressed.
    valorTotal_->OnExit = [this] {
        if (baixar_->isEnabled())
            baixar_->setFocus();
    };

    connect(baixar_, &QPushButton::clicked, this, ui::guarded([this] { BitBtn1Click(); }));
    connect(cheques_, &QPushButton::clicked, this, ui::guarded([this] { BitBtn2Click(); }));
    connect(estorno_, &QPushButton::clicked, this, ui::guarded([this] { BitBtn3Click(); }));
    connect(saveComment_, &QPushButton::clicked, this, ui::guarded([this] { BitBtn4Click(); }));
    connect(close_, &QPushButton::clicked, this, &QDialog::close);
    connect(paymentFormOk_, &QToolButton::clicked, this, ui::guarded([this] { SpeedButton6Click(); }));
    connect(accountOk_, &QToolButton::clicked, this, ui::guarded([this] { SpeedButton7Click(); }));
    connect(customerSearch_, &QToolButton::clicked, this, ui::guarded([this] { SpeedButton1Click(); }));
    connect(receipt_, &QPushButton::clicked, this, ui::guarded([this] { BitBtn6Click(); }));
    // No receipt may run on fees still being altered, so "&Baixar" goes off here; taking up a row
    // puts it on again.
    connect(alterFees_, &QPushButton::clicked, this, [this] {
        setFeeBoxesEnabled(true);
        baixar_->setEnabled(false);
    });
    connect(confirmFees_, &QPushButton::clicked, this, ui::guarded([this] { confirmFees(); }));
    connect(cancelFees_, &QPushButton::clicked, this, [this] { setFeeBoxesEnabled(false); });
    connect(programConfirm_, &QPushButton::clicked, this, ui::guarded([this] { BitBtn10Click(); }));
    connect(dataConfirm_, &QPushButton::clicked, this, ui::guarded([this] { BitBtn11Click(); }));
    connect(dataClose_, &QPushButton::clicked, this, [this] { dataPanel_->setVisible(false); });
    connect(printBoleto_, &QAction::triggered, this, ui::guarded([this] { ImprimirClick(PrintedDocument::Boleto); }));
    connect(printDuplicata_, &QAction::triggered, this,
            ui::guarded([this] { ImprimirClick(PrintedDocument::Duplicata); }));
    connect(alterData_, &QAction::triggered, this, ui::guarded([this] { AlterarDadosClick(); }));
    // "Programar Recebimento" shows nothing: its panel stays hidden.
}

// Going into the customer box begins a new search, so the buttons that act on the earlier
// instalment go off. The base's answer is returned instead of true, so that the box still gets its
// own focus event.
bool TF_Recebimento::eventFilter(QObject* watched, QEvent* event) {
    if (watched == cliente_ && event->type() == QEvent::FocusIn) {
        baixar_->setEnabled(false);
        cheques_->setEnabled(false);
    }
    return ui::Form::eventFilter(watched, event);
}

// The transaction is started before anything is read in it. The interest settings are read here
// once and kept in interest_ for every later proposal; if PARAM has no row, interest_ keeps the
// values it was made with. Interest is charged only when C_JUROS is "1".
void TF_Recebimento::firstShow() {
    transaction_->start();
    contas_->open();
    fillPaymentForms(paymentForm_, *transaction_);
    fillPaymentForms(dataForm_, *transaction_);
    db::Statement param(*transaction_, QStringLiteral("select first 1 JUROS, C_JUROS from PARAM order by CODIGO"));
    param.openCursor();
    if (param.fetch()) {
        interest_.ratePerDay = param.value(0).toDouble();
        interest_.charge = param.value(1).toString().trimmed() == QLatin1String("1");
    }
    param.closeCursor();
    date_->setDate(QDate::currentDate());
    // Such a user receives and reverses on today's date only (the posting holds to it as well).
    date_->setEnabled(!accounts_payables::postingDateFixed());
    // Only the grid is filled: no amounts are proposed and no row is taken up until the user
    // clicks, lets a key go in the list or searches.
    showList(openInstalments());
}

// ---- searches and lists

std::optional<Instalment> TF_Recebimento::currentInstalment() const {
    // Gives a copy of the row, so a handler can hold on to what the user saw while the list is
    // reopened or a question is on the screen. Nothing is returned when the list is closed or
    // empty, and callers must test for that.
    if (!contasr_->isActive() || contasr_->isEmpty())
        return std::nullopt;
    return instalmentFrom(*contasr_);
}

// Whatever is neither "Todas" nor "Recebidas" counts as "Abertas".
ListFilter TF_Recebimento::filter() const {
    return all_->isChecked() ? ListFilter::All : received_->isChecked() ? ListFilter::Received : ListFilter::Open;
}

// The one place where the list's statement changes. list_ is kept beside it because showTotals()
// adds up the same selection, and the old parameters are cleared so that none of the previous
// search stays with a statement that does not have it. The current row's boxes are not touched;
// the caller decides how to show them.
void TF_Recebimento::showList(const InstalmentList& list) {
    list_ = list;
    contasr_->close();
    contasr_->clearParams();
    contasr_->setSql(list.select());
    for (auto it = list.params.cbegin(); it != list.params.cend(); ++it)
        contasr_->setParam(it.key(), it.value());
    contasr_->open();
}

// Runs at each change of the text and moves only the grid and the note; the amounts follow when
// the box is left, in leaveCliente().
void TF_Recebimento::nameSearch() {
    if (listing_)
        return;
    showList(byCustomerName(cliente_->text(), filter()));
    note_->follow(*contasr_);
}

// The filter comes as an argument from the button pressed. With a customer typed, the totals are
// worked out and the list goes to its first unpaid instalment; without one, only the row it
// already stands on is shown.
void TF_Recebimento::filterClick(ListFilter f) {
    showList(byCustomerName(cliente_->text(), f));
    if (contasr_->isEmpty())
        ui::Messages::showMessage(kNothingFound);
    if (!cliente_->text().isEmpty())
        listLoad(AmountEvent::FilterLoaded);
    else
        showCurrent(AmountEvent::FilterLoaded);
}

// When no sorted list comes back for the column, the click changes nothing. The sorted statement
// becomes the current list, so a later refresh keeps that order.
void TF_Recebimento::titleClick(int section) {
    const auto list = byCustomerNameSortedBy(cliente_->text(), filter(), grid_->queryModel()->columns().value(section).field);
    if (!list)
        return;
    showList(*list);
    if (!cliente_->text().isEmpty())
        listLoad(AmountEvent::FilterLoaded);
    else
        showCurrent(AmountEvent::FilterLoaded);
}

// The date is emptied last, because listLoad() ends in showCurrent(), which puts today's date in
// the box.
void TF_Recebimento::leaveCliente() {
    positionPaymentFormOnOrder();
    if (!cliente_->text().isEmpty())
        listLoad(AmountEvent::CustomerLoaded);
    // A receipt needs a date typed or a row clicked.
    date_->setDate({});
}

// "&Baixar" is switched on only after the order has given at least one row; an empty box, a text
// that is no number and an order without instalments all switch it off. The first two leave the
// list as it was.
void TF_Recebimento::orderSearch() {
    positionPaymentFormOnOrder();
    const QString typed = order_->text().trimmed();
    if (typed.isEmpty()) {
        baixar_->setEnabled(false);
        return;
    }
    const auto number = typedNumber(typed);
    if (!number) {
        baixar_->setEnabled(false);
        ui::Messages::showMessage(kOrderNumberDigits);
        return;
    }
    showList(byOrder(*number));
    if (contasr_->isEmpty()) {
        baixar_->setEnabled(false);
        ui::Messages::showMessage(message::instalmentGone);
        return;
    }
    baixar_->setEnabled(true);
    // The query is closed before its parameter changes and opened again for the customer of the
    // order found.
    clientes_->close();
    clientes_->setParam(QStringLiteral("C"), contasr_->value(QStringLiteral("C_CLIENTE")));
    clientes_->open();
    listLoad(AmountEvent::CustomerLoaded);
    showPaymentForm(contasr_->value(QStringLiteral("FPGTO")).toString());
}

// Here the box holds a code, not part of a name. The button is switched on early, so each way out
// that finds nothing has to switch it off again; the same care is needed for any return added
// here.
void TF_Recebimento::customerChosen() {
    const QString typed = cliente_->text().trimmed();
    if (typed.isEmpty()) {
        baixar_->setEnabled(false);
        return;
    }
    baixar_->setEnabled(true);
    const auto code = typedNumber(typed);
    clientes_->close();
    // A text that is no number is sent as null, and a comparison with null matches no row in SQL,
    // so the customer counts as not found.
    clientes_->setParam(QStringLiteral("C"), code ? QVariant(*code) : QVariant());
    clientes_->open();
    if (!code || clientes_->isEmpty()) {
        baixar_->setEnabled(false);
        ui::Messages::showMessage(kCustomerNotFound);
        return;
    }
    customerName_->setText(clientes_->value(QStringLiteral("CLI_NOME")).toString());
    showList(byCustomer(*code));
    if (contasr_->isEmpty()) {
        baixar_->setEnabled(false);
        ui::Messages::showMessage(kNothingFound);
        return;
    }
    listLoad(AmountEvent::CustomerLoaded);
}

// Reads the totals for list_, so it must run after showList() has set the list on the screen.
void TF_Recebimento::showTotals() {
    const ListTotals totals = listTotals(*transaction_, list_);
    total_->setText(text::formatFloat(kTotalsFormat, totals.total));
    saldo_->setText(text::formatFloat(kTotalsFormat, totals.saldo));
}

// Totals first, then the row to stand on, and only then the boxes, because showCurrent() shows
// whatever row the query is on at that moment.
void TF_Recebimento::listLoad(AmountEvent variant) {
    showTotals();
    if (!contasr_->isEmpty()) {
        // The first instalment on which nothing was received, or the first one.
        contasr_->first();
        // With 50, 0 and 30 received the search stops at the second row; with 50 and 30 it runs
        // off the end and goes back to the first. An empty VALOR_PG reads as 0 and counts as
        // nothing received.
        while (!contasr_->eof() && contasr_->value(QStringLiteral("VALOR_PG")).toDouble() != 0)
            contasr_->next();
        if (contasr_->eof())
            contasr_->first();
    }
    showCurrent(variant);
}

// ---- the current instalment

void TF_Recebimento::rowSelected() {
    // The only place that switches on the two "OK" buttons. "Estorno" is left to showCurrent(),
    // which knows whether money was received; with no row the buttons stay as they are.
    const auto i = currentInstalment();
    if (!i)
        return;
    for (QWidget* w : std::initializer_list<QWidget*>{accountOk_, paymentFormOk_, cheques_, baixar_})
        w->setEnabled(true);
    showCurrent(AmountEvent::RowSelected);
}

// Fills every box from the current instalment and overwrites what was typed, so it is called for a
// new row and not after a change that leaves the row's money alone. Without a row the amounts go
// to zero and the buttons that need an instalment go off.
void TF_Recebimento::showCurrent(AmountEvent event) {
    const auto i = currentInstalment();
    if (!i) {
        for (TRealEdit* box : {valor_, juros_, multa_, tarifa_, desconto_, valorBaixa_, valorTotal_})
            box->SetValue(0);
        comment_->clear();
        showPaymentForm({});
        printed_->setVisible(false);
        for (QWidget* w : std::initializer_list<QWidget*>{baixar_, cheques_, estorno_})
            w->setEnabled(false);
        return;
    }
    printed_->setVisible(i->printed());
    showPaymentForm(i->fpgto);
    date_->setDate(QDate::currentDate());
    valor_->SetValue(i->valorPa);
    indice_->SetValue(interest_.ratePerDay);
    comment_->setPlainText(i->comentario);
    // The proposal gets the amounts now in the boxes along with the event, and its answer then
    // replaces them. The date given is today's, the same as was just put in the date box.
    showAmounts(propose(event, *i, interest_, QDate::currentDate(), shownAmounts()));
    // Only money received can be taken back: with 0 received the button stays off, with 50 it goes
    // on.
    estorno_->setEnabled(i->valorPg > 0);
}

void TF_Recebimento::showPaymentForm(const QString& code) { choosePaymentForm(paymentForm_, code); }

// Takes the payment form from the order behind the instalment, not from the instalment itself.
// Without a row, or without such an order, the code stays empty and nothing is selected.
void TF_Recebimento::positionPaymentFormOnOrder() {
    const auto i = currentInstalment();
    QString form;
    if (i) {
        db::Statement st(*transaction_, QStringLiteral("select TIPO_PGTO from MOVIMENTO where CODIGO = :V"));
        st.bind(QStringLiteral("V"), i->cVenda);
        st.openCursor();
        if (st.fetch())
            form = st.value(0).toString();
        st.closeCursor();
    }
    showPaymentForm(form);
}

// Writes the amounts of a proposal only; the instalment's own value and the interest rate are set
// by showCurrent().
void TF_Recebimento::showAmounts(const ReceiptBoxes& b) {
    juros_->SetValue(b.juros);
    multa_->SetValue(b.multa);
    tarifa_->SetValue(b.tarifa);
    desconto_->SetValue(b.desconto);
    valorBaixa_->SetValue(b.valorBaixa);
    valorTotal_->SetValue(b.valorTotal);
}

// The amounts are matched to the structure's members by position, so this order must stay that of
// ReceiptBoxes; two of them swapped would still compile.
ReceiptBoxes TF_Recebimento::shownAmounts() const {
    return {juros_->Value(), multa_->Value(), tarifa_->Value(), desconto_->Value(), valorBaixa_->Value(),
            valorTotal_->Value()};
}

QDate TF_Recebimento::receiptDate() const {
    // A date half typed stops the proposal with the conversion's own message.
    return text::strToDate(date_->text());
}

// Proposes again for the same instalment after a box is left. A blank date is passed over without
// a word, since the box is emptied on purpose after a receipt and after the customer box.
void TF_Recebimento::recompute(AmountEvent event) {
    const auto i = currentInstalment();
    if (!i)
        return;
    if (event == AmountEvent::DateLeft && date_->isBlank())
        return;
    // Only on leaving the date box is its text converted strictly; the other events take the date
    // as the box gives it, so a date half typed does not stop a change of amount.
    const QDate date = event == AmountEvent::DateLeft ? receiptDate() : date_->date();
    showAmounts(propose(event, *i, interest_, date, shownAmounts()));
}

// The name is read from the row contas_ stands on, so this relies on the lookup box keeping that
// query on the account chosen.
void TF_Recebimento::followAccount() {
    const bool chosen = !account_->keyValue().isNull();
    accountName_->setText(chosen ? contas_->value(QStringLiteral("DESCRI")).toString() : QString());
}

QString TF_Recebimento::chosenPaymentForm() const { return paymentForm_->currentData().toString(); }

// With no account chosen this is an empty text, which SpeedButton7Click() tests for.
QString TF_Recebimento::chosenAccount() const { return account_->keyValue().toString(); }

// ---- operations

ReceiptEntry TF_Recebimento::entry() const {
    // The amount as the box shows it, also when it was typed and not left.
    valorBaixa_->Reformat();
    ReceiptEntry e;
    e.date = date_->date();
    // A blank box gives an empty text, while a date typed wrongly keeps its text, so the check
    // that gets the entry can tell the two apart.
    e.dateText = date_->isBlank() ? QString() : date_->text();
    e.amount = valorBaixa_->Value();
    e.amountText = valorBaixa_->text();
    e.interest = juros_->Value();
    e.fine = multa_->Value();
    e.fee = tarifa_->Value();
    e.discount = desconto_->Value();
    e.comment = comment_->toPlainText();
    e.conta = chosenAccount();
    return e;
}

namespace {

// The box a refused receipt names, where the cashier corrects it.
QWidget* refusalBox(const TF_Recebimento& w, ReceiptRefusal::Focus focus) {
    // An enumerator without a box ends in the null pointer after the switch. The switch has no
    // default, so a compiler that warns about unhandled enumerators can point out one added later.
    switch (focus) {
    case ReceiptRefusal::Focus::Amount: return w.RealEdit3();
    case ReceiptRefusal::Focus::Date: return w.MaskEdit1();
    case ReceiptRefusal::Focus::Account: return w.DBLookupComboBox1();
    // The due date and value of the panel in use: "Alterar Dados" or the programmed instalment's.
    case ReceiptRefusal::Focus::DueDate: return w.Panel2()->isVisible() ? w.MaskEdit3() : w.MaskEdit2();
    case ReceiptRefusal::Focus::Value: return w.Panel2()->isVisible() ? w.RealEdit10() : w.RealEdit9();
    case ReceiptRefusal::Focus::None: break;
    }
    return nullptr;
}

} // namespace

// Runs an operation and answers true only when it came to its end without an exception. The three
// kinds of failure caught here are told to the user and give false, so a caller simply stops; any
// other exception goes on to the caller.
bool TF_Recebimento::write(const std::function<void()>& operation) {
    try {
        operation();
        return true;
    } catch (const ReceiptRefusal& refusal) {
        ui::Messages::showMessage(refusal.text());
        // In these two cases the row on the screen is no longer the stored one, so the list is
        // read again. The box is given the focus last, after the message and the refresh.
        if (refusal.text() == message::changedElsewhere || refusal.text() == message::instalmentGone)
            refreshList();
        ui::focusNamedBox(refusalBox(*this, refusal.focus()));
    } catch (const accounts_payables::CashPostingRefusal& refusal) {
        ui::Messages::showMessage(refusal.text());
    } catch (const db::Error& e) {
        // Our own text when other workstations kept the rows busy or the connection was lost
        // (whether anything was stored); the standard one otherwise.
        ui::Messages::showMessage(e.isLockConflict() || e.isConnectionLost() ? e.message() : shell::kWriteFailed);
    }
    return false;
}

// The instalment is copied before the list is reopened, since afterwards the query may stand on
// another row or on none.
void TF_Recebimento::refreshList() {
    const auto before = currentInstalment();
    contasr_->reopen();
    // The totals are empty until a search has worked them out; they are brought up to date only if
    // they were already on the screen.
    if (!total_->text().isEmpty())
        showTotals();
    const auto i = currentInstalment();
    // A receipt or reversal changes the instalment, and a settled one may leave the list for the
    // next: the boxes then show the instalment now selected. A change that moves no money (a
    // comment, the account) keeps what the user typed.
    if (!i || !before || !i->sameAs(*before)) {
        showCurrent(AmountEvent::RowSelected);
        return;
    }
    estorno_->setEnabled(i->valorPg > 0);
    printed_->setVisible(i->printed());
}

// Checks the amount, lets checkBaixar() decide between a receipt and the reversal of a settled
// instalment, and then posts. The same copy of the instalment serves the check, the question and
// the posting, so the posting gets what the user saw even if the question stayed open for a while.
void TF_Recebimento::BitBtn1Click() {
    const auto shown = currentInstalment();
    if (!shown)
        return;
    // A receipt, or the reversal "&Baixar" offers for a settled instalment, of less than nothing is
    // told before anything is asked, but for a customer's credit, which is settled by money paid out;
    // nothing received with a discount still settles.
    if (!shell::amountToWrite(valorBaixa_, {}, shown->customerCredit() ? QString() : shell::kNegativeAmount))
        return;
    const ReceiptEntry e = entry();
    BaixarStep step = BaixarStep::Receipt;
    // The check refuses by exception like the posting, so it runs inside write() as well; step is
    // used only when nothing was thrown.
    if (!write([&] { step = checkBaixar(*shown, e); }))
        return;
    ReceiptPosting posting(DM()->IBDatabase1());
    ReceiptResult done;
    if (step == BaixarStep::Reversal) {
        // The date is emptied on a "no" too, so that pressing the button again does not go
        // straight on with the same date.
        if (!ui::Messages::confirmUndoing(message::settledReversalQuestion)) {
            date_->setDate({});
            return;
        }
        if (!write([&] { done = posting.reverse(*shown, e, ReversalKind::Settled); }))
            return;
    } else if (!write([&] { done = posting.receive(*shown, e); })) {
        return;
    }
    afterPosting(done);
}

void TF_Recebimento::BitBtn2Click() {
    const auto shown = currentInstalment();
    if (!shown)
        return;
    TF_Cheques window(*shown, this);
    ui::execModal(window);
}

// Takes back the amount in the "Vl. Baixa:" box, whether or not the instalment is settled; the
// kind given to reverse() tells it from the reversal that "&Baixar" offers. The conditions are
// tested in order, so the question comes only for a row with an amount worth reversing.
void TF_Recebimento::BitBtn3Click() {
    const auto shown = currentInstalment();
    // A reversal of nothing, or of less than nothing, is told before the question.
    if (!shown || !shell::amountToWrite(valorBaixa_, message::reversalOfNothing)
        || !ui::Messages::confirm(message::reversalQuestion))
        return;
    const ReceiptEntry e = entry();
    ReceiptPosting posting(DM()->IBDatabase1());
    ReceiptResult done;
    if (!write([&] { done = posting.reverse(*shown, e, ReversalKind::Estorno); }))
        return;
    afterPosting(done);
}

void TF_Recebimento::afterPosting(const ReceiptResult& done) {
    // Stored though the connection fell before its answer came: the user is told, not to do it again.
    if (!done.storedDespiteLoss.isEmpty())
        ui::Messages::information(done.storedDespiteLoss);
    // The date must be emptied after the refresh, which may call showCurrent() and put today's
    // date back.
    refreshList();
    emptyDateAfterPosting();
}

void TF_Recebimento::emptyDateAfterPosting() {
    // The boxes go on showing the instalment the list stands on, but a second press of "&Baixar"
    // or "Estorno" (a double click, Enter again) stops for the date instead of receiving or taking
    // back the next instalment on a date nobody typed; a row clicked dates it today again.
    date_->setDate({});
}

// The common path of the changes that are no receipt: copy the row, run the change through
// write(), then refresh. False means that there was no row or that the change failed; the list is
// refreshed after success, while after a failure that is left to write().
bool TF_Recebimento::changeCurrent(const std::function<void(InstalmentChanges&, const Instalment&)>& change) {
    const auto shown = currentInstalment();
    if (!shown)
        return false;
    InstalmentChanges changes(DM()->IBDatabase1());
    if (!write([&] { change(changes, *shown); }))
        return false;
    refreshList();
    return true;
}

// The text is taken before the change starts, because a refresh may write the stored comment back
// into the box.
void TF_Recebimento::BitBtn4Click() {
    const QString comment = comment_->toPlainText();
    changeCurrent([&](InstalmentChanges& c, const Instalment& i) { c.saveComment(i, comment); });
}

// The right to change the form is asked only once there is a row, so nobody is told of a missing
// permission when there is nothing to change. With no form selected, an empty code is passed on.
void TF_Recebimento::SpeedButton6Click() {
    if (!currentInstalment())
        return;
    if (!InstalmentChanges::mayChangePaymentForm()) {
        ui::Messages::showMessage(message::paymentFormNotAllowed);
        return;
    }
    const QString form = chosenPaymentForm();
    changeCurrent([&](InstalmentChanges& c, const Instalment& i) { c.changePaymentForm(i, form); });
}

// An empty account is stopped here, before any writing, and the focus goes to the box where it is
// chosen.
void TF_Recebimento::SpeedButton7Click() {
    if (!currentInstalment())
        return;
    const QString conta = chosenAccount();
    if (conta.isEmpty()) {
        ui::Messages::showMessage(accounts_payables::refusal::noAccount);
        ui::focusNamedBox(account_);
        return;
    }
    changeCurrent([&](InstalmentChanges& c, const Instalment& i) { c.assignAccount(i, conta); });
}

void TF_Recebimento::SpeedButton1Click() {
    TF_Pesclirec search(
        [this](const QString& code, const QString& name) {
            // Only the receiving menu's search writes its choice back.
            if (shell::callerFlags().OrigemPesclirec != QLatin1String("1"))
                return;
            // Setting the code fires textChanged; with listing_ raised nameSearch() returns at
            // once, and the code is not searched for as if it were a name.
            listing_ = true;
            cliente_->setText(code);
            listing_ = false;
            customerName_->setText(name);
            cliente_->setFocus();
        },
        this);
    ui::execModal(search);
    // The callback has already run when execModal() returns, so the box holds the chosen code by
    // now. If nothing was handed back, the text that was there before is looked up as a code.
    customerChosen();
}

void TF_Recebimento::BitBtn6Click() {
    if (!shell::requirePosition(kReceiptWindowPosition))
        return;
    // The window has this one as its parent, yet it is destroyed here at the end of the block: a
    // QObject being destroyed leaves its parent's list, so it is not deleted twice.
    std::unique_ptr<QDialog> window(shell::createWindow(QStringLiteral("TF_Recibos"), this));
    ui::execModal(*window);
}

void TF_Recebimento::BitBtn10Click() {
    const auto shown = currentInstalment();
    if (!shown)
        return;
    programValue_->Reformat();
    const double value = programValue_->Value();
    const QString form = chosenPaymentForm();
    if (!write([&] { InstalmentChanges::checkProgrammed(*shown, value, form); }))
        return;
    if (!ui::Messages::confirm(message::programQuestion))
        return;
    if (!write([&] { InstalmentChanges(DM()->IBDatabase1()).program(*shown, value, programDue_->date(), form); }))
        return;
    refreshList();
    cliente_->clear();
    cliente_->setFocus();
}

// The permission and the state of the instalment are checked before the panel opens, so nobody
// fills in data that would be refused outright. The panel starts from the instalment's own values,
// not from the amount boxes, which may hold a proposal.
void TF_Recebimento::AlterarDadosClick() {
    const auto shown = currentInstalment();
    if (!shown)
        return;
    if (!InstalmentChanges::mayAlterData()) {
        ui::Messages::showMessage(message::alterDataNotAllowed);
        return;
    }
    if (!write([&] { InstalmentChanges::checkAlterData(*shown); }))
        return;
    dataDue_->setDate(shown->dtven);
    dataValue_->SetValue(shown->valorPa);
    choosePaymentForm(dataForm_, shown->fpgto);
    dataPanel_->setVisible(true);
    dataDue_->setFocus();
}

void TF_Recebimento::BitBtn11Click() {
    dataValue_->Reformat();
    const double value = dataValue_->Value();
    const QDate due = dataDue_->date();
    const QString form = dataForm_->currentData().toString();
    // The panel closes only when the change was stored. After a refusal it stays open with what
    // was typed, and refusalBox() relies on its being visible to send the focus to its due date or
    // value.
    if (changeCurrent([&](InstalmentChanges& c, const Instalment& i) { c.alterData(i, due, value, form); }))
        dataPanel_->setVisible(false);
}

// Marks the instalment as printed and then hands the window to the print hook. The customer's
// record is loaded first, so that clientes_ stands on the customer of this instalment and not on
// the one last searched for.
void TF_Recebimento::ImprimirClick(PrintedDocument document) {
    const auto shown = currentInstalment();
    if (!shown)
        return;
    clientes_->close();
    clientes_->setParam(QStringLiteral("C"), shown->cCliente);
    clientes_->open();
    const bool boleto = document == PrintedDocument::Boleto;
    // The form is compared by its description on the screen, so TABDESH must call these two
    // exactly "Boleto" and "Duplicata"; another spelling there makes the command answer that it is
    // not that document.
    if (paymentForm_->currentText() != (boleto ? QLatin1String("Boleto") : QLatin1String("Duplicata"))) {
        ui::Messages::showMessage(message::notThatDocument);
        return;
    }
    // Each document has its own mark, and "1" means already issued; printing again is then
    // allowed, but only after a question.
    const bool issued = (boleto ? shown->ieB : shown->ieD) == QLatin1String("1");
    if (issued && !ui::Messages::confirm(boleto ? message::boletoAgain : message::duplicataAgain))
        return;
    // The mark is stored before printing, so a refused or failed change prints nothing.
    if (!changeCurrent([&](InstalmentChanges& c, const Instalment& i) { c.markPrinted(i, document); }))
        return;
    // The hook may never have been set; the test keeps an empty one from being called.
    if (documentPrint())
        documentPrint()(*this, document);
}

void TF_Recebimento::setFeeBoxesEnabled(bool enabled) {
    for (TRealEdit* box : {multa_, tarifa_, desconto_})
        box->setEnabled(enabled);
}

// The amounts are read before the change, because the refresh after it may fill the boxes anew.
// The boxes are locked again whether the change was stored or not.
void TF_Recebimento::confirmFees() {
    const ReceiptBoxes b = shownAmounts();
    changeCurrent([&](InstalmentChanges& c, const Instalment& i) { c.saveFineFeeDiscount(i, b.multa, b.tarifa, b.desconto); });
    setFeeBoxesEnabled(false);
}

#include "moc_U_Recebimento.cpp"
