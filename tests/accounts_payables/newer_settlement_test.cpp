// Settlement and reversal of the newer payables model as a user drives them from the payables
// window: payments in part and in full, from an account, with received cheques or the shop's own
// cheque, reversals, and what is refused; every balance stays the sum of its cash book.

#include "NewerPayablesFixture.h"

#include "accounts_payables/untPagar.h"
#include "accounts_payables/untPagarBaixa.h"
#include "accounts_payables/untPagarDadosAdd.h"
#include "accounts_payables/untPagarEstorno.h"
#include "accounts_payables/untCentroCustoSelecao.h"
#include "accounts_payables/CostCentrePicker.h"
#include "platform/db/Query.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/DbComboBox.h"
#include "platform/ui/Edit.h"
#include "shell/LookupForm.h"
#include "shell/TREdit.h"
#include "shell/U_DM.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTableWidget>
#include <QTest>

#include "support/PressTwice.h"
#include "support/QStringPrinter.h"

using namespace testsupport;
using ui::Button;

namespace {

// The question the payment dialog asks when the amount typed is below what is due. The script is
// given its full wording, so the tests that pay in part share this one copy.
const QString kPartial = QStringLiteral("Deseja realmente fazer a Baixa Parcial desse lançamento?");

// Drives the payables window through its two modal dialogs. A test hands settle() or reverse() the
// steps to take inside the dialog, then reads the tables once the dialog is gone. Account 101
// starts at 1.000,00 and 205 at 200,00, the figures the balance checks below count from.
class NewerSettlement : public newerpayablestest::NewerPayablesFixture {
protected:
    // The dialog is modal, so its steps must be scripted before the click on "Baixar" that opens
    // it; they run inside that click, which is why they may hold references to the test's locals.
    // The cast relies on the name frmPagarBaixa belonging to a TfrmPagarBaixa. The payables window
    // is activated again afterwards, since the dialog had taken the focus. Inside this class the
    // name hides testsupport::settle.
    void settle(int bill, const std::function<void(TfrmPagarBaixa&)>& action) {
        select(bill);
        scripted.modal().expect(QStringLiteral("frmPagarBaixa"), [action](QDialog& d) { action(static_cast<TfrmPagarBaixa&>(d)); });
        click(w->btnBaixar);
        activate(w.get());
    }
    // Works as settle() does, for the reversal dialog. The bill must be one that "Estornar"
    // accepts, otherwise a warning comes in place of the dialog and the steps never run.
    void reverse(int bill, const std::function<void(TfrmPagarEstorno&)>& action) {
        select(bill);
        scripted.modal().expect(QStringLiteral("frmPagarEstorno"), [action](QDialog& d) { action(static_cast<TfrmPagarEstorno&>(d)); });
        click(w->btnEstornar);
        activate(w.get());
    }
    // The received cheques due in the period listed, as leaving "Até" lists them.
    static void listCheques(TfrmPagarBaixa& b, const QDate& from, const QDate& to) {
        // The click toggles the box, so this is meant for a dialog where it is still clear. Both
        // dates are set before the focus enters the last date box and leaves it, because it is the
        // leaving that lists the cheques, and they are listed for the dates held at that moment.
        click(b.chkChequesTerceiros);
        b.edtChequeIni->setDate(from);
        b.edtChequeFim->setDate(to);
        focus(b.edtChequeFim);
        focus(b.edtValorPagamento);
    }
    // A double click toggles: the first marks the cheque, a second on the same row takes the mark
    // off. It lands on column 1, away from the check mark in column 0, and goes to the viewport
    // because that is the widget of an item view that receives the mouse.
    static void markCheque(TfrmPagarBaixa& b, int row) {
        doubleClick(b.gridCheques->viewport(), b.gridCheques->visualRect(b.gridCheques->model()->index(row, 1)).center());
    }
    // Where an item view draws a cell's check box, as its delegate finds it.
    static QRect checkIndicatorOf(QAbstractItemView* view, const QModelIndex& cell) {
        // The style reserves room for a check box only if the option says the cell has one, so the
        // feature is set by hand. The rectangle returned is in viewport coordinates, ready for a
        // mouse click there.
        QStyleOptionViewItem option;
        option.initFrom(view->viewport());
        option.rect = view->visualRect(cell);
        option.features |= QStyleOptionViewItem::HasCheckIndicator;
        option.state |= QStyle::State_Enabled;
        return view->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, view);
    }
    static double value(TRealEdit* box) { return box->GetValue(); }
    QList<QVariantMap> rowsOf(const char* table) { return allRows(QString::fromLatin1(table)); }
    // The table must hold at least one row, as last() on an empty list is undefined. The tests
    // call it after a payment or a reversal that has just written one.
    QVariantMap lastRowOf(const char* table) { return rowsOf(table).last(); }
};

TEST_F(NewerSettlement, ABillOfFourInstalmentsIsPaidInPartWithAChequeReversedAndDeleted) {
    addCostCentre(QStringLiteral("OBRA NORTE"), 1);
    addCostCentre(QStringLiteral("GRANITO"), 2);
    // Due in 10 days, it falls within the 30 days the payment dialog is asked to list further
    // down.
    const int cheque = addReceivedCheque(100, QDate::currentDate().addDays(10), QStringLiteral("850001"));
    openPayables();
    // Dialogs open within dialogs here: each inner one is scripted from inside the outer one's
    // steps, before the button that opens it is clicked. The two lookups are expected in the order
    // their buttons are pressed, supplier first, then chart of accounts.
    scripted.modal().expect(QStringLiteral("frmPagarDadosAdd"), [this](QDialog& dialog) {
        auto& e = static_cast<TfrmPagarDadosAdd&>(dialog);
        for (const char* lookup : {"frmPesqFornecedor", "frmPesqPlanoContas"})
            scripted.modal().expect(QString::fromLatin1(lookup),
                                    [](QDialog& l) { click(static_cast<shell::LookupForm&>(l).btnSelecionar); });
        click(e.btnFornecedor);
        click(e.btnPlanoContas);
        // The amount is that of one instalment, not of the whole purchase: with 4 instalments the
        // first is due 250,00 below, not 62,50.
        replaceText(e.edtValor, QStringLiteral("250,00"));
        e.edtParcelas->setValue(4);
        // The two clicks on "Adicionar" take both cost centres, and every instalment saved gets
        // its own pair of links: 4 bills with 2 links each.
        scripted.modal().expect(QStringLiteral("frmCentroCustoSelecao"), [](QDialog& s) {
            auto& p = *static_cast<TfrmCentroCustoSelecao&>(s).picker;
            click(p.btnAdicionar);
            click(p.btnAdicionar);
        });
        click(e.btnCentroCusto);
        click(e.btnSalvar);
    });
    click(w->btnAdicionar);
    activate(w.get());
    const QList<int> instalments = bills();
    ASSERT_EQ(instalments.size(), 4);
    for (int b : instalments)
        EXPECT_EQ(links(b).size(), 2);

    // The first instalment paid in part with the received cheque, from account 101.
    settle(instalments[0], [&](TfrmPagarBaixa& b) {
        EXPECT_EQ(b.edtValorDevido->text(), QStringLiteral("250,00"));
        EXPECT_DOUBLE_EQ(value(b.edtValorPagamento), 250.0);
        b.cmbConta->setKeyValue(QStringLiteral("101"));
        listCheques(b, QDate::currentDate(), QDate::currentDate().addDays(30));
        ASSERT_EQ(b.gridCheques->rowCount(), 1);
        markCheque(b, 0);
        // Marking the cheque replaces the amount proposed: 250,00 falls to the cheque's 100,00,
        // which leaves a difference of 250 - 100 = 150,00 and makes the save ask about a payment
        // in part.
        EXPECT_DOUBLE_EQ(value(b.edtValorPagamento), 100.0);
        EXPECT_EQ(b.edtDiferenca->text(), QStringLiteral("150,00"));
        scripted.messages().expectConfirmation(kPartial, Button::Yes);
        click(b.btnSalvar);
    });
    QVariantMap first = bill(instalments[0]);
    EXPECT_DOUBLE_EQ(first.value(QStringLiteral("CREDI")).toDouble(), 100.0);
    // PC stays "0" while something is still due, although CREDI already holds the 100,00 paid and
    // the account and date of the payment are filled in.
    EXPECT_EQ(first.value(QStringLiteral("PC")).toString(), QStringLiteral("0"));
    EXPECT_EQ(first.value(QStringLiteral("CONTA")).toString(), QStringLiteral("101"));
    EXPECT_EQ(first.value(QStringLiteral("DTPAG")).toDate(), QDate::currentDate());
    // The local key named cheque hides the fixture's method of that name, hence the explicit this.
    EXPECT_EQ(this->cheque(cheque).value(QStringLiteral("BX")).toString(), QStringLiteral("1"));
    EXPECT_EQ(this->cheque(cheque).value(QStringLiteral("DESTINO")).toString(), QStringLiteral("PEDREIRA SUL"));
    const QVariantMap debit = lastRowOf("CAIXA");
    EXPECT_DOUBLE_EQ(debit.value(QStringLiteral("DEBIT")).toDouble(), 100.0);
    EXPECT_EQ(debit.value(QStringLiteral("CONTA")).toString(), QStringLiteral("101"));
    EXPECT_EQ(debit.value(QStringLiteral("PARC")).toString(), QStringLiteral("1/4"));
    EXPECT_DOUBLE_EQ(lastRowOf("LANDEB").value(QStringLiteral("DEBIT")).toDouble(), 100.0);
    // Paying with a received cheque still debits the account chosen: 1000 - 100 = 900, matched by
    // one debit of 100,00 in CAIXA and one in LANDEB.
    EXPECT_DOUBLE_EQ(balance(QStringLiteral("101")).toDouble(), 900.0);
    EXPECT_TRUE(todaysLog().contains(QStringLiteral("PAGAMENTO DE CONTAS, SISTEMA PADRÃO  - DATA = ")));

    // The second paid in full and reversed in full.
    settle(instalments[1], [&](TfrmPagarBaixa& b) {
        b.cmbConta->setKeyValue(QStringLiteral("205"));
        click(b.btnSalvar);   // the whole amount due: no question
    });
    EXPECT_EQ(bill(instalments[1]).value(QStringLiteral("PC")).toString(), QStringLiteral("1"));
    reverse(instalments[1], [&](TfrmPagarEstorno& r) {
        // The reversal proposes the account the payment came from. The key is trimmed so that
        // blanks padding it do not matter to the comparison.
        EXPECT_EQ(r.cmbConta->keyValue().toString().trimmed(), QStringLiteral("205"));
        replaceText(r.edtValorEstorno, QStringLiteral("250"));
        click(r.btnEstornar);
    });
    const QVariantMap second = bill(instalments[1]);
    EXPECT_DOUBLE_EQ(second.value(QStringLiteral("CREDI")).toDouble(), 0.0);
    EXPECT_EQ(second.value(QStringLiteral("PC")).toString(), QStringLiteral("0"));
    // 200 - 250 + 250 = 200. The payment took the account to -50 in between, and the dialog
    // accepted it without a question.
    EXPECT_DOUBLE_EQ(balance(QStringLiteral("205")).toDouble(), 200.0);
    EXPECT_TRUE(todaysLog().contains(QStringLiteral("ESTORNO DE CONTAS  - DATA = ")));

    // The fourth deleted with its links.
    select(instalments[3]);
    scripted.messages().expectConfirmation(QStringLiteral("Deseja realmente Excluir esse Lançamento?"), Button::Yes);
    click(w->btnExcluir);
    // Deleting one instalment leaves its three sisters in place, and the links of the third show
    // that the links removed were those of the deleted bill alone.
    EXPECT_EQ(bills(), instalments.mid(0, 3));
    EXPECT_TRUE(links(instalments[3]).isEmpty());
    EXPECT_EQ(links(instalments[2]).size(), 2);

    expectBalanceIsCashBook(QStringLiteral("101"));
    expectBalanceIsCashBook(QStringLiteral("205"));
}

TEST_F(NewerSettlement, APaymentInPartAsksAndTheRestIsOfferedNext) {
    const int b = addBill(300, QDate(2024, 3, 15));
    openPayables();
    settle(b, [&](TfrmPagarBaixa& d) {
        d.cmbConta->setKeyValue(QStringLiteral("101"));
        replaceText(d.edtValorPagamento, QStringLiteral("100"));
        // Counted inside the dialog, just before the first press, so that the comparison after the
        // answer No covers that press and nothing else.
        const int before = moneyRows();
        scripted.messages().expectConfirmation(kPartial, Button::No);
        click(d.btnSalvar);
        EXPECT_EQ(moneyRows(), before);
        // After a No the dialog stays open with the focus back on the amount, so the same press
        // can be repeated and asks the same question again.
        EXPECT_EQ(QApplication::focusWidget(), d.edtValorPagamento);
        scripted.messages().expectConfirmation(kPartial, Button::Yes);
        click(d.btnSalvar);
    });
    EXPECT_DOUBLE_EQ(bill(b).value(QStringLiteral("CREDI")).toDouble(), 100.0);
    EXPECT_EQ(bill(b).value(QStringLiteral("PC")).toString(), QStringLiteral("0"));
    // The second payment starts from what the first left: 300 - 100 = 200 due, proposed whole,
    // with the account of the first payment already chosen. As it equals what is due, no question
    // is scripted.
    settle(b, [&](TfrmPagarBaixa& d) {
        EXPECT_EQ(d.edtValorDevido->text(), QStringLiteral("200,00"));
        EXPECT_DOUBLE_EQ(value(d.edtValorPagamento), 200.0);
        EXPECT_EQ(d.cmbConta->keyValue().toString().trimmed(), QStringLiteral("101"));
        click(d.btnSalvar);
    });
    // CREDI adds the payments up, 100 + 200 = 300, and PC turns to "1" only now that nothing is
    // left. The account pays the same sum: 1000 - 300 = 700.
    EXPECT_DOUBLE_EQ(bill(b).value(QStringLiteral("CREDI")).toDouble(), 300.0);
    EXPECT_EQ(bill(b).value(QStringLiteral("PC")).toString(), QStringLiteral("1"));
    EXPECT_DOUBLE_EQ(balance(QStringLiteral("101")).toDouble(), 700.0);
    expectBalanceIsCashBook(QStringLiteral("101"));
}

// "&Salvar" and "&Estornar" pressed twice in a row each way: the dialog closes with the first
// press, so each bill is paid, and 50,00 of it taken back, once.
TEST_F(NewerSettlement, APaymentAndAReversalPressedTwiceAreEachMadeOnce) {
    QList<int> bills;
    // One unpaid bill for each of the four ways of pressing twice, so that no round starts from a
    // bill an earlier one has touched.
    for (int i = 0; i < 4; ++i)
        bills << addBill(300, QDate(2024, 3, 15));
    openPayables();
    for (int i = 0; i < 4; ++i) {
        const TwoPresses way = kTwoPresses[i];
        SCOPED_TRACE(describe(way));
        settle(bills[i], [&](TfrmPagarBaixa& d) {
            d.cmbConta->setKeyValue(QStringLiteral("101"));
            replaceText(d.edtValorPagamento, QStringLiteral("300"));
            pressTwice(d.btnSalvar, way);
        });
        EXPECT_DOUBLE_EQ(bill(bills[i]).value(QStringLiteral("CREDI")).toDouble(), 300.0);
        reverse(bills[i], [&](TfrmPagarEstorno& r) {
            replaceText(r.edtValorEstorno, QStringLiteral("50"));
            pressTwice(r.btnEstornar, way);
        });
        // Checked in each round, so that a dialog or message that was scripted and never came is
        // reported under the way of pressing that caused it.
        scripted.verify();
        EXPECT_DOUBLE_EQ(bill(bills[i]).value(QStringLiteral("CREDI")).toDouble(), 250.0);
        // Each round takes 300 from the account and gives 50 back, so the balance goes 750, 500,
        // 250, 0. A second payment or reversal getting through would show here as well as in the
        // bill's CREDI.
        EXPECT_DOUBLE_EQ(balance(QStringLiteral("101")).toDouble(), 1000.0 - 250 * (i + 1));
    }
    expectBalanceIsCashBook(QStringLiteral("101"));
}

TEST_F(NewerSettlement, APaymentWithoutAccountOrAboveWhatIsDueIsRefused) {
    const int b = addBill(300, QDate(2024, 3, 15));
    openPayables();
    const int before = moneyRows();
    settle(b, [&](TfrmPagarBaixa& d) {
        // Each case breaks one rule and keeps the others, so the message tells which check refused
        // it. 300,01 is one cent above the 300,00 due, the closest amount that must be refused.
        const struct {
            const char* account;
            const char* amount;
            const char* message;
        } cases[] = {
            {"", "300", "Uma Conta deve ser selecionada para a Baixa"},
            {"101", "0", "O Valor dessa Baixa deve ser Maior do que 0 (Zero)"},
            {"101", "300,01", "O Valor dessa Baixa deve ser Menor ou Igual ao Valor Devido"},
        };
        // Each refusal goes back to "Conta", the first box of the payment.
        for (const auto& c : cases) {
            // An empty account name stands for no account at all and is handed over as a null
            // value, not as an empty key.
            d.cmbConta->setKeyValue(*c.account ? QVariant(QString::fromLatin1(c.account)) : QVariant());
            replaceText(d.edtValorPagamento, QString::fromLatin1(c.amount));
            scripted.messages().expectWarning(QString::fromUtf8(c.message));
            click(d.btnSalvar);
            EXPECT_EQ(QApplication::focusWidget(), d.cmbConta) << c.message;
        }
    });
    EXPECT_EQ(moneyRows(), before);
    // Null and not zero: a bill on which nothing was ever paid has no CREDI, so even a 0 written
    // there would show that a refusal had touched it.
    EXPECT_TRUE(bill(b).value(QStringLiteral("CREDI")).isNull());
}

TEST_F(NewerSettlement, ABillChangedAtAnotherWorkstationMeanwhileIsNotPaid) {
    const int b = addBill(300, QDate(2024, 3, 15));
    openPayables();
    const int before = moneyRows();
    settle(b, [&](TfrmPagarBaixa& d) {
        d.cmbConta->setKeyValue(QStringLiteral("101"));
        // The change comes after the dialog has read the bill and before "Salvar". The dialog
        // still offers the 300,00 it read, the whole amount to its knowledge, so no question about
        // a payment in part comes and it is the save that discovers the change.
        t.exec(QStringLiteral("update CONTASP set CREDI = 250 where CODIGO = %1").arg(b));   // paid there
        scripted.messages().expectWarning(
            QStringLiteral("Esta conta foi alterada ou baixada em outra estação. Nada foi gravado; abra a baixa de novo."));
        click(d.btnSalvar);
        // The refusal leaves the dialog open, so it has to be closed by hand.
        click(d.btnCancelar);
    });
    EXPECT_EQ(moneyRows(), before);
    EXPECT_DOUBLE_EQ(bill(b).value(QStringLiteral("CREDI")).toDouble(), 250.0);
}

// Typing a cheque number turns the payment into a row of PRED: the bill is settled at once, while
// CAIXA, LANDEB and the balance stay as they were.
TEST_F(NewerSettlement, AnOwnChequePaysWithItsChequeAloneAndMovesNoBalance) {
    const int b = addBill(300, QDate(2024, 3, 15));
    openPayables();
    const int caixa = committedCount(QStringLiteral("CAIXA"));
    const int landeb = committedCount(QStringLiteral("LANDEB"));
    settle(b, [&](TfrmPagarBaixa& d) {
        d.cmbConta->setKeyValue(QStringLiteral("101"));
        typeText(d.edtNumeroCheque, QStringLiteral("000123"));
        d.edtVencimentoCheque->setDate(QDate(2024, 6, 30));
        click(d.btnSalvar);
    });
    EXPECT_EQ(committedCount(QStringLiteral("CAIXA")), caixa);
    EXPECT_EQ(committedCount(QStringLiteral("LANDEB")), landeb);
    EXPECT_DOUBLE_EQ(balance(QStringLiteral("101")).toDouble(), 1000.0);
    const QList<QVariantMap> cheques = rowsOf("PRED");
    ASSERT_EQ(cheques.size(), 1);
    const QVariantMap c = cheques[0];
    EXPECT_EQ(c.value(QStringLiteral("DOCUMENTO")).toString(), QStringLiteral("000123"));
    // The date kept is the cheque's own due date, not the day of the payment.
    EXPECT_EQ(c.value(QStringLiteral("DTVEN")).toDate(), QDate(2024, 6, 30));
    EXPECT_DOUBLE_EQ(c.value(QStringLiteral("VALOR")).toDouble(), 300.0);
    EXPECT_EQ(c.value(QStringLiteral("CONTA")).toString(), QStringLiteral("101"));
    EXPECT_EQ(c.value(QStringLiteral("BANCO")).toString(), QStringLiteral("341"));
    EXPECT_EQ(c.value(QStringLiteral("N_BANCO")).toString(), QStringLiteral("CONTA 101"));
    EXPECT_EQ(c.value(QStringLiteral("EMITENTE")).toString(), QStringLiteral("PEDREIRA SUL"));
    EXPECT_EQ(c.value(QStringLiteral("BAIXA")).toString(), QStringLiteral("0"));
    EXPECT_EQ(c.value(QStringLiteral("CODCONTASP")).toInt(), b);
    EXPECT_TRUE(c.value(QStringLiteral("CODCAIXA_EMISSAO")).isNull());   // the clearing debits it
    EXPECT_EQ(bill(b).value(QStringLiteral("PC")).toString(), QStringLiteral("1"));
    EXPECT_TRUE(todaysLog().contains(QStringLiteral("PAGAMENTO DE CONTAS, SISTEMA PADRÃO ")));

    // Reversed: the cheque is torn up and, never having left the account, credits nothing back.
    reverse(b, [&](TfrmPagarEstorno& r) {
        replaceText(r.edtValorEstorno, QStringLiteral("300"));
        click(r.btnEstornar);
    });
    EXPECT_TRUE(rowsOf("PRED").isEmpty());
    EXPECT_DOUBLE_EQ(bill(b).value(QStringLiteral("CREDI")).toDouble(), 0.0);
    EXPECT_EQ(committedCount(QStringLiteral("CAIXA")), caixa);
    EXPECT_EQ(committedCount(QStringLiteral("LANDEB")), landeb);
    EXPECT_DOUBLE_EQ(balance(QStringLiteral("101")).toDouble(), 1000.0);
    expectBalanceIsCashBook(QStringLiteral("101"));
}

TEST_F(NewerSettlement, ReceivedChequesAreMarkedUpToWhatIsDueAndLeftUnmarkedOnCancel) {
    // The three fall due on consecutive days, and the rows are addressed in that order below: row
    // 0 is the 80, row 1 the 200, row 2 the 50.
    const QDate due = QDate::currentDate().addDays(5);
    const QList<int> cheques{addReceivedCheque(80, due, QStringLiteral("1")), addReceivedCheque(200, due.addDays(1), QStringLiteral("2")),
                             addReceivedCheque(50, due.addDays(2), QStringLiteral("3"))};
    const int b = addBill(150, QDate(2024, 3, 15));
    openPayables();
    settle(b, [&](TfrmPagarBaixa& d) {
        listCheques(d, QDate::currentDate(), due.addDays(10));
        ASSERT_EQ(d.gridCheques->rowCount(), 3);
        markCheque(d, 0);
        scripted.messages().expectWarning(QStringLiteral("O Valor desse cheque é Maior o Valor Devido"));
        markCheque(d, 1);   // 200 is above the 70 left
        markCheque(d, 2);
        // Of the 150 due, 80 leaves 70; the 200 is refused and adds nothing; the 50 fits. Marked:
        // 80 + 50 = 130, difference 150 - 130 = 20.
        EXPECT_DOUBLE_EQ(value(d.edtValorPagamento), 130.0);
        EXPECT_EQ(d.edtValorMarcados->text(), QStringLiteral("130,00"));
        EXPECT_EQ(d.edtDiferenca->text(), QStringLiteral("20,00"));
        // The box that shows the cheques is locked while any of them is marked, and is free again
        // once the last mark is taken off.
        EXPECT_FALSE(d.chkChequesTerceiros->isEnabled());
        EXPECT_EQ(d.gridCheques->item(0, 0)->checkState(), Qt::Checked);
        markCheque(d, 0);
        markCheque(d, 2);
        EXPECT_TRUE(d.chkChequesTerceiros->isEnabled());
        // Marked once more so that "Cancelar" has a mark to drop; with none left the checks after
        // it would prove nothing.
        markCheque(d, 0);
        // Marks are the dialog's own: other workstations still see the cheque as held.
        EXPECT_TRUE(cheque(cheques[0]).value(QStringLiteral("BX")).isNull());
        click(d.btnCancelar);
    });
    for (int c : cheques)
        EXPECT_TRUE(cheque(c).value(QStringLiteral("BX")).isNull());
    EXPECT_TRUE(bill(b).value(QStringLiteral("CREDI")).isNull());
}

// The list marks a cheque by a double click; a click on its mark or Space on it ticks nothing: the
// cheque shown marked is the cheque counted in "Valor dos Cheques Marcados" and handed on.
TEST_F(NewerSettlement, AChequeIsMarkedByADoubleClickAndWhatTheListShowsMarkedIsHandedOn) {
    const QDate due = QDate::currentDate().addDays(5);
    const int cheque = addReceivedCheque(1849, due, QStringLiteral("000123"));
    const int b = addBill(2000, QDate(2024, 3, 15), {{QStringLiteral("NUMD"), QStringLiteral("NF555")}});
    openPayables();
    settle(b, [&](TfrmPagarBaixa& d) {
        d.cmbConta->setKeyValue(QStringLiteral("101"));
        listCheques(d, QDate::currentDate(), due);
        ASSERT_EQ(d.gridCheques->rowCount(), 1);
        QTableWidget* grid = d.gridCheques;
        const QModelIndex mark = grid->model()->index(0, 0);
        auto nothingMarked = [&](const char* after) {
            SCOPED_TRACE(after);
            EXPECT_EQ(grid->item(0, 0)->checkState(), Qt::Unchecked);
            EXPECT_EQ(d.edtValorMarcados->text(), QStringLiteral("0,00"));
        };
        // The click must fall inside the check box itself, because that is where Qt's standard
        // delegate would toggle a checkable item; elsewhere in the cell the test would pass
        // without trying anything.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, checkIndicatorOf(grid, mark).center());
        // Qualified because the fixture's own settle(), which pays a bill, hides the helper of the
        // same name.
        testsupport::settle();
        nothingMarked("a click on the mark");
        // Space acts on the current cell. Were that not the cell of the mark, the key would go
        // elsewhere and the next check would hold for the wrong reason.
        ASSERT_EQ(grid->currentIndex(), mark);
        pressKey(grid, Qt::Key_Space);
        nothingMarked("Space on the mark");
        markCheque(d, 0);
        EXPECT_EQ(grid->item(0, 0)->checkState(), Qt::Checked);
        EXPECT_EQ(d.edtValorMarcados->text(), QStringLiteral("1.849,00"));
        // 2000 - 1849 = 151 is left due, so the save asks about a payment in part and PC stays "0"
        // below.
        EXPECT_EQ(d.edtDiferenca->text(), QStringLiteral("151,00"));
        EXPECT_DOUBLE_EQ(value(d.edtValorPagamento), 1849.0);
        scripted.messages().expectConfirmation(kPartial, Button::Yes);
        click(d.btnSalvar);
    });
    const QVariantMap paid = bill(b);
    EXPECT_DOUBLE_EQ(paid.value(QStringLiteral("CREDI")).toDouble(), 1849.0);
    EXPECT_EQ(paid.value(QStringLiteral("PC")).toString(), QStringLiteral("0"));
    const QVariantMap handed = this->cheque(cheque);
    EXPECT_EQ(handed.value(QStringLiteral("BX")).toString(), QStringLiteral("1"));
    EXPECT_EQ(handed.value(QStringLiteral("DESTINO")).toString(), QStringLiteral("PEDREIRA SUL"));
    EXPECT_EQ(handed.value(QStringLiteral("CODCONTASP")).toInt(), b);
    const QVariantMap debit = lastRowOf("CAIXA");
    EXPECT_DOUBLE_EQ(debit.value(QStringLiteral("DEBIT")).toDouble(), 1849.0);
    EXPECT_EQ(debit.value(QStringLiteral("CONTA")).toString(), QStringLiteral("101"));
    // 1000 - 1849 = -849: the payment may take the account below zero.
    EXPECT_DOUBLE_EQ(balance(QStringLiteral("101")).toDouble(), -849.0);
    expectBalanceIsCashBook(QStringLiteral("101"));
}

// A cheque the bank compensated is the shop's money already, not a cheque to hand to a supplier.
TEST_F(NewerSettlement, ACompensatedChequeIsNotOffered) {
    const QDate due = QDate::currentDate().addDays(5);
    // Both cheques share one due date inside the period listed, so the PRED set on the second is
    // what keeps it out.
    addReceivedCheque(80, due, QStringLiteral("801"));
    const int compensated = addReceivedCheque(90, due, QStringLiteral("802"));
    t.exec(QStringLiteral("update CHEQUES set PRED = '1' where CODIGO = %1").arg(compensated));   // as compensation leaves it
    const int b = addBill(300, QDate(2024, 3, 15));
    openPayables();
    settle(b, [&](TfrmPagarBaixa& d) {
        listCheques(d, QDate::currentDate(), due);
        ASSERT_EQ(d.gridCheques->rowCount(), 1);
        EXPECT_EQ(d.gridCheques->item(0, 2)->text(), QStringLiteral("801"));
        click(d.btnCancelar);
    });
}

// The rest of a bill paid in part on an earlier day is paid today: the dialog proposes today, the
// day a user held to today may pay on and the day whose open cash register "Baixar" found.
TEST_F(NewerSettlement, TheRestOfABillPaidOnAnEarlierDayIsPaidTodayAlsoByAUserHeldToToday) {
    const QDate today = QDate::currentDate();
    const QDate earlier = today.addDays(-3);
    // The administrator's round comes second because the test has no step back from
    // becomeAdministrator().
    for (bool administrator : {false, true}) {
        SCOPED_TRACE(administrator);
        if (administrator) {
            becomeAdministrator();
            // With option 44 on, "Baixar" opens only if a cash register is open for the day, so
            // one is opened for today and for no other day.
            setOption1(44, true);
            openCashRegister(today);   // the earlier day had none
        }
        const int b = addBill(300, QDate(2024, 3, 15), {{QStringLiteral("CREDI"), 100.0}, {QStringLiteral("CONTA"), QStringLiteral("101")},
                                                         {QStringLiteral("DTPAG"), earlier}});
        openPayables();
        settle(b, [&](TfrmPagarBaixa& d) {
            EXPECT_EQ(d.edtDataPagamento->date(), today);
            EXPECT_EQ(d.edtDataPagamento->isEnabled(), administrator);
            click(d.btnSalvar);
        });
        const QVariantMap paid = bill(b);
        EXPECT_EQ(paid.value(QStringLiteral("PC")).toString(), QStringLiteral("1"));
        EXPECT_DOUBLE_EQ(paid.value(QStringLiteral("CREDI")).toDouble(), 300.0);
        EXPECT_EQ(paid.value(QStringLiteral("DTPAG")).toDate(), today);
        const QVariantMap debit = lastRowOf("CAIXA");
        // The debit is for the rest alone, 300 - 100 = 200, while the bill's CREDI reaches the
        // full 300.
        EXPECT_DOUBLE_EQ(debit.value(QStringLiteral("DEBIT")).toDouble(), 200.0);
        EXPECT_EQ(debit.value(QStringLiteral("DTLAN")).toDate(), today);
    }
    expectBalanceIsCashBook(QStringLiteral("101"));
}

TEST_F(NewerSettlement, AChequeHandedOnElsewhereMeanwhileRefusesThePayment) {
    const QDate due = QDate::currentDate().addDays(5);
    const int c = addReceivedCheque(80, due, QStringLiteral("777"));
    const int b = addBill(150, QDate(2024, 3, 15));
    openPayables();
    const int before = moneyRows();
    settle(b, [&](TfrmPagarBaixa& d) {
        d.cmbConta->setKeyValue(QStringLiteral("101"));
        listCheques(d, QDate::currentDate(), due);
        markCheque(d, 0);
        // The cheque is used elsewhere after it was marked here. The question about paying 80 of
        // 150 still comes first, and only the save that follows the Yes finds the cheque gone.
        t.exec(QStringLiteral("update CHEQUES set BX = '1', DESTINO = 'OUTRO' where CODIGO = %1").arg(c));
        scripted.messages().expectConfirmation(kPartial, Button::Yes);
        scripted.messages().expectWarning(
            QStringLiteral("O cheque Nº 777 já foi usado em outro pagamento. Nada foi gravado; escolha os cheques de novo."));
        click(d.btnSalvar);
        click(d.btnCancelar);
    });
    EXPECT_EQ(moneyRows(), before);
    EXPECT_EQ(cheque(c).value(QStringLiteral("DESTINO")).toString(), QStringLiteral("OUTRO"));
    // The refusal of one cheque undoes the whole payment: the bill has no CREDI, the money tables
    // have no new row and the cheque keeps the destination the other workstation gave it.
    EXPECT_TRUE(bill(b).value(QStringLiteral("CREDI")).isNull());
}

TEST_F(NewerSettlement, AReversalTakesBackPartOfWhatWasPaidAndNoMore) {
    const int b = addBill(300, QDate(2024, 3, 15), {{QStringLiteral("CREDI"), 120.0}, {QStringLiteral("CONTA"), QStringLiteral("101")},
                                                     {QStringLiteral("DTPAG"), QDate(2024, 3, 20)}});
    openPayables();
    reverse(b, [&](TfrmPagarEstorno& r) {
        EXPECT_EQ(r.edtDataEstorno->date(), QDate::currentDate());
        // The amounts lie just outside the range allowed for 120,00 paid: zero, and one cent too
        // much. The dialog stays open after each refusal, so the valid 50 is typed into the same
        // one.
        for (const auto& [typed, message] : {std::pair{"0", "O Valor do Estorno deve ser Maior do que 0 (Zero)"},
                                             std::pair{"120,01", "O Valor do Estorno NÃO pode ser Superior ao Valor Baixado"}}) {
            replaceText(r.edtValorEstorno, QString::fromLatin1(typed));
            scripted.messages().expectWarning(QString::fromUtf8(message));
            click(r.btnEstornar);
        }
        replaceText(r.edtValorEstorno, QStringLiteral("50"));
        click(r.btnEstornar);
    });
    const QVariantMap after = bill(b);
    EXPECT_DOUBLE_EQ(after.value(QStringLiteral("CREDI")).toDouble(), 70.0);
    EXPECT_EQ(after.value(QStringLiteral("PC")).toString(), QStringLiteral("0"));
    // Date and account are cleared even though 120 - 50 = 70 remains paid.
    EXPECT_TRUE(after.value(QStringLiteral("DTPAG")).isNull());
    EXPECT_TRUE(after.value(QStringLiteral("CONTA")).isNull());
    const QVariantMap credit = lastRowOf("CAIXA");
    EXPECT_DOUBLE_EQ(credit.value(QStringLiteral("CREDI")).toDouble(), 50.0);
    EXPECT_EQ(credit.value(QStringLiteral("HIST")).toString(), QStringLiteral("ESTORNO DE LANÇAMENTO"));
    // The two books record a reversal differently: CAIXA gets a credit of 50, LANDEB a debit of
    // -50. The balance ends at 1000 + 50 = 1050, since the 120 was set on the bill directly and
    // never left the account.
    EXPECT_DOUBLE_EQ(lastRowOf("LANDEB").value(QStringLiteral("DEBIT")).toDouble(), -50.0);
    EXPECT_DOUBLE_EQ(balance(QStringLiteral("101")).toDouble(), 1050.0);
    expectBalanceIsCashBook(QStringLiteral("101"));
}

TEST_F(NewerSettlement, Right134LocksThePaymentAndReversalDatesOfAUserWhoIsNoAdministrator) {
    // 100 paid of 300 makes a bill that both dialogs accept: something is left to pay and
    // something can be taken back.
    const int b = addBill(300, QDate(2024, 3, 15), {{QStringLiteral("CREDI"), 100.0}});
    openPayables();
    for (bool administrator : {false, true}) {
        SCOPED_TRACE(administrator);
        if (administrator)
            becomeAdministrator();
        settle(b, [&](TfrmPagarBaixa& d) { EXPECT_EQ(d.edtDataPagamento->isEnabled(), administrator); });
        reverse(b, [&](TfrmPagarEstorno& r) { EXPECT_EQ(r.edtDataEstorno->isEnabled(), administrator); });
    }
}

TEST_F(NewerSettlement, TheCashRegisterOptionDecidesWhichDialogsOpen) {
    // The two bills tell apart what counts as paid. One has a cent in CREDI and is not closed; the
    // other is closed by PC and has no CREDI.
    const int partly = addBill(300, QDate(2024, 3, 15), {{QStringLiteral("CREDI"), 0.01}});
    const int settled = addBill(300, QDate(2024, 3, 16), {{QStringLiteral("PC"), QStringLiteral("1")}});   // by "Quitar"
    const QString noRegister = QStringLiteral("Não existe Caixa Aberto para essa Data...");
    const QString notSettled = QStringLiteral("Esta PARCELA não está BAIXADA...");
    const QString settledAlready = QStringLiteral("Esta PARCELA já está BAIXADA...");
    const struct {
        bool option, open;
        int bill;
        bool reversal;
        QString refusal;   // empty: the dialog opens
    } cases[] = {
        {false, false, partly, true, {}},
        {false, false, settled, true, notSettled},
        {false, false, settled, false, settledAlready},
        {true, false, partly, false, noRegister},
        {true, false, partly, true, noRegister},
        {true, true, partly, true, notSettled},
        {true, true, partly, false, {}},
        {true, true, settled, true, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("option %1 open %2 bill %3 reversal %4").arg(c.option).arg(c.open).arg(c.bill).arg(c.reversal).toStdString());
        setOption1(44, c.option);
        // A register opened for an earlier case would otherwise still be there for a case that
        // needs none. Option and register are both in place before the window is opened again.
        t.exec(QStringLiteral("delete from CA_CAIXA"));
        if (c.open)
            openCashRegister(QDate::currentDate());
        openPayables();
        select(c.bill);
        // No steps are given: that the dialog opens is all the case asks.
        if (c.refusal.isEmpty())
            scripted.modal().expect(c.reversal ? QStringLiteral("frmPagarEstorno") : QStringLiteral("frmPagarBaixa"));
        else
            scripted.messages().expectWarning(c.refusal);
        click(c.reversal ? w->btnEstornar : w->btnBaixar);
        scripted.verify();
    }
}

} // namespace
