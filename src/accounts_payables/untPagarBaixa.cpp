/*
 * Collects the payment of one bill and hands it over as a single NewerPayment. The bill's figures
 * come from shown() of the base dialog, and due() derives from them the amount still open, which
 * firstShow proposes as the payment. A period lists received cheques; double clicks mark them, and
 * the running total of the marks feeds both the difference shown and the payment box. This class
 * posts nothing until btnSalvarClick has checked account and amount; it then passes everything to
 * payNewerBill through runPosting and closes when that succeeds.
 */
#include "accounts_payables/untPagarBaixa.h"

#include "accounts_payables/NewerWindowParts.h"
#include "platform/db/Error.h"
#include "platform/db/Statement.h"
#include "platform/text/ConversionError.h"
#include "platform/text/Format.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/DbComboBox.h"
#include "platform/ui/Messages.h"
#include "shell/CommitOrUndo.h"
#include "shell/TREdit.h"
#include "shell/U_DM.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace accounts_payables;

namespace {

const QString kDueMask = QStringLiteral("##########,0.00");
const QString kChequeAboveDue = QStringLiteral("O Valor desse cheque é Maior o Valor Devido");

// The order is that of the table's header labels and, from Emitente on, of the columns in the
// listCheques query, so Valor is 4 in both. Only position 0 differs: the table has the mark there
// and the query the cheque's CODIGO. Columns stands last and so gives the count of 11; a new
// column goes before it, and into the labels too.
enum ChequeColumn { Mark, Emitente, Documento, Vencimento, Valor, Banco, Agencia, Conta, Data, Destino, Pedido, Columns };

} // namespace

// The boxes about the bill are filled here once, as text. cmbConta is not created here: it comes
// from BillDialog and is only placed in the layout.
TfrmPagarBaixa::TfrmPagarBaixa(db::Query& bill, QWidget* owner)
    : BillDialog(QStringLiteral("frmPagarBaixa"), QStringLiteral("Baixa da Conta a Pagar"), bill, owner) {
    addIdentityFields();
    addBillField(QStringLiteral("Pedido"), fieldText("PEDIDO"), "edtPedido");
    addBillField(QStringLiteral("Emissão"), fieldText("DATAD"), "edtEmissao");
    addBillField(QStringLiteral("Vencimento"), fieldText("PRED"), "edtVencimento");
    addBillField(QStringLiteral("Valor Original"), text::formatFloat(kDueMask, shown().debit), "edtValorOriginal");
    addBillField(QStringLiteral("Valor Parcial Pago"), text::formatFloat(kDueMask, shown().credi), "edtValorPago");
    edtValorDevido = addBillField(QStringLiteral("Valor Devido"), text::formatFloat(kDueMask, due()), "edtValorDevido");

    auto* inputs = new QGridLayout;
    inputs->addWidget(new QLabel(QStringLiteral("Conta"), this), 0, 0);
    inputs->addWidget(cmbConta, 0, 1);
    // The date of this payment starts on today, also for the rest of a bill partly paid before: the
    // earlier payment's date is not this one's, a user held to today could never pay the rest on
    // it, and the open cash register that "Baixar" found is today's.
    edtDataPagamento = dateBox("edtDataPagamento", QDate::currentDate());
    inputs->addWidget(new QLabel(QStringLiteral("Data desse Pagamento"), this), 1, 0);
    inputs->addWidget(edtDataPagamento, 1, 1);
    edtValorPagamento = new TRealEdit(this);
    edtValorPagamento->setObjectName(QStringLiteral("edtValorPagamento"));
    edtValorPagamento->SetFormatReal(fMoney);
    edtValorPagamento->SetFormatSize(QStringLiteral("10.2"));
    inputs->addWidget(new QLabel(QStringLiteral("Valor desse Pagamento"), this), 2, 0);
    inputs->addWidget(edtValorPagamento, 2, 1);

    grpChequeProprio = new QGroupBox(QStringLiteral("  Pagamento com Cheque Próprio  "), this);
    auto* own = new QHBoxLayout(grpChequeProprio);
    edtNumeroCheque = new QLineEdit(grpChequeProprio);
    edtNumeroCheque->setObjectName(QStringLiteral("edtNumeroCheque"));
    edtNumeroCheque->setMaxLength(10);
    edtVencimentoCheque = new ui::DateEdit(grpChequeProprio);
    edtVencimentoCheque->setObjectName(QStringLiteral("edtVencimentoCheque"));
    own->addWidget(new QLabel(QStringLiteral("Número Cheque"), grpChequeProprio));
    own->addWidget(edtNumeroCheque);
    own->addWidget(new QLabel(QStringLiteral("Vencimento Cheque"), grpChequeProprio));
    own->addWidget(edtVencimentoCheque);

    chkChequesTerceiros = new QCheckBox(QStringLiteral("Pagamento com Cheques de Terceiros"), this);
    chkChequesTerceiros->setObjectName(QStringLiteral("chkChequesTerceiros"));
    pnlCheques = new QWidget(this);
    pnlCheques->setObjectName(QStringLiteral("pnlCheques"));
    auto* panel = new QVBoxLayout(pnlCheques);
    auto* period = new QHBoxLayout;
    edtChequeIni = new ui::DateEdit(pnlCheques);
    edtChequeIni->setObjectName(QStringLiteral("edtChequeIni"));
    edtChequeFim = new ui::DateEdit(pnlCheques);
    edtChequeFim->setObjectName(QStringLiteral("edtChequeFim"));
    period->addWidget(new QLabel(QStringLiteral("Período"), pnlCheques));
    period->addWidget(edtChequeIni);
    period->addWidget(new QLabel(QStringLiteral("Até"), pnlCheques));
    period->addWidget(edtChequeFim);
    period->addStretch(1);
    gridCheques = new QTableWidget(0, Columns, pnlCheques);
    gridCheques->setObjectName(QStringLiteral("gridCheques"));
    gridCheques->setHorizontalHeaderLabels({QStringLiteral("BX"), QStringLiteral("Emitente"), QStringLiteral("Documento"),
                                            QStringLiteral("Vencimento"), QStringLiteral("Valor"), QStringLiteral("Banco"),
                                            QStringLiteral("Agência"), QStringLiteral("Conta"), QStringLiteral("Data"),
                                            QStringLiteral("Destino"), QStringLiteral("Pedido")});
    // With cell editing off, a double click is free to mark or unmark the cheque of its row.
    gridCheques->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridCheques->setSelectionBehavior(QAbstractItemView::SelectRows);
    gridCheques->setAlternatingRowColors(true);
    gridCheques->verticalHeader()->hide();
    gridCheques->setColumnWidth(Mark, 30);
    auto* totals = new QHBoxLayout;
    edtValorMarcados = new QLineEdit(pnlCheques);
    edtValorMarcados->setObjectName(QStringLiteral("edtValorMarcados"));
    edtDiferenca = new QLineEdit(pnlCheques);
    edtDiferenca->setObjectName(QStringLiteral("edtDiferenca"));
    // Both boxes hold results written by showMarks, so they take neither typing nor the focus.
    for (QLineEdit* e : {edtValorMarcados, edtDiferenca}) {
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
    }
    totals->addWidget(new QLabel(QStringLiteral("Valor dos Cheques Marcados"), pnlCheques));
    totals->addWidget(edtValorMarcados);
    totals->addWidget(new QLabel(QStringLiteral("Diferença:"), pnlCheques));
    totals->addWidget(edtDiferenca);
    panel->addLayout(period);
    panel->addWidget(gridCheques, 1);
    panel->addLayout(totals);

    btnSalvar = ui::commandButton(this, "btnSalvar", QStringLiteral("&Salvar"));
    btnCancelar = ui::commandButton(this, "btnCancelar", QStringLiteral("&Cancelar"));

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(billFields());
    layout->addLayout(inputs);
    layout->addWidget(grpChequeProprio);
    layout->addWidget(chkChequesTerceiros);
    layout->addWidget(pnlCheques, 1);
    layout->addLayout(buttonRow({btnSalvar, btnCancelar}));
    resize(860, 720);

    // Enter: Conta, Número Cheque, Vencimento Cheque, "&Salvar"; the date, the value, "&Salvar".
    setTabOrder(cmbConta, edtNumeroCheque);
    setTabOrder(edtNumeroCheque, edtVencimentoCheque);
    setTabOrder(edtVencimentoCheque, btnSalvar);
    setTabOrder(edtDataPagamento, edtValorPagamento);
    setTabOrder(edtValorPagamento, btnSalvar);

    // toggled is sent only on a change, so the panel's first state is set by firstShow and not by
    // this connection.
    connectGuarded(chkChequesTerceiros, &QCheckBox::toggled, [this](bool on) { pnlCheques->setVisible(on); });
    // The search runs when the end date is finished. Changing the start date alone leaves the list
    // as it was until the end box is finished again.
    connectGuarded(edtChequeFim, &QLineEdit::editingFinished, [this] { listCheques(); });
    connectGuarded(gridCheques, &QTableWidget::cellDoubleClicked, [this](int row, int) { toggleCheque(row); });
    connectGuarded(btnSalvar, &QPushButton::clicked, [this] { btnSalvarClick(); });
    connectGuarded(btnCancelar, &QPushButton::clicked, [this] { close(); });
}

TfrmPagarBaixa::~TfrmPagarBaixa() = default;

// The difference is rounded because doubles rarely hold cents exactly: 0.30 - 0.10 gives
// 0.19999999999999998, and a payment of 0.20 would then be refused as above what is due.
double TfrmPagarBaixa::due() const {
    return text::roundMoney(shown().debit - shown().credi);
}

// Proposes the whole amount still due, so a full payment needs no typing. The cheque panel starts
// hidden to agree with its unticked check box.
void TfrmPagarBaixa::firstShow() {
    pnlCheques->setVisible(false);
    reopenAccounts();
    edtValorPagamento->SetValue(due());
    cmbConta->setFocus();
}

// Fills the table anew with the cheques falling due in the period that also meet kChequeInHand.
// cheques_, marked_ and the table rows grow together and share one index, which toggleCheque
// relies on, so the table must not be sorted or lose rows on its own.
void TfrmPagarBaixa::listCheques() {
    const QDate from = edtChequeIni->date(), to = edtChequeFim->date();
    // Both dates are needed to search. A new list would also drop marks whose values are already
    // in markedTotal_ and in the payment box.
    if (!from.isValid() || !to.isValid() || markedTotal_ > 0)
        return;   // a list with marks stays as it is until they are taken off
    db::Statement st(DM()->BcoDadosTransaction(),
                     QStringLiteral("select CODIGO, EMITENTE, DOCUMENTO, DTVEN, VALOR, BANCO, AGENCIA, CONTA, DATA, "
                                    "DESTINO, PEDIDO from Cheques where DTVEN between :xDataIni and :xDataFim and ")
                         + kChequeInHand + QStringLiteral(" order By DTVEN, CODIGO"));
    st.bind(QStringLiteral("xDataIni"), QDateTime(from, QTime(0, 0)));
    // The end runs to the last second of its day, so a due date stored with a time of day still
    // falls in the period.
    st.bind(QStringLiteral("xDataFim"), QDateTime(to, QTime(23, 59, 59)));
    st.openCursor();
    cheques_.clear();
    marked_.clear();
    gridCheques->setRowCount(0);
    while (st.fetch()) {
        const int row = gridCheques->rowCount();
        gridCheques->insertRow(row);
        // Rounded before it is kept, so the value summed in markedTotal_ is the one the row shows.
        const double valor = text::roundMoney(st.value(4).toDouble());
        cheques_ << ChosenCheque{st.value(0).toInt(), st.value(2).toString(), valor};
        marked_ << false;
        auto cell = [&](int column, const QString& text) { gridCheques->setItem(row, column, new QTableWidgetItem(text)); };
        // The mark cell needs an item even without text: item() returns null for a cell that has
        // none, and the lines below and toggleCheque use the result directly.
        cell(Mark, QString());
        // The mark shows what the dialog counts and hands on; only a double click (toggleCheque)
        // changes it. A mark a click or Space could tick would show a cheque chosen that the
        // payment neither sums nor hands on.
        gridCheques->item(row, Mark)->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        gridCheques->item(row, Mark)->setCheckState(Qt::Unchecked);
        cell(Emitente, st.value(1).toString());
        cell(Documento, st.value(2).toString());
        cell(Vencimento, text::dateToStr(st.value(3).toDate()));
        cell(Valor, text::formatFloat(kDueMask, valor));
        cell(Banco, st.value(5).toString());
        cell(Agencia, st.value(6).toString());
        cell(Conta, st.value(7).toString());
        // A null DATA leaves the cell empty. DTVEN needs no such test, since a null never
        // satisfies the query's between.
        cell(Data, st.value(8).isNull() ? QString() : text::dateToStr(st.value(8).toDate()));
        cell(Destino, st.value(9).toString());
        cell(Pedido, st.value(10).toString());
    }
    st.closeCursor();
    showMarks();
}

// Marks or unmarks one cheque, keeping marked_, markedTotal_, the box in the table and the payment
// amount in step. A row outside the list is ignored.
void TfrmPagarBaixa::toggleCheque(int row) {
    if (row < 0 || row >= cheques_.size())
        return;
    if (!marked_[row]) {
        // A cheque is taken whole or not at all, so it must fit in what the marks leave open. With
        // 100.00 due and 60.00 marked, a cheque of 40.00 passes and one of 40.01 is refused. The
        // 0.001 absorbs the error of doubles and is too small to let a cent through.
        if (cheques_[row].valor > text::roundMoney(due() - markedTotal_) + 0.001) {
            ui::Messages::warning(kChequeAboveDue);
            return;
        }
        marked_[row] = true;
        markedTotal_ = text::roundMoney(markedTotal_ + cheques_[row].valor);
    } else {
        marked_[row] = false;
        markedTotal_ = text::roundMoney(markedTotal_ - cheques_[row].valor);
    }
    gridCheques->item(row, Mark)->setCheckState(marked_[row] ? Qt::Checked : Qt::Unchecked);
    showMarks();
    // The marks overwrite whatever amount was typed. Taking off the last one leaves zero, which
    // btnSalvarClick refuses until an amount is entered.
    edtValorPagamento->SetValue(markedTotal_);
}

// Called after each listing and each change of a mark. With 100.00 due and 60.00 marked, the
// difference shown is 40.00.
void TfrmPagarBaixa::showMarks() {
    edtValorMarcados->setText(text::formatFloat(kDueMask, markedTotal_));
    edtDiferenca->setText(text::formatFloat(kDueMask, text::roundMoney(due() - markedTotal_)));
    // The panel cannot be hidden while cheques are marked.
    chkChequesTerceiros->setEnabled(!marked_.contains(true));
}

// The checks go from account to amount to the partial payment question, and each refusal returns
// with the window open and nothing posted.
void TfrmPagarBaixa::btnSalvarClick() {
    NewerPayment p;
    p.bill = shown().code;
    // The same two figures due() works from go along with the payment.
    p.shownDebit = shown().debit;
    p.shownCredi = shown().credi;
    p.conta = chosenAccount();
    if (p.conta.isEmpty()) {
        ui::Messages::warning(newer::noAccount);
        cmbConta->setFocus();
        return;
    }
    try {
        // Text that is no number becomes zero in the handler below, so it gets the same refusal as
        // an amount that is not positive.
        p.amount = text::roundMoney(edtValorPagamento->GetValue());
    } catch (const text::ConversionError&) {
        p.amount = 0;
    }
    // Written as a negation so that a NaN, for which every comparison is false, is refused too.
    if (!(p.amount > 0)) {
        ui::Messages::warning(newer::paymentNotPositive);
        cmbConta->setFocus();
        return;
    }
    // Both sides went through roundMoney, so paying exactly what is due is not refused over a
    // stray fraction.
    if (p.amount > due()) {
        ui::Messages::warning(newer::paymentAboveDue);
        cmbConta->setFocus();
        return;
    }
    // Asks only when the bill stays partly open. For a bill of 100.00 with 30.00 already paid,
    // 50.00 makes 80.00 and is asked about, while 70.00 completes it and goes straight on.
    if (text::roundMoney(p.shownCredi + p.amount) < p.shownDebit
        && !ui::Messages::confirm(QStringLiteral("Deseja realmente fazer a Baixa Parcial desse lançamento?"),
                                  QStringLiteral("Confirmação"), ui::Button::No)) {
        edtValorPagamento->setFocus();
        return;
    }
    p.date = edtDataPagamento->date();
    // The number decides whether there is an own cheque: with it blank or only spaces, the due
    // date typed beside it is not used.
    if (!edtNumeroCheque->text().trimmed().isEmpty())
        p.ownCheque = NewerOwnCheque{edtNumeroCheque->text().trimmed(), edtVencimentoCheque->date()};
    // Only the marked cheques go into the payment, in the order of the list.
    for (int i = 0; i < cheques_.size(); ++i)
        if (marked_[i])
            p.receivedCheques << cheques_[i];
    // p is captured by reference and so must be used before this method returns. When runPosting
    // returns false the window is not closed here, and the user can change the entries and save
    // again.
    if (runPosting({QStringLiteral("pagamento")}, shownBill(),
                   [&](db::Transaction& tr) { return payNewerBill(tr, p); }))
        close();
}

#include "moc_untPagarBaixa.cpp"
