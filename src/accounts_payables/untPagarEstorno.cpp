/*
 * Takes back all or part of what a bill has paid. The base dialog supplies the bill, through
 * shown(), and the account box; the constructor adds the bill's details, the date and the amount.
 * btnEstornarClick checks the amount against what was paid, fills a NewerReversal and has
 * reverseNewerBill carry it out inside runPosting. The window closes only when that succeeds.
 */
#include "accounts_payables/untPagarEstorno.h"

#include "accounts_payables/NewerSettlement.h"
#include "accounts_payables/NewerWindowParts.h"
#include "platform/db/Error.h"
#include "platform/text/ConversionError.h"
#include "platform/text/Format.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/DbComboBox.h"
#include "platform/ui/Messages.h"
#include "shell/CommitOrUndo.h"
#include "shell/TREdit.h"
#include "shell/U_DM.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace accounts_payables;

// The body already reads shown() and places cmbConta, which works because the base constructor has
// finished by then.
TfrmPagarEstorno::TfrmPagarEstorno(db::Query& bill, QWidget* owner)
    : BillDialog(QStringLiteral("frmPagarEstorno"), QStringLiteral("Estorno de Lannçamento da Conta a Pagar"), bill, owner) {
    const QString mask = QStringLiteral("##########,0.00");
    addIdentityFields();
    addBillField(QStringLiteral("Emissão"), fieldText("DATAD"), "edtEmissao");
    addBillField(QStringLiteral("Data da Baixa"), fieldText("DTPAG"), "edtDataBaixa");
    addBillField(QStringLiteral("Valor Parcial Pago"), text::formatFloat(mask, shown().credi), "edtValorPago");
    addBillField(QStringLiteral("Vencimento"), fieldText("PRED"), "edtVencimento");
    addBillField(QStringLiteral("Valor Original Devido"), text::formatFloat(mask, shown().debit), "edtValorOriginal");

    auto* inputs = new QGridLayout;
    inputs->addWidget(new QLabel(QStringLiteral("Conta"), this), 0, 0);
    inputs->addWidget(cmbConta, 0, 1);
    edtDataEstorno = dateBox("edtDataEstorno", QDate::currentDate());
    inputs->addWidget(new QLabel(QStringLiteral("Data do Estorno"), this), 1, 0);
    inputs->addWidget(edtDataEstorno, 1, 1);
    edtValorEstorno = new TRealEdit(this);
    edtValorEstorno->setObjectName(QStringLiteral("edtValorEstorno"));
    edtValorEstorno->SetFormatReal(fMoney);
    edtValorEstorno->SetFormatSize(QStringLiteral("10.2"));
    // Zero is refused by btnEstornarClick, so the amount to take back has to be typed, even when
    // it is the whole payment.
    edtValorEstorno->SetValue(0);
    inputs->addWidget(new QLabel(QStringLiteral("Valor Estorno"), this), 2, 0);
    inputs->addWidget(edtValorEstorno, 2, 1);

    btnEstornar = ui::commandButton(this, "btnEstornar", QStringLiteral("&Estornar"));
    btnCancelar = ui::commandButton(this, "btnCancelar", QStringLiteral("&Cancelar"));
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(billFields());
    layout->addLayout(inputs);
    layout->addStretch(1);
    layout->addLayout(buttonRow({btnEstornar, btnCancelar}));
    resize(720, 420);

    setTabOrder(edtDataEstorno, edtValorEstorno);
    setTabOrder(edtValorEstorno, btnEstornar);
    connectGuarded(btnEstornar, &QPushButton::clicked, [this] { btnEstornarClick(); });
    connectGuarded(btnCancelar, &QPushButton::clicked, [this] { close(); });
}

TfrmPagarEstorno::~TfrmPagarEstorno() = default;

void TfrmPagarEstorno::firstShow() {
    // The accounts are reopened before the focus goes to their box.
    reopenAccounts();
    cmbConta->setFocus();
}

void TfrmPagarEstorno::btnEstornarClick() {
    NewerReversal r;
    r.bill = shown().code;
    try {
        // Rounded before the checks, so that the amount compared is exactly the amount posted. One
        // that rounds to zero is refused as zero.
        r.amount = text::roundMoney(edtValorEstorno->GetValue());
    } catch (const text::ConversionError&) {
        // An amount that can't be read counts as zero and gets the same warning.
        r.amount = 0;
    }
    if (!(r.amount > 0)) {
        ui::Messages::warning(newer::reversalNotPositive);
        edtValorEstorno->setFocus();
        return;
    }
    // Equal is allowed and takes back the whole payment: with 100.00 paid, 100.00 passes and
    // 100.01 is refused.
    if (r.amount > shown().credi) {
        ui::Messages::warning(newer::reversalAbovePaid);
        edtValorEstorno->setFocus();
        return;
    }
    r.conta = chosenAccount();
    r.date = edtDataEstorno->date();
    // When the posting doesn't go through, the window stays open with the account, date and amount
    // as entered.
    if (runPosting({QStringLiteral("estorno")}, shownBill(),
                   [&](db::Transaction& tr) { return reverseNewerBill(tr, r); }))
        close();
}

#include "moc_untPagarEstorno.cpp"
