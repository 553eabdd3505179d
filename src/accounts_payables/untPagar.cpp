/*
 * Searches the bills to pay and starts what can be done with the selected one: entering, altering,
 * viewing, deleting, settling, reversing and printing. The rows live in the data module's qrPagar,
 * which the grid, the data and settlement dialogs and the reports share, so its current row is the
 * selection. Each action first checks that there is a bill and whether its state allows the
 * action. Those that may change data then go through searchAgain, which reruns the search and
 * returns to the bill by its code. When the window is done, the search is reset in the shared
 * query.
 */
#include "accounts_payables/untPagar.h"

#include "accounts_payables/BillListing.h"
#include "accounts_payables/BillPaid.h"
#include "accounts_payables/CashPosting.h"
#include "accounts_payables/NewerBills.h"
#include "accounts_payables/NewerWindowParts.h"
#include "accounts_payables/PayablesReceipt.h"
#include "accounts_payables/untCentroCustoRelatorio.h"
#include "accounts_payables/untPagarBaixa.h"
#include "accounts_payables/untPagarDados.h"
#include "accounts_payables/untPagarDadosAdd.h"
#include "accounts_payables/untPagarEstorno.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Messages.h"
#include "shell/CallerFlags.h"
#include "shell/CommitOrUndo.h"
#include "shell/Session.h"
#include "registers/SearchWindow.h"
#include "shell/U_DM.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace accounts_payables;

namespace {


// "Quitar" marks a bill settled without a payment: a settlement, so the payments right.
constexpr int kPaymentsRight = 3;

// Gives each button its position in `choices` as id, so checkedId() can be cast to an enum: in
// "Exibir", "Contas em Aberto" is 2. `checked` must be a valid position, because group->button()
// returns null for an unknown id. The buttons are named after the group, as in grOrdem_3.
QButtonGroup* radioGroup(QWidget* parent, QLayout* into, const QString& caption, const char* name,
                         const QStringList& choices, int checked) {
    auto* box = new QGroupBox(caption, parent);
    box->setObjectName(QString::fromLatin1(name));
    auto* l = new QVBoxLayout(box);
    auto* group = new QButtonGroup(box);
    group->setObjectName(QString::fromLatin1(name));
    for (int i = 0; i < choices.size(); ++i) {
        auto* b = new QRadioButton(choices[i], box);
        b->setObjectName(QStringLiteral("%1_%2").arg(QString::fromLatin1(name)).arg(i));
        group->addButton(b, i);
        l->addWidget(b);
    }
    group->button(checked)->setChecked(true);
    into->addWidget(box);
    return group;
}

} // namespace

TfrmPagar::TfrmPagar(QWidget* owner) : ui::Form(owner) {
    setObjectName(QStringLiteral("frmPagar"));
    setWindowTitle(QStringLiteral("Contas a Pagar"));
    setEnterKeys(ui::EnterKeys::EnterOnly);

    auto* bar = new QHBoxLayout;
    // The bar shows the buttons in the order of these calls.
    auto button = [&](const char* name, const QString& caption) {
        QPushButton* b = ui::commandButton(this, name, caption);
        bar->addWidget(b);
        return b;
    };
    btnAdicionar = button("btnAdicionar", QStringLiteral("Novo"));
    btnEditar = button("btnEditar", QStringLiteral("Alterar"));
    btnVisualizar = button("btnVisualizar", QStringLiteral("Visualizar"));
    btnExcluir = button("btnExcluir", QStringLiteral("Excluir"));
    btnBaixar = button("btnBaixar", QStringLiteral("Baixar"));
    btnEstornar = button("btnEstornar", QStringLiteral("Estornar"));
    btnRecibo = button("btnRecibo", QStringLiteral("Recibo"));
    btnRelatorio = button("btnRelatorio", QStringLiteral("Relatório"));
    btnCentroCustoRelatorio = button("btnCentroCustoRelatorio", QStringLiteral("Centro Custo"));
    btnQuitar = button("btnQuitar", QStringLiteral("Quitar"));
    btnQuitar->setToolTip(QStringLiteral("Confirmar a Baixa"));
    btnFechar = button("btnFechar", QStringLiteral("Fechar"));
    bar->addStretch(1);

    auto* search = new QGroupBox(QStringLiteral("  Pesquisa  "), this);
    auto* s = new QGridLayout(search);
    cmbTipoData = new QComboBox(search);
    cmbTipoData->setObjectName(QStringLiteral("cmbTipoData"));
    // The order matters: btnPesquisarClick casts the index to BillDate, so a new entry or another
    // order here must go with a change there.
    cmbTipoData->addItems({QStringLiteral("Lançamento"), QStringLiteral("Vencimento"), QStringLiteral("Pagamento")});
    cmbTipoData->setCurrentIndex(1);
    edtDataIni = new ui::DateEdit(search);
    edtDataIni->setObjectName(QStringLiteral("edtDataIni"));
    edtDataFim = new ui::DateEdit(search);
    edtDataFim->setObjectName(QStringLiteral("edtDataFim"));
    auto text = [&](const char* name, int length) {
        auto* e = new ui::Edit(search);
        e->setObjectName(QString::fromLatin1(name));
        e->setMaxLength(length);
        return e;
    };
    edtNomeFornecedor = text("edtNomeFornecedor", 45);
    edtDocumento = text("edtDocumento", 10);
    edtCompetencia = text("edtCompetencia", 30);
    edtObservacao = text("edtObservacao", 50);
    btnPesquisar = ui::commandButton(search, "btnPesquisar", QStringLiteral("&Pesquisar"));
    auto* period = new QHBoxLayout;
    period->addWidget(cmbTipoData);
    period->addWidget(new QLabel(QStringLiteral("Período"), search));
    period->addWidget(edtDataIni);
    period->addWidget(new QLabel(QStringLiteral("até"), search));
    period->addWidget(edtDataFim);
    period->addStretch(1);
    s->addLayout(period, 0, 0, 1, 4);
    // Puts the label in `col` and its box in the next column, which is why the calls below use
    // columns 0 and 2.
    auto place = [&](int row, int col, const QString& caption, QWidget* box) {
        auto* l = new QLabel(caption, search);
        l->setBuddy(box);
        s->addWidget(l, row, col);
        s->addWidget(box, row, col + 1);
    };
    place(1, 0, QStringLiteral("Fornecedor"), edtNomeFornecedor);
    place(1, 2, QStringLiteral("Documento"), edtDocumento);
    place(2, 0, QStringLiteral("Competência"), edtCompetencia);
    place(2, 2, QStringLiteral("Observação"), edtObservacao);
    s->addWidget(btnPesquisar, 3, 3);
    auto* groups = new QHBoxLayout;
    // The positions of the texts in these three groups are the values cast to PaymentState,
    // BillOrder and Classification, so neither side can be reordered alone.
    grSituacaoPgto = radioGroup(this, groups, QStringLiteral("  Exibir  "), "grSituacaoPgto",
                                {QStringLiteral("Todas as Contas"), QStringLiteral("Contas Pagas"),
                                 QStringLiteral("Contas em Aberto")},
                                0);
    grOrdem = radioGroup(this, groups, QStringLiteral("  Pesquisa Organizada por   "), "grOrdem",
                         {QStringLiteral("Data Lançamento"), QStringLiteral("Data de Vencimento"),
                          QStringLiteral("Data de Pagamento"), QStringLiteral("Nome do Fornecedor")},
                         1);
    grClassificacao = radioGroup(this, groups, QStringLiteral("  Classificação  "), "grClassificacao",
                                 {QStringLiteral("Todos"), QStringLiteral("NORMAL"), QStringLiteral("ESPECIAL")}, 0);
    auto* top = new QHBoxLayout;
    top->addWidget(search, 1);
    top->addLayout(groups);

    gridDados = new ui::DbGrid(this);
    gridDados->setObjectName(QStringLiteral("gridDados"));
    ui::GridColumn bx = registers::searchColumn("BX", QStringLiteral("BX"), 30);
    gridDados->setColumns({bx,
                           registers::searchColumn("DTLAN", QStringLiteral("Data Lanc."), 80),
                           registers::searchColumn("NUMD", QStringLiteral("Documento"), 80),
                           registers::searchColumn("PEDIDO", QStringLiteral("Pedido"), 60),
                           registers::searchColumn("PARC", QStringLiteral("Parcela"), 60),
                           registers::searchColumn("DEBIT", QStringLiteral("Valor"), 80),
                           registers::searchColumn("PRED", QStringLiteral("Vencimento"), 80),
                           registers::searchColumn("NOMFOR", QStringLiteral("Nome do Fornecedor"), 200),
                           registers::searchColumn("DTPAG", QStringLiteral("Data Pgto"), 80),
                           registers::searchColumn("CREDI", QStringLiteral("Valor Pago"), 80),
                           registers::searchColumn("CONTA", QStringLiteral("Conta"), 70),
                           registers::searchColumn("HIST", QStringLiteral("Plano de Contas"), 160),
                           registers::searchColumn("COMPETENCIA", QStringLiteral("Competência"), 80),
                           registers::searchColumn("FORPGTO", QStringLiteral("Forma Pgto"), 100),
                           registers::searchColumn("CODIGO", QStringLiteral("CÓDIGO"), 60),
                           registers::searchColumn("HIST1", QStringLiteral("Histórico"), 180),
                           registers::searchColumn("HISTORICO", QStringLiteral("Comentários"), 180),
                           registers::searchColumn("PLCONH", QStringLiteral("Tipo"), 70)});
    // The grid only shows the rows; a bill is altered through its dialogs, after the checks made
    // there.
    gridDados->setEditTriggers(QAbstractItemView::NoEditTriggers);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addLayout(top);
    layout->addWidget(gridDados, 1);
    resize(1100, 640);

    connectGuarded(btnPesquisar, &QPushButton::clicked, [this] { btnPesquisarClick(); });
    connectGuarded(btnAdicionar, &QPushButton::clicked, [this] { btnAdicionarClick(); });
    connectGuarded(btnEditar, &QPushButton::clicked, [this] { btnEditarClick(); });
    connectGuarded(btnVisualizar, &QPushButton::clicked, [this] { btnVisualizarClick(); });
    // A double click views the bill and never alters it, whatever its state.
    connectGuarded(gridDados, &ui::DbGrid::rowDoubleClicked, [this] { btnVisualizarClick(); });
    connectGuarded(btnExcluir, &QPushButton::clicked, [this] { btnExcluirClick(); });
    connectGuarded(btnBaixar, &QPushButton::clicked, [this] { btnBaixarClick(); });
    connectGuarded(btnEstornar, &QPushButton::clicked, [this] { btnEstornarClick(); });
    connectGuarded(btnQuitar, &QPushButton::clicked, [this] { btnQuitarClick(); });
    connectGuarded(btnRecibo, &QPushButton::clicked, [this] { btnReciboClick(); });
    connectGuarded(btnRelatorio, &QPushButton::clicked, [this] { btnRelatorioClick(); });
    connectGuarded(btnCentroCustoRelatorio, &QPushButton::clicked, [this] { btnCentroCustoRelatorioClick(); });
    connectGuarded(btnFechar, &QPushButton::clicked, [this] { close(); });
    // A choice of "Exibir" or "Classificação" searches at once.
    connectGuarded(grSituacaoPgto, &QButtonGroup::idClicked, [this] { btnPesquisarClick(); });
    // idClicked comes from the user's click and not from setChecked, so building the groups starts
    // no search. grOrdem is not connected: a new order waits for the next search.
    connectGuarded(grClassificacao, &QButtonGroup::idClicked, [this] { btnPesquisarClick(); });
}

// qrPagar belongs to the data module and outlives the window, so the grid lets go of it before it
// is destroyed.
TfrmPagar::~TfrmPagar() {
    gridDados->setQuery(nullptr);
}

void TfrmPagar::firstShow() {
    // "Quitar" is offered only when the caller set ModoSuporte; hidden and disabled, it can't be
    // reached by keyboard either.
    const bool support = shell::callerFlags().ModoSuporte != 0;
    btnQuitar->setVisible(support);
    btnQuitar->setEnabled(support);
    edtDataIni->setDate(QDate::currentDate());
    edtDataFim->setDate(QDate::currentDate());
    // The lookups' lists hold no rows until a window searches them; the payment forms and the
    // expense chart are read whole for the lookups of the data dialogs.
    for (db::Query* q : {DM()->qrFornecedor, DM()->qrCentroCusto, DM()->qrCentroCustoConta}) {
        // Closed first, so that the new parameter value takes effect when the query is opened
        // again.
        q->close();
        // The supplier query names its search parameter differently from the two cost centre
        // queries.
        q->setParam(q == DM()->qrFornecedor ? QStringLiteral("xRazao") : QStringLiteral("xDescricao"), QString());
        q->open();
    }
    for (db::Query* q : {DM()->qrFormaPgto, DM()->qrPlanoContas}) {
        // Reopened even if already open, to bring in rows stored since they were last read.
        q->close();
        q->open();
    }
    edtNomeFornecedor->clear();
    gridDados->setQuery(DM()->qrPagar);
    // Both dates were set to today above, so they are valid and the window opens with the bills
    // due today, "Vencimento" being the date kind chosen at the start.
    btnPesquisarClick();
    edtDataIni->setFocus();
}

// Copies the controls into a BillSearch and reruns qrPagar with it. With an invalid date it warns
// and returns before touching the query, so the rows of the previous search stay.
void TfrmPagar::btnPesquisarClick() {
    BillSearch s;
    s.from = edtDataIni->date();
    s.to = edtDataFim->date();
    if (!s.from.isValid() || !s.to.isValid()) {
        ui::Messages::warning(refusal::invalidDate);
        (s.from.isValid() ? edtDataFim : edtDataIni)->setFocus();
        return;
    }
    // qBound turns the -1 of a combo without a selection into 0, "Lançamento", and keeps the cast
    // within the three entries.
    s.dateKind = static_cast<BillDate>(qBound(0, cmbTipoData->currentIndex(), 2));
    s.supplier = edtNomeFornecedor->text();
    s.document = edtDocumento->text();
    s.observation = edtObservacao->text();
    s.competence = edtCompetencia->text();
    // Each group had a button checked when it was built and is exclusive, so checkedId() is not
    // the -1 that stands for none.
    s.state = static_cast<PaymentState>(grSituacaoPgto->checkedId());
    s.classification = static_cast<Classification>(grClassificacao->checkedId());
    s.order = static_cast<BillOrder>(grOrdem->checkedId());
    searchBills(*DM()->qrPagar, s);
}

// A query that is not open counts as having no bill, so isActive is asked before isEmpty. The cast
// is there because q is const and isEmpty is not.
bool TfrmPagar::hasBill() const {
    const db::Query& q = *DM()->qrPagar;
    return q.isActive() && !const_cast<db::Query&>(q).isEmpty();
}

// Needs a current row, so call it only after hasBill() has returned true.
int TfrmPagar::currentBill() const {
    return static_cast<int>(DM()->qrPagar->fieldByName(QStringLiteral("CODIGO")).asInteger());
}

// Reruns the search and selects the bill with this code; 0 means there is none to return to. The
// result of locate is not used, because a bill just changed may no longer match the search, for
// example one settled while only open bills are shown.
void TfrmPagar::searchAgain(int code) {
    btnPesquisarClick();
    db::Query& q = *DM()->qrPagar;
    if (q.isActive() && code > 0)
        q.locate(QStringLiteral("CODIGO"), code);
}

void TfrmPagar::btnAdicionarClick() {
    TfrmPagarDadosAdd entry(this);
    entry.showModal();
    // One entry can save several bills. With codes 120 and 121 saved, 120 is selected; with
    // nothing saved, the 0 leaves the row where the search put it.
    searchAgain(entry.saved().isEmpty() ? 0 : entry.saved().first());
}

void TfrmPagar::btnEditarClick() {
    if (!hasBill()) {
        ui::Messages::warning(QStringLiteral("Selecione um registro para Alterar..."));
        return;
    }
    db::Query& q = *DM()->qrPagar;
    // Tested before edit(), so a refused bill never leaves the shared query in edit state.
    if (anythingPaid(q.fieldByName(QStringLiteral("CREDI")).asFloat())) {
        ui::Messages::warning(bills::paidCannotAlter);
        return;
    }
    // The dialog works on the current row of qrPagar, so the row must be in edit state before the
    // dialog is built.
    q.edit();
    TfrmPagarDados data(true, this);
    data.showModal();
}

void TfrmPagar::btnVisualizarClick() {
    if (!hasBill()) {
        ui::Messages::warning(QStringLiteral("Selecione um registro para Visualizar..."));
        return;
    }
    // The same dialog as for altering, but with false and without edit(), so the row is only
    // browsed.
    TfrmPagarDados data(false, this);
    data.showModal();
}

void TfrmPagar::btnExcluirClick() {
    if (!hasBill()) {
        ui::Messages::warning(QStringLiteral("Nenhum Lançamento selecionado, não é possível Excluir..."));
        return;
    }
    // Asked before the confirmation, so the user is not made to confirm something that will then
    // be refused.
    if (anythingPaid(DM()->qrPagar->fieldByName(QStringLiteral("CREDI")).asFloat())) {
        ui::Messages::warning(bills::paidCannotDelete);
        return;
    }
    if (!ui::Messages::confirm(QStringLiteral("Deseja realmente Excluir esse Lançamento?"), QStringLiteral("Exclusão"),
                               ui::Button::No))
        return;
    // Taken before the deletion and the new search, after which the current row may be another
    // bill.
    const int code = currentBill();
    // After a deletion there is no bill to return to, hence 0. If the write failed the bill is
    // still there and is selected again.
    searchAgain(runWrite([&](db::Transaction& tr) { deleteNewerBill(tr, code); }, shell::kDeleteFailed) ? 0 : code);
}

// Shared check of settling and reversing. It tests in turn for a bill, for today's cash register
// when that option is on, and for the state of the instalment; without a bill it returns false
// with no message.
bool TfrmPagar::mayOpenSettlement(bool reversal) {
    if (!hasBill())
        return false;
    db::Transaction& tr = DM()->BcoDadosTransaction();
    // With the option off, the day's register is not asked for, and a reversal is judged by the
    // amount paid instead of by PC.
    const bool cashRegister = controle1Option(tr, kCashRegisterOption);
    if (cashRegister && !cashRegisterOpen(tr, QDate::currentDate())) {
        ui::Messages::warning(QStringLiteral("Não existe Caixa Aberto para essa Data..."));
        return false;
    }
    db::Query& q = *DM()->qrPagar;
    const QString pc = q.fieldByName(QStringLiteral("PC")).asString();
    // Settling is refused when PC is "1". Reversing is refused when PC is "0" if the register
    // option is on, and when nothing was paid if it is off. So a row with PC "0" and CREDI 50 can
    // be reversed only with the option off.
    const bool allowed = !reversal            ? pc != QLatin1String("1")
                         : cashRegister       ? pc != QLatin1String("0")
                                              : q.fieldByName(QStringLiteral("CREDI")).asFloat() > 0;
    if (!allowed) {
        ui::Messages::warning(reversal ? QStringLiteral("Esta PARCELA não está BAIXADA...")
                                       : QStringLiteral("Esta PARCELA já está BAIXADA..."));
        return false;
    }
    return true;
}

void TfrmPagar::btnBaixarClick() {
    if (!mayOpenSettlement(false))
        return;
    // Kept before the dialog opens, since the new search moves the current row.
    const int code = currentBill();
    TfrmPagarBaixa settlement(*DM()->qrPagar, this);
    settlement.showModal();
    // Searched again even if the dialog was cancelled, as its outcome is not asked here.
    searchAgain(code);
}

void TfrmPagar::btnEstornarClick() {
    if (!mayOpenSettlement(true))
        return;
    const int code = currentBill();
    // Given the query itself, so the reversal works on its current row, which must not move before
    // the dialog is built.
    TfrmPagarEstorno reversal(*DM()->qrPagar, this);
    reversal.showModal();
    searchAgain(code);
}

void TfrmPagar::btnQuitarClick() {
    // The bill is tested first, so the right is not asked for when there is nothing to settle.
    if (!hasBill() || !shell::requirePosition(kPaymentsRight))
        return;
    if (!ui::Messages::confirm(QStringLiteral("Confirma a quitação desse lançamento?"), QStringLiteral("Confirmação"),
                               ui::Button::No))
        return;
    const int code = currentBill();
    // The result is not needed: the search that follows shows the bill as it is stored, settled or
    // not.
    runWrite([&](db::Transaction& tr) { settleWithoutPayment(tr, code); });
    searchAgain(code);
}

// Builds the receipt from the current row alone, without another search of the bills.
void TfrmPagar::btnReciboClick() {
    if (!hasBill()) {
        ui::Messages::warning(QStringLiteral("Selecione uma Conta para emitir o Recibo."));
        return;
    }
    db::Query& q = *DM()->qrPagar;
    ReceiptBill bill;
    bill.paid = q.fieldByName(QStringLiteral("CREDI")).asFloat();
    // A receipt tells of money the supplier received: what was paid of the bill, never its value.
    if (!(bill.paid > 0)) {
        ui::Messages::warning(QStringLiteral("Nenhum valor foi pago desta conta, não há recibo a emitir..."));
        return;
    }
    bill.reference = q.fieldByName(QStringLiteral("HIST1")).asString();
    bill.supplier = q.fieldByName(QStringLiteral("NOMFOR")).asString();
    const db::Field& paidOn = q.fieldByName(QStringLiteral("DTPAG"));
    // A null date is passed on as an invalid QDate, not as whatever asDate would make of it.
    bill.paidOn = paidOn.isNull() ? QDate() : paidOn.asDate();
    PayablesReceipt receipt(bill, readPrintedCompany(DM()->BcoDadosTransaction()));
    receipt.preview(this);
}

// Prints the rows already found, without searching again, so the listing holds the same bills as
// the grid.
void TfrmPagar::btnRelatorioClick() {
    if (!hasBill()) {
        ui::Messages::warning(kListingNoData);
        return;
    }
    db::Query& q = *DM()->qrPagar;
    // The listing goes through the same query the grid shows, which can move the current row; the
    // code is kept to return to it after the preview.
    const int code = currentBill();
    const auto order = static_cast<BillOrder>(grOrdem->checkedId());
    // The rows are grouped by the field of the order chosen in grOrdem, and the heading names the
    // period and date kind from the controls.
    BillListing listing(q, listingPeriod(edtDataIni->date(), edtDataFim->date(), cmbTipoData->currentText()),
                        {orderField(order), QString(), true}, readPrintedCompany(DM()->BcoDadosTransaction()));
    listing.preview(this);
    q.locate(QStringLiteral("CODIGO"), code);
}

void TfrmPagar::btnCentroCustoRelatorioClick() {
    TfrmCentroCustoRelatorio report(this);
    // Set before the report is shown; its firstShow fills the levels and leaves the dates alone,
    // so it opens on the period in use here.
    report.edtDataIni->setDate(edtDataIni->date());
    report.edtDataFim->setDate(edtDataFim->date());
    report.showModal();
}

// The search was written into a query that others use after this window, so it is reset here. The
// guard keeps an error in the reset from stopping Form::done, without which the window would not
// finish.
void TfrmPagar::done(int result) {
    ui::runGuarded([] { resetBillSearch(*DM()->qrPagar); });
    ui::Form::done(result);
}

#include "moc_untPagar.cpp"
