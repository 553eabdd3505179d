// The statement window on a posted ledger: each account's running balance from the balance before
// the period, the general cash with its account lines and the shop's position, the issued cheques,
// the cash flow of the open receivables and payables, and the list of latest movements.

#include "LedgerFixture.h"
#include "../shell/MainWindowFixture.h"

#include "accounts_payables/AccountsWindows.h"
#include "accounts_payables/CashPosting.h"
#include "accounts_payables/FinancePrintParts.h"
#include "accounts_payables/StatementFigures.h"
#include "accounts_payables/U_Altlanc.h"
#include "accounts_payables/U_Extcon.h"
#include "platform/db/Query.h"
#include "platform/report/PageModel.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/DbComboBox.h"
#include "platform/ui/DbGrid.h"
#include "shell/WindowRegistry.h"
#include "shell/WorkstationSettings.h"
#include "support/QStringPrinter.h"
#include "support/ReportTexts.h"

#include <QApplication>
#include <QAction>
#include <QCheckBox>
#include <QColor>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>

using namespace testsupport;

namespace cashtest {
namespace {

// Prints the statement window over the seeded ledger and compares the printed texts, by element
// name, with amounts worked out by hand. SetUp seeds the ledger before it opens the window; a test
// then ticks its boxes, types a period through choose, prints, and reads the document with
// textsOf, last and element. Further tests cover the list of latest movements, and a second
// fixture opens the statement from the main window's menu, where the user's rights decide. The
// running balances depend on the seeded movements and their order, so a change to the ledger
// shifts many expected figures at once.
class Statement : public LedgerFixture {
protected:
    void SetUp() override {
        seedLedger();
        w = std::make_unique<TF_Extcon>();
        activate(w.get());
    }
    // The window is destroyed here, while the fixture it was opened in is still whole.
    void TearDown() override { w.reset(); }

    // The period typed and, for one account, the account chosen in the list.
    void choose(const QDate& from, const QDate& to, const QString& conta = {}) {
        replaceText(w->MaskEdit1(), text(from));
        replaceText(w->MaskEdit2(), text(to));
        // An empty account means the general cash. The box is set before the account is chosen,
        // because ticking it clears the choice and unticking it enables the list.
        w->CaixaGeral()->setChecked(conta.isEmpty());
        if (!conta.isEmpty())
            w->DBLookupComboBox1()->setKeyValue(conta);
    }
    report::Document print() { return printed(w->Imprimir()); }

    static QString last(const report::Document& doc, const char* name) {
        const QStringList texts = textsOf(doc, QString::fromLatin1(name));
        return texts.isEmpty() ? QStringLiteral("<none>") : texts.last();
    }
    // Returns the first match in page order, or null when no page has the name; tests use that
    // null to prove that something was not printed. The pointer leads into the document passed in,
    // so that document must outlive it.
    static const report::Element* element(const report::Document& doc, const char* name) {
        for (const report::Page& p : doc.pages)
            if (const report::Element* e = p.find(QString::fromLatin1(name)))
                return e;
        return nullptr;
    }

    std::unique_ptr<TF_Extcon> w;
};

using CashFlow = Statement;

TEST_F(Statement, EachAccountsRunningBalanceEndsAtItsBalance) {
    // Each account's balances follow from its movements. For 101 they are +1.000,00, -120,50,
    // -200,00, +450,00 and +150,00, so credits make 1.600,00, debits 320,50, and the last balance
    // is 1.600,00 - 320,50 = 1.279,50.
    const struct {
        QString conta;
        QStringList balances;
        QString credits, debits;
    } cases[] = {
        {QStringLiteral("101"), {"1.000,00", "879,50", "679,50", "1.129,50", "1.279,50"}, "1.600,00", "320,50"},
        {QStringLiteral("202"), {"500,00", "800,00", "500,00", "350,00", "300,01"}, "800,00", "499,99"},
        {kCash, {"200,00", "120,00", "200,00", "275,25"}, "355,25", "80,00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.conta.toStdString());
        // The period starts at the ledger's first day, so nothing comes before it and the opening
        // balance is 0,00.
        choose(day(0), today(), c.conta);
        const report::Document doc = print();
        EXPECT_EQ(textsOf(doc, QStringLiteral("SALDO")), c.balances);
        EXPECT_EQ(last(doc, "QRLabelSaldoAnterior"), QStringLiteral("0,00"));
        EXPECT_EQ(last(doc, "QRLabelTotalCredito"), c.credits);
        EXPECT_EQ(last(doc, "QRLabelTotalDebito"), c.debits);
        EXPECT_EQ(last(doc, "QRLabelSaldoFinal"), c.balances.last());
        // Three sources must agree: the last printed balance, the balance stored for the account,
        // and the one the cash book adds up to.
        EXPECT_EQ(c.balances.last(), accounts_payables::amountText(balance(c.conta).toDouble()));
        // Sums of cents are not exact in binary, so the two are compared within a few units of the
        // last place rather than bit by bit.
        EXPECT_DOUBLE_EQ(balance(c.conta).toDouble(), cashBookBalance(c.conta));
        EXPECT_EQ(last(doc, "QRLabelTitulo"), QStringLiteral("EXTRATO DA CONTA %1  NO PERÍODO DE:   %2   ATÉ   %3")
                                                  .arg(c.conta, text(day(0)), text(today())));
        // One account's statement has no account lines nor position.
        EXPECT_EQ(element(doc, "QRLabelResultado"), nullptr);
    }
}

TEST_F(Statement, ThePeriodOpensWithEverythingBeforeIt) {
    // The last case runs through all accounts together. It opens with 679,50 + 800,00 + 200,00 =
    // 1.679,50, then moves by -300, +450, -80, +80 and +75,25 to 1.904,75, which is also the sum
    // of the three closings above it.
    const struct {
        QString conta;   // empty: every account
        const char* opening;
        QStringList balances;
        const char* closing;
    } cases[] = {
        {QStringLiteral("101"), "679,50", {"1.129,50"}, "1.129,50"},
        {QStringLiteral("202"), "800,00", {"500,00"}, "500,00"},
        {kCash, "200,00", {"120,00", "200,00", "275,25"}, "275,25"},
        {QString(), "1.679,50", {"1.379,50", "1.829,50", "1.749,50", "1.829,50", "1.904,75"}, "1.904,75"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.conta.toStdString());
        // The statement up to the day before closes where the period's opens.
        choose(day(0), day(10), c.conta);
        const QString before = last(print(), "QRLabelSaldoFinal");
        // The second period starts on the day after the first one ends, so no movement is counted
        // twice or lost between the two prints.
        choose(day(11), day(30), c.conta);
        const report::Document doc = print();
        EXPECT_EQ(last(doc, "QRLabelSaldoAnterior"), QString::fromLatin1(c.opening));
        EXPECT_EQ(before, QString::fromLatin1(c.opening));
        EXPECT_EQ(textsOf(doc, QStringLiteral("SALDO")), c.balances);
        EXPECT_EQ(last(doc, "QRLabelSaldoFinal"), QString::fromLatin1(c.closing));
    }
}

TEST_F(Statement, RowsTellTheirHistoryAndOnlyTheirAmounts) {
    // Account 202 has two movements in this period, 300 in and the same 300 out again two days
    // later, so each amount column should hold a single text.
    choose(day(10), day(15), QStringLiteral("202"));
    const report::Document doc = print();
    EXPECT_EQ(textsOf(doc, QStringLiteral("DTLAN")), (QStringList{text(day(10)), text(day(12))}));
    EXPECT_EQ(textsOf(doc, QStringLiteral("HISTORICO")),
              (QStringList{"PEDIDO Nº 77- CLIENTE 77", "ESTORNO DO RECEBIMENTO DO PEDIDO Nº 77"}));
    // A zero amount prints nothing: the credit on the first row, the debit on the second.
    EXPECT_EQ(textsOf(doc, QStringLiteral("CREDI")), QStringList{"300,00"});
    EXPECT_EQ(textsOf(doc, QStringLiteral("DEBIT")), QStringList{"300,00"});
    // The texts alone do not say which row they belong to. The higher position on the page ties
    // the credit to the first row and the debit to the second.
    EXPECT_LT(element(doc, "CREDI")->rect.top(), element(doc, "DEBIT")->rect.top());

    // A movement of nothing prints no amount, and still its balance; a period without rows
    // prints its opening balance and totals of zero.
    post([&](db::Transaction& tr) {
        // 404 is an account of the ledger that has no movement yet, so this credit of zero is its
        // only row.
        accounts_payables::CashPosting(tr).manualCredit({QStringLiteral("404"), day(1), 0, QStringLiteral("1020"),
                                                         QStringLiteral("ACERTO"), QString(), {}});
    });
    choose(day(0), today(), QStringLiteral("404"));
    const report::Document zero = print();
    EXPECT_TRUE(textsOf(zero, QStringLiteral("CREDI")).isEmpty());
    EXPECT_TRUE(textsOf(zero, QStringLiteral("DEBIT")).isEmpty());
    EXPECT_EQ(textsOf(zero, QStringLiteral("SALDO")), QStringList{"0,00"});

    // Account 101 did not move on these two days. It opens with 1.000,00 - 120,50 = 879,50 and
    // must close with the same amount.
    choose(day(3), day(4), QStringLiteral("101"));
    const report::Document empty = print();
    EXPECT_TRUE(textsOf(empty, QStringLiteral("SALDO")).isEmpty());
    EXPECT_EQ(last(empty, "QRLabelSaldoAnterior"), QStringLiteral("879,50"));
    EXPECT_EQ(last(empty, "QRLabelTotalCredito"), QStringLiteral("0,00"));
    EXPECT_EQ(last(empty, "QRLabelTotalDebito"), QStringLiteral("0,00"));
    EXPECT_EQ(last(empty, "QRLabelSaldoFinal"), QStringLiteral("879,50"));
}

TEST_F(Statement, GeneralCashListsTheStoredBalancesAndThePosition) {
    // No account is passed, so this is the general cash of every account.
    choose(day(30), today());
    const report::Document doc = print();
    EXPECT_EQ(last(doc, "QRLabelTitulo"),
              QStringLiteral("MOVIMENTO DE CAIXA NO PERÍODO DE:   %1   ATÉ   %2").arg(text(day(30)), text(today())));
    EXPECT_EQ(textsOf(doc, QStringLiteral("CONTA_NUMERO")),
              (QStringList{"Conta.:  101", "Conta.:  202", "Conta.:  404", "Conta.:  CX'3"}));
    // 404 is listed too, although its balance is zero: here the lines come from the stored
    // balances and not from the movements of the period.
    EXPECT_EQ(textsOf(doc, QStringLiteral("CONTA_SALDO")), (QStringList{"1.279,50", "300,01", "0,00", "275,25"}));
    // Debits and credits of each account are printed only when the lines are taken from the cash
    // book, as the next test asks.
    EXPECT_TRUE(textsOf(doc, QStringLiteral("CONTA_DEBITO")).isEmpty());
    // Here the first day of the period parts what is to come from what is overdue, while the
    // situation window parts them at today. The split differs but the sums do not: 2.150,00 +
    // 300,00 to receive and 1.750,00 + 80,00 to pay. The result is therefore 2.450,00 - 1.830,00 +
    // 1.854,76 = 2.474,76, the all-time result of the situation.
    const struct {
        const char* name;
        const char* value;
    } position[] = {
        {"QRLabelVendasDia", "1.234,56"},        // the order of the first day alone
        {"QRLabelReceberVencer", "2.150,00"},    // 800 + 250 + 500 + 600 due from the first day
        {"QRLabelReceberVencidas", "300,00"},    // the receipt reversed: open again
        {"QRLabelSaldoContas", "1.854,76"},
        {"QRLabelPagarVencer", "1.750,00"},
        {"QRLabelPagarVencidas", "80,00"},       // the payment reversed: open again
        {"QRLabelResultado", "2.474,76"},
    };
    for (const auto& p : position)
        EXPECT_EQ(last(doc, p.name), QString::fromLatin1(p.value)) << p.name;
    EXPECT_EQ(element(doc, "QRLabelResultado")->color, QColor(Qt::blue));
    // The box for issued cheques is not ticked, so their total must be missing altogether, not
    // printed as zero.
    EXPECT_EQ(element(doc, "QRLabelPre"), nullptr);

    // The stored balances whatever the period, rewritten for the user at each print.
    choose(day(0), day(1));
    EXPECT_EQ(textsOf(print(), QStringLiteral("CONTA_SALDO")), (QStringList{"1.279,50", "300,01", "0,00", "275,25"}));
    // Four rows after two prints, one for each account: the second print replaced the rows of the
    // first. Eight would mean that they piled up.
    EXPECT_EQ(committedCount(QStringLiteral("X_RECTEMP")), 4);
}

TEST_F(Statement, GeneralCashByTheCashBookShowsThePeriodOfEachAccount) {
    // This flag makes the account lines come from the cash book instead of the stored balances, so
    // they follow the period typed.
    setControleFlag(28, QLatin1Char('V'));
    post([&](db::Transaction& tr) {
        accounts_payables::CashPosting(tr).manualCredit({QStringLiteral("404"), day(35), 10, QStringLiteral("1020"),
                                                         QStringLiteral("DEPOIS"), QString(), {}});
    });
    choose(day(11), day(30));
    const report::Document doc = print();
    // 404 moved only after the period: not listed.
    EXPECT_EQ(textsOf(doc, QStringLiteral("CONTA_NUMERO")), (QStringList{"Conta.:  101", "Conta.:  202", "Conta.:  CX'3"}));
    // Each balance is the opening one plus the credits and less the debits of the period. For CX'3
    // that is 200,00 + 155,25 - 80,00 = 275,25, and for 202 it is 800,00 + 0,00 - 300,00 = 500,00.
    EXPECT_EQ(textsOf(doc, QStringLiteral("CONTA_SALDO")), (QStringList{"1.129,50", "500,00", "275,25"}));
    EXPECT_EQ(textsOf(doc, QStringLiteral("CONTA_DEBITO")), (QStringList{"0,00", "300,00", "80,00"}));
    EXPECT_EQ(textsOf(doc, QStringLiteral("CONTA_CREDITO")), (QStringList{"450,00", "0,00", "155,25"}));
    // 1.129,50 + 500,00 + 275,25 = 1.904,75. Taken from the cash book, the sum of the accounts
    // equals the closing balance of the printed rows; the stored balances also hold what was
    // posted after the period.
    EXPECT_EQ(last(doc, "QRLabelSaldoContas"), QStringLiteral("1.904,75"));
    EXPECT_EQ(last(doc, "QRLabelSaldoFinal"), QStringLiteral("1.904,75"));
}

TEST_F(Statement, OpenIssuedChequesAddToTheBalance) {
    w->ChequePre()->setChecked(true);
    choose(day(0), today(), QStringLiteral("101"));
    const report::Document one = print();
    EXPECT_EQ(textsOf(one, QStringLiteral("PRE_DOCUMENTO")), QStringList{"Doc. : 000123"});
    // The cheque is added to the account's closing balance: 1.279,50 + 300,00 = 1.579,50.
    EXPECT_EQ(textsOf(one, QStringLiteral("PRE_SALDO")), QStringList{"1.579,50"});

    // Every account's, by the day they may be cashed; the cleared one is left out.
    choose(day(0), today());
    const report::Document all = print();
    EXPECT_EQ(textsOf(all, QStringLiteral("PRE_CONTA")), (QStringList{"Conta: CX'3", "Conta: 101"}));
    EXPECT_EQ(textsOf(all, QStringLiteral("PRE_VALOR")), (QStringList{"50,00", "300,00"}));
    // The cheques run on from the sum of the accounts, in the order they are listed: 1.854,76 +
    // 50,00 = 1.904,76, then + 300,00 = 2.204,76.
    EXPECT_EQ(textsOf(all, QStringLiteral("PRE_SALDO")), (QStringList{"1.904,76", "2.204,76"}));
    EXPECT_EQ(last(all, "QRLabelPre"), QStringLiteral("350,00"));
    EXPECT_EQ(last(all, "QRLabelResultado"), QStringLiteral("2.474,76"));   // the cheques are not part of it
}

TEST_F(Statement, RefusesWhatItCannotPrint) {
    // Unticked and with no account chosen, the window does not know what to print. The message has
    // to be expected before the click that brings it up.
    w->CaixaGeral()->setChecked(false);
    EXPECT_TRUE(w->DBLookupComboBox1()->isEnabled());
    scripted.messages().expectMessage(accounts_payables::kChooseAccount);
    click(w->Imprimir());
    EXPECT_EQ(QApplication::focusWidget(), w->DBLookupComboBox1());   // where the account is chosen

    // An account is chosen first so that there is a choice for the tick to clear.
    w->DBLookupComboBox1()->setKeyValue(QStringLiteral("101"));
    w->CaixaGeral()->setChecked(true);   // ticking it clears the choice
    EXPECT_FALSE(w->DBLookupComboBox1()->isEnabled());
    EXPECT_FALSE(w->DBLookupComboBox1()->keyValue().isValid());

    // February has no 31st day, so the text has the shape of a date without being one.
    replaceText(w->MaskEdit1(), QStringLiteral("31/02/2026"));
    scripted.messages().expectMessage(accounts_payables::kInvalidPeriod);
    click(w->Imprimir());
    // A refused print must leave the button usable, so that the user can correct the date and try
    // again.
    EXPECT_TRUE(w->Imprimir()->isEnabled());
    // Neither refusal got as far as writing the work rows of the account lines.
    EXPECT_EQ(committedCount(QStringLiteral("X_RECTEMP")), 0);
}

TEST_F(Statement, OpensOnTodayWithTheSituationForThoseAllowed) {
    EXPECT_EQ(w->MaskEdit1()->text(), text(today()));
    EXPECT_EQ(w->MaskEdit2()->text(), text(today()));
    EXPECT_TRUE(w->CaixaGeral()->isChecked());
    EXPECT_TRUE(w->Situacao()->isEnabled());
    // The document is not looked at: what counts is that the buttons are enabled again afterwards
    // and the progress bar has run to its end.
    print();
    EXPECT_TRUE(w->Imprimir()->isEnabled());
    EXPECT_TRUE(w->Situacao()->isEnabled());
    EXPECT_EQ(w->ProgressBar1()->value(), w->ProgressBar1()->maximum());

    // The right is taken away before a second window is created, and that window is the one
    // checked; the one opened in SetUp was made with the right still granted.
    denyPositions({87});
    TF_Extcon denied;
    activate(&denied);
    EXPECT_FALSE(denied.Situacao()->isEnabled());
    scripted.messages().expectMessage(QStringLiteral("Usuário Não Autorizado..., Acesso Negado..."));
    // A disabled button ignores clicks, so the handler is called directly to show that it checks
    // the right for itself.
    denied.situacaoClick();   // reached however the button is pressed
    EXPECT_EQ(printed(denied.Imprimir()).pageCount(), 1);
    // Printing has to bring back the buttons as the rights allow. Enabling both without looking
    // would open the situation to this user after the first print.
    EXPECT_FALSE(denied.Situacao()->isEnabled());
}

TEST_F(CashFlow, ListsTheOpenReceivablesAndPayablesOfEachDate) {
    // An order being edited by the same user keeps its work rows.
    addRowWithKey(QStringLiteral("X_MOVITEMP"), {{QStringLiteral("USUARIO"), 1}, {QStringLiteral("DESCRICAO"), QStringLiteral("BANCADA")}},
                  QStringLiteral("COD1"), QStringLiteral("GEN_X_MOVITEMP_ID"));
    // This box turns the same print button to the cash flow, which lists open items by due date
    // instead of posted movements.
    w->FluxoCaixa()->setChecked(true);
    w->ChequePre()->setChecked(true);   // no part of a cash flow
    choose(day(0), today().addDays(30), QStringLiteral("101"));   // nor is the account
    const report::Document doc = print();

    EXPECT_EQ(last(doc, "QRLabelTitulo"),
              QStringLiteral("FLUXO DE CAIXA DO PERIODO:   %1   ATÉ   %2").arg(text(day(0)), text(today().addDays(30))));
    EXPECT_EQ(last(doc, "QRLabelSaldoContas"), QStringLiteral("1.854,76"));
    // Received and paid items and the instalment of no state are left out; each date's
    // receivables come before its payables.
    EXPECT_EQ(textsOf(doc, QStringLiteral("DATA")),
              (QStringList{text(day(10)), text(day(20)), text(today().addDays(-10)), text(today().addDays(-5)), text(today()),
                           text(today().addDays(5)), text(today().addDays(30))}));
    EXPECT_EQ(textsOf(doc, QStringLiteral("DESCRICAO")),
              (QStringList{"Contas a Receber", "Contas a Pagar", "Contas a Receber", "Contas a Pagar", "Contas a Receber",
                           "Contas a Pagar", "Contas a Receber", "Contas a Pagar", "Contas a Receber"}));
    // Every row prints both columns, with 0,00 in the one that does not apply, unlike the
    // statement, where a zero amount is left blank.
    EXPECT_EQ(textsOf(doc, QStringLiteral("RECEBER")),
              (QStringList{"300,00", "0,00", "800,00", "0,00", "250,00", "0,00", "500,00", "0,00", "600,00"}));
    EXPECT_EQ(textsOf(doc, QStringLiteral("PAGAR")),
              (QStringList{"0,00", "80,00", "0,00", "150,00", "0,00", "400,00", "0,00", "200,00", "0,00"}));
    // A date with 500.00 to receive and 200.00 to pay: its balance 500 then 300.
    EXPECT_EQ(textsOf(doc, QStringLiteral("SALDO")),
              (QStringList{"300,00", "-80,00", "800,00", "-150,00", "250,00", "-150,00", "500,00", "300,00", "600,00"}));
    // SALDO_DIA has one text for each date and carries on from the accounts: 1.854,76 + 300,00 =
    // 2.154,76, then - 80,00 = 2.074,76, and so on to 3.474,76. The bill due in sixty days lies
    // after the period and is not in it.
    EXPECT_EQ(textsOf(doc, QStringLiteral("SALDO_DIA")),
              (QStringList{"2.154,76", "2.074,76", "2.874,76", "2.724,76", "2.574,76", "2.874,76", "3.474,76"}));
    // The period starts with the ledger, so nothing fell due before it and the final balance
    // equals that of the last date.
    EXPECT_EQ(last(doc, "QRLabelReceberAntes"), QStringLiteral("0,00"));
    EXPECT_EQ(last(doc, "QRLabelPagarAntes"), QStringLiteral("0,00"));
    EXPECT_EQ(last(doc, "QRLabelSaldoFinal"), QStringLiteral("3.474,76"));

    // The row put in at the start is still the only one here: the cash flow keeps its nine rows in
    // a table of its own.
    EXPECT_EQ(committedCount(QStringLiteral("X_MOVITEMP")), 1);
    EXPECT_EQ(committedCount(accounts_payables::kCashFlowTable), 9);
}

TEST_F(CashFlow, WhatFellDueBeforeThePeriodEndsInTheFinalBalance) {
    w->FluxoCaixa()->setChecked(true);
    choose(today(), today().addDays(5));
    const report::Document doc = print();
    // The balances of the dates leave the earlier items out: 1.854,76 + 250,00 - 400,00 =
    // 1.704,76, then + 500,00 - 200,00 = 2.004,76.
    EXPECT_EQ(textsOf(doc, QStringLiteral("SALDO_DIA")), (QStringList{"1.704,76", "2.004,76"}));
    EXPECT_EQ(last(doc, "QRLabelReceberAntes"), QStringLiteral("1.100,00"));   // 300 + 800
    EXPECT_EQ(last(doc, "QRLabelPagarAntes"), QStringLiteral("230,00"));       // 80 + 150
    // Only the final balance takes in what fell due earlier: 2.004,76 + 1.100,00 - 230,00 =
    // 2.874,76.
    EXPECT_EQ(last(doc, "QRLabelSaldoFinal"), QStringLiteral("2.874,76"));
    // A later cash flow of the same user replaces the rows of the earlier one.
    EXPECT_EQ(committedCount(accounts_payables::kCashFlowTable), 4);
}

TEST_F(Statement, LatestMovementsAscendByDateAndOpenOnTheLatest) {
    TF_Altlanc latest;
    activate(&latest);
    db::Query& q = latest.Qy_Caixa();
    // The record number equals the number of records read, so the query stands on its last row.
    EXPECT_EQ(q.recNo(), q.recordCount());
    EXPECT_EQ(q.fieldByName(QStringLiteral("DTLAN")).asDate(), day(38));
    EXPECT_EQ(q.fieldByName(QStringLiteral("HIST1")).asString(), QStringLiteral("CONTA DE TELEFONE"));
    ui::DbGrid* grid = latest.DBGrid1();
    const int last = grid->model()->rowCount() - 1;
    // At least two rows are needed, or the loop over the dates below would compare nothing.
    ASSERT_GT(last, 0);
    // The grid's selection must agree with the query's position; checking one of them would not
    // prove the other.
    EXPECT_EQ(grid->currentIndex().row(), last);
    EXPECT_EQ(grid->model()->index(last, 3).data().toString(), QStringLiteral("49,99"));
    for (int row = 1; row <= last; ++row)
        EXPECT_LE(grid->queryModel()->value(row - 1, QStringLiteral("DTLAN")).toDate(),
                  grid->queryModel()->value(row, QStringLiteral("DTLAN")).toDate())
            << row;
    EXPECT_EQ(grid->model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("HISTORICO"));
    doubleClick(grid->viewport(), grid->visualRect(grid->model()->index(last, 0)).center());
    EXPECT_FALSE(latest.isVisible());
}

// Every movement is in the list however many came after it, and the list still opens on the
// latest: the first of the ledger is reached at the grid's top (scrolled up, Ctrl+Home), the
// movements in date order all the way, and a double click still closes the list.
TEST_F(Statement, LatestMovementsHoldEveryMovementBehindAThousandLaterOnes) {
    // The oldest movement and the number of rows are noted before the bulk insert, so that the end
    // of the test can look for both.
    const QVariantMap oldest = allRows(QStringLiteral("CAIXA"), QStringLiteral("DTLAN, CODIGO")).first();
    const int ledger = committedCount(QStringLiteral("CAIXA"));
    // The rows go straight into the table in one Firebird block, which spares 1,100 separate
    // postings. 'TODAY' gives them all the current date, later than the seeded movements, and the
    // rising generator leaves TARIFA 1100 as the latest.
    t.exec(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 1100) DO BEGIN "
                          "INSERT INTO CAIXA (CODIGO, CONTA, DTLAN, HIST1, DEBIT, CREDI) "
                          "VALUES (GEN_ID(GEN_CAIXA_ID, 1), '101', 'TODAY', 'TARIFA ' || :I, 1, 0); "
                          "I = I + 1; END END"));
    TF_Altlanc latest;
    activate(&latest);
    db::Query& q = latest.Qy_Caixa();
    ui::DbGrid* grid = latest.DBGrid1();
    QAbstractItemModel* m = grid->model();
    EXPECT_EQ(q.fieldByName(QStringLiteral("HIST1")).asString(), QStringLiteral("TARIFA 1100"));
    EXPECT_EQ(grid->currentIndex().row(), m->rowCount() - 1);
    EXPECT_LT(q.recordCount(), 1100);   // not every movement read to open on the latest

    // The code is looked up by row at each call, because a row number stops meaning the same
    // movement once earlier rows are put in above it.
    auto code = [&](int row) { return grid->queryModel()->value(row, QStringLiteral("CODIGO")).toInt(); };
    const int firstHeld = code(0);
    // Reaching the top of the scroll bar is what makes the list read earlier movements; settle
    // lets that work finish before the rows are looked at.
    grid->verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMinimum);
    settle();
    // The movement that was first is still at the top of the visible part, though its row number
    // has grown, so the view does not jump under the user.
    EXPECT_EQ(code(grid->rowAt(0)), firstHeld);   // the rows read come above the rows shown
    EXPECT_NE(code(0), firstHeld);
    // One Ctrl+Home reaches the first movement of all.
    pressKey(grid, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(q.fieldByName(QStringLiteral("CODIGO")).asInteger(), oldest.value(QStringLiteral("CODIGO")).toInt());
    // ASSERT here and in the loop: were the first movement not reached, or the order broken, the
    // test would stop at once instead of reporting row after row.
    ASSERT_EQ(code(0), oldest.value(QStringLiteral("CODIGO")).toInt());
    EXPECT_EQ(grid->currentIndex().row(), 0);
    // The seeded movements plus the 1,100 added: after Ctrl+Home every row is held, with none
    // missing and none read twice.
    EXPECT_EQ(m->rowCount(), ledger + 1100);
    for (int row = 1; row < m->rowCount(); ++row)
        ASSERT_LE(grid->queryModel()->value(row - 1, QStringLiteral("DTLAN")).toDate(),
                  grid->queryModel()->value(row, QStringLiteral("DTLAN")).toDate())
            << row;
    doubleClick(grid->viewport(), grid->visualRect(m->index(0, 0)).center());
    EXPECT_FALSE(latest.isVisible());
}

// The statement as the finance menu opens it: right 67 tested first.
class StatementMenu : public shelltest::MainWindowFixture {
protected:
    // The temporary folder is a member, so it exists before this body runs. The program folder is
    // pointed at it, and the windows are registered, before any test opens the main window.
    StatementMenu() {
        shell::setProgramFolder(settingsFolder.path());
        accounts_payables::registerWindows();
    }
    // The main window closes first, while its registration and folder still stand. The registry
    // and the program folder are shared by the whole program, so both are put back for the tests
    // that follow; the temporary folder itself goes after this body.
    ~StatementMenu() override {
        closeWindow();
        shell::registerWindow(QStringLiteral("TF_Extcon"), {});
        shell::setProgramFolder(QString());
    }
    // The user must be stored before the window opens and the password is typed. libera holds one
    // letter for each right.
    void logInWith(const QString& libera) {
        addUser(QStringLiteral("00002"), QStringLiteral("BETO"), QStringLiteral("123"), libera);
        openWindow();
        logIn(QStringLiteral("123"));
    }
    inline static const QString kEntry = QStringLiteral("Financeiro|Relatórios do Financeiro|Extratos de Contas Correntes");
    QTemporaryDir settingsFolder;
};

TEST_F(StatementMenu, OpensTheStatementForRight67Only) {
    // Every right is granted at first, so that the second half can take away a single one and show
    // that it alone decides.
    QString libera(140, QLatin1Char('S'));
    logInWith(libera);
    scripted.modal().expect(QStringLiteral("F_Extcon"), [](QDialog& d) {
        EXPECT_NE(dynamic_cast<TF_Extcon*>(&d), nullptr);
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Extrato de Conta Corrente"));
    });
    window->entry(kEntry)->trigger();
    settle();
    // Checked now, so that a statement that failed to open is reported in this half and not mixed
    // with the refusal below.
    scripted.verify();

    closeWindow();
    // Rights count from 1 and the string from 0, so right 67 is the letter at index 66.
    libera[66] = QLatin1Char('N');
    addUser(QStringLiteral("00003"), QStringLiteral("CIDA"), QStringLiteral("456"), libera);
    openWindow();
    logIn(QStringLiteral("456"));
    // No window is expected this time, only the refusal: the menu checks the right before it opens
    // anything.
    scripted.messages().expectMessage(QStringLiteral("Usuário Não Autorizado..., Acesso Negado..."));
    window->entry(kEntry)->trigger();
    settle();
    scripted.verify();
}

} // namespace
} // namespace cashtest
