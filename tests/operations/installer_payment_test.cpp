// Paying an installer as a user pays him: the installer chosen, his balance proposed, the account,
// expense, history typed, "&Confirma"; or a credit with "Extra Caixa". The ledger, the cash rows
// and the account's balance read back committed.

#include "InstallersFixture.h"

#include "operations/InstallerPayment.h"
#include "operations/U_Pginstal.h"
#include "operations/WriteFailure.h"
#include "platform/db/Error.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/DbComboBox.h"
#include "shell/TREdit.h"

#include <ibase.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include "support/PressTwice.h"
#include "support/QStringPrinter.h"

using namespace testsupport;

namespace {

class Payment : public installerstest::InstallersFixture {
protected:
    void SetUp() override {
        addAccount(QStringLiteral("205"));
        addExpense(QStringLiteral("MAO DE OBRA"), QStringLiteral("3030"));
        zeca = addInstaller(QStringLiteral("ZECA"));
        addLedgerRow(zeca, QStringLiteral("ZECA"), QDate(2026, 1, 5), 300, 0, 500, 10);
        addLedgerRow(zeca, QStringLiteral("ZECA"), QDate(2026, 1, 9), 0, 100);
        w = std::make_unique<TF_Pginstal>();
        activate(w.get());
    }
    void TearDown() override { w.reset(); }

    void fillPayment(const QString& amount, const QString& history = QStringLiteral("ACERTO DE JANEIRO")) {
        choose(w->CbConta(), QStringLiteral("205"));
        choose(w->CbDespesa(), QStringLiteral("MAO DE OBRA"));
        if (!amount.isEmpty())
            replaceText(w->EdValor(), amount);
        replaceText(w->EdDoc(), QStringLiteral("CH 123"));
        w->EdHistorico()->clear();
        if (!history.isEmpty())
            replaceText(w->EdHistorico(), history);
    }
    QList<QVariantMap> cashRows() { return allRows(QStringLiteral("CAIXA")); }

    int zeca = 0;
    std::unique_ptr<TF_Pginstal> w;
};

} // namespace

TEST_F(Payment, TheBalanceIsProposedAndPayingItLeavesNothingOwed) {
    EXPECT_FALSE(w->BtConfirma()->isEnabled());
    choose(w->CbColocador(), QStringLiteral("ZECA"));
    EXPECT_DOUBLE_EQ(w->EdValor()->Value(), 200);
    EXPECT_EQ(w->Qy_Comicolo().recordCount(), 2);
    fillPayment({});
    EXPECT_TRUE(w->BtConfirma()->isEnabled());
    click(w->BtConfirma());

    EXPECT_DOUBLE_EQ(ledgerBalance(zeca), 0);
    const QVariantMap paid = ledger().last();
    EXPECT_DOUBLE_EQ(paid.value(QStringLiteral("DEBIT")).toDouble(), 200);
    EXPECT_TRUE(paid.value(QStringLiteral("CREDI")).isNull());
    EXPECT_EQ(paid.value(QStringLiteral("VENDA")).toInt(), 0);
    EXPECT_EQ(paid.value(QStringLiteral("CLIENTE")).toString(), QStringLiteral("Pagamento"));
    EXPECT_EQ(paid.value(QStringLiteral("HISTORICO")).toString(), QStringLiteral("ACERTO DE JANEIRO"));
    EXPECT_EQ(paid.value(QStringLiteral("COLOCADOR")).toString(), QStringLiteral("ZECA"));
    const QList<QVariantMap> caixa = cashRows();
    ASSERT_EQ(caixa.size(), 1);
    EXPECT_DOUBLE_EQ(caixa[0].value(QStringLiteral("DEBIT")).toDouble(), 200);
    EXPECT_EQ(caixa[0].value(QStringLiteral("HIST")).toString(), QStringLiteral("Pgto mão de obra, conf. pedido n. "));
    EXPECT_EQ(caixa[0].value(QStringLiteral("HIST1")).toString(), QStringLiteral("ACERTO DE JANEIRO"));
    EXPECT_EQ(caixa[0].value(QStringLiteral("PLCON")).toString(), QStringLiteral("3030"));
    EXPECT_EQ(caixa[0].value(QStringLiteral("NUMD")).toString(), QStringLiteral("CH 123"));
    const QList<QVariantMap> landeb = allRows(QStringLiteral("LANDEB"));
    ASSERT_EQ(landeb.size(), 1);
    EXPECT_EQ(landeb[0].value(QStringLiteral("N_CHEQUE")).toString(), QStringLiteral("CH 123"));
    EXPECT_EQ(landeb[0].value(QStringLiteral("CODFOR")).toInt(), 0);
    EXPECT_DOUBLE_EQ(balance(QStringLiteral("205")).toDouble(), -200);
    EXPECT_DOUBLE_EQ(cashBookBalance(QStringLiteral("205")), -200);
    // Ready for the next one: the grid shows the payment, the boxes are clear.
    EXPECT_EQ(w->Qy_Comicolo().recordCount(), 3);
    EXPECT_DOUBLE_EQ(w->EdValor()->Value(), 0);
    EXPECT_TRUE(w->EdHistorico()->text().isEmpty());
    EXPECT_TRUE(w->CbConta()->keyValue().isNull());
    EXPECT_FALSE(w->BtConfirma()->isEnabled());
}

TEST_F(Payment, WhatIsMissingOrRefusedWritesNothing) {
    struct Case {
        const char* installer;
        const char* amount;
        const char* history;
        QString message;
    };
    const Case cases[] = {
        {"ZECA", "0", "X", QStringLiteral("O valor não pode ser 0.00")},
        {"ZECA", "50", "", QStringLiteral("Histórico não pode ser em branco")},
        {"ZECA", "-50", "X", QStringLiteral("Ficaram campos obrigatório sem preenchimento...")},
        {"", "50", "X", QStringLiteral("Colocador não informado...")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        w->CbColocador()->setKeyValue({});
        if (*c.installer)
            choose(w->CbColocador(), QString::fromLatin1(c.installer));
        fillPayment(QString::fromLatin1(c.amount), QString::fromLatin1(c.history));
        scripted.messages().expectMessage(c.message);
        click(w->BtConfirma());
        scripted.verify();
    }
    EXPECT_EQ(ledger().size(), 2);
    EXPECT_TRUE(cashRows().isEmpty());
    EXPECT_TRUE(balance(QStringLiteral("205")).isNull());
}

TEST_F(Payment, ACashRowThatFailsLeavesLedgerAndBalanceAsTheyWere) {
    failInsertsWhere(QStringLiteral("LANDEB"), QStringLiteral("N_CHEQUE"), QStringLiteral("CH 123"));
    choose(w->CbColocador(), QStringLiteral("ZECA"));
    fillPayment(QStringLiteral("150"));
    scripted.messages().expectError(QStringLiteral("Houve erro na gravação!"));
    click(w->BtConfirma());
    EXPECT_EQ(ledger().size(), 2);
    EXPECT_TRUE(cashRows().isEmpty());
    EXPECT_TRUE(balance(QStringLiteral("205")).isNull());
    EXPECT_DOUBLE_EQ(w->EdValor()->Value(), 150);   // what was typed stays for another try
}

// A lost connection says in its own words whether anything was stored (a commit whose answer was
// lost says it was, or that it cannot tell): never hidden behind "Houve erro na gravação!", which
// the user would take for "nothing was stored".
TEST_F(Payment, ALostConnectionIsToldInItsOwnWords) {
    const QString lost = QStringLiteral("A conexão com o servidor caiu enquanto o pagamento do colocador era gravado. "
                                        "Não foi possível conferir se ele foi gravado.");
    scripted.messages().expectError(lost);
    operations::showWriteFailure(db::Error(lost, {isc_net_read_err}, -902));
    scripted.verify();
}

TEST_F(Payment, ExtraCaixaCreditsTheLedgerAloneANegativeValueIncluded) {
    choose(w->CbColocador(), QStringLiteral("ZECA"));
    choose(w->CbConta(), QStringLiteral("205"));
    click(w->CkExtraCaixa());
    EXPECT_TRUE(w->CbConta()->keyValue().isNull());
    EXPECT_FALSE(w->CbConta()->isEnabled());
    EXPECT_TRUE(w->BtConfirma()->isEnabled());
    replaceText(w->EdValor(), QStringLiteral("-30"));
    replaceText(w->EdHistorico(), QStringLiteral("DESCONTO DE QUEBRA"));
    click(w->BtConfirma());
    EXPECT_DOUBLE_EQ(ledgerBalance(zeca), 170);
    const QVariantMap credit = ledger().last();
    EXPECT_DOUBLE_EQ(credit.value(QStringLiteral("CREDI")).toDouble(), -30);
    EXPECT_EQ(credit.value(QStringLiteral("CLIENTE")).toString(), QStringLiteral("Pagamento"));
    EXPECT_TRUE(cashRows().isEmpty());
    EXPECT_TRUE(allRows(QStringLiteral("LANDEB")).isEmpty());
    EXPECT_TRUE(balance(QStringLiteral("205")).isNull());
    // The box stays ticked and the confirm waits for it to be clicked twice.
    EXPECT_TRUE(w->CkExtraCaixa()->isChecked());
    EXPECT_FALSE(w->BtConfirma()->isEnabled());
    click(w->CkExtraCaixa());
    click(w->CkExtraCaixa());
    EXPECT_TRUE(w->BtConfirma()->isEnabled());
}

// Two workstations shown the same balance: the first pays it, the second is told the balance changed
// and pays nothing until the installer is chosen again. A window's own payments and credits since it
// proposed the balance are no change.
TEST_F(Payment, AnotherWorkstationPayingTheSameBalanceIsRefused) {
    choose(w->CbColocador(), QStringLiteral("ZECA"));
    TF_Pginstal other;
    activate(&other);
    choose(other.CbColocador(), QStringLiteral("ZECA"));
    EXPECT_DOUBLE_EQ(other.EdValor()->Value(), 200);

    fillPayment({});
    click(w->BtConfirma());
    EXPECT_DOUBLE_EQ(ledgerBalance(zeca), 0);

    choose(other.CbConta(), QStringLiteral("205"));
    choose(other.CbDespesa(), QStringLiteral("MAO DE OBRA"));
    replaceText(other.EdHistorico(), QStringLiteral("ACERTO DE JANEIRO"));
    scripted.messages().expectMessage(operations::kInstallerBalanceChanged.arg(QStringLiteral("200,00"), QStringLiteral("0,00")));
    click(other.BtConfirma());
    scripted.verify();
    EXPECT_DOUBLE_EQ(ledgerBalance(zeca), 0);
    EXPECT_EQ(cashRows().size(), 1);
    EXPECT_DOUBLE_EQ(balance(QStringLiteral("205")).toDouble(), -200);

    // The first window goes on: a credit and an advance on what it knows.
    click(w->CkExtraCaixa());
    replaceText(w->EdValor(), QStringLiteral("40"));
    replaceText(w->EdHistorico(), QStringLiteral("AJUSTE"));
    click(w->BtConfirma());
    click(w->CkExtraCaixa());
    fillPayment(QStringLiteral("90"), QStringLiteral("ADIANTAMENTO"));
    click(w->BtConfirma());
    EXPECT_DOUBLE_EQ(ledgerBalance(zeca), -50);

    // Chosen again, the other window proposes the balance as it is now and pays.
    choose(other.CbColocador(), QStringLiteral("ZECA"));
    EXPECT_DOUBLE_EQ(other.EdValor()->Value(), -50);
    replaceText(other.EdValor(), QStringLiteral("10"));
    click(other.BtConfirma());
    EXPECT_DOUBLE_EQ(ledgerBalance(zeca), -60);
    EXPECT_DOUBLE_EQ(balance(QStringLiteral("205")).toDouble(), cashBookBalance(QStringLiteral("205")));
}

// "&Confirma" pressed twice in a row each way, a payment from the account and a credit off the
// cash book alike: each is written once.
TEST_F(Payment, APaymentOrACreditPressedTwiceIsWrittenOnce) {
    double owed = 200;
    for (const bool extraCaixa : {false, true})
        for (const TwoPresses way : kTwoPresses) {
            SCOPED_TRACE(std::string(describe(way)) + (extraCaixa ? ", Extra Caixa" : ""));
            choose(w->CbColocador(), QStringLiteral("ZECA"));
            if (extraCaixa) {
                if (!w->CkExtraCaixa()->isChecked())
                    click(w->CkExtraCaixa());
                else {   // ticked again to be enabled
                    click(w->CkExtraCaixa());
                    click(w->CkExtraCaixa());
                }
                replaceText(w->EdValor(), QStringLiteral("10"));
                replaceText(w->EdHistorico(), QStringLiteral("ACERTO"));
            } else {
                fillPayment(QStringLiteral("10"));
            }
            const qsizetype cash = cashRows().size();
            ASSERT_TRUE(w->BtConfirma()->isEnabled());

            pressTwice(w->BtConfirma(), way);
            scripted.verify();

            owed += extraCaixa ? 10 : -10;
            EXPECT_DOUBLE_EQ(ledgerBalance(zeca), owed);
            EXPECT_EQ(cashRows().size(), cash + (extraCaixa ? 0 : 1));
        }
    EXPECT_DOUBLE_EQ(balance(QStringLiteral("205")).toDouble(), -40);
    EXPECT_DOUBLE_EQ(cashBookBalance(QStringLiteral("205")), -40);
}

TEST_F(Payment, OfTwoInstallersOfOneNameTheFirstIsChosen) {
    const int other = addInstaller(QStringLiteral("ZECA"));
    addLedgerRow(other, QStringLiteral("ZECA"), QDate(2026, 2, 1), 999);
    w.reset();
    w = std::make_unique<TF_Pginstal>();
    activate(w.get());
    choose(w->CbColocador(), QStringLiteral("ZECA"));
    EXPECT_DOUBLE_EQ(w->EdValor()->Value(), 200);
}
