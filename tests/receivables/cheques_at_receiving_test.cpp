// The cheques a customer hands over at the cashier, entered from the receiving window.

#include "ReceivablesFixture.h"

#include "receivables/U_Cheques.h"
#include "receivables/U_Recebimento.h"
#include "registers/FieldEdits.h"
#include "shell/AmountBox.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include "support/QStringPrinter.h"

using namespace testsupport;
using ui::Button;

namespace receivablestest {
namespace {

// Follows one cheque from the receiving window to the table: clicking an instalment enables
// BitBtn2, BitBtn2 opens the cheque dialog, and fields that are entered without typing are
// expected to be saved with values taken from the customer, the instalment and its order.
TEST_F(ReceivablesFixture, ChequesTakenAtTheCashierProposeTheInstalmentAndListEveryChequeOfTheCustomer) {
    const int stranger = addCustomer({{QStringLiteral("CLI_NOME"), QStringLiteral("OUTRO CLIENTE")}, {QStringLiteral("CLI_CPF"), QStringLiteral("000.000.000-00")}, {QStringLiteral("CLI_TIPO"), 1}});
    // The two cheques differ in customer and document but share order 999, which is not the order
    // under test. The count expected in the dialog is therefore telling: 1 means filtered by
    // customer, 2 would mean no filter, and 0 a filter by order.
    for (const auto& [cliente, documento] : {std::pair{customer, "000111"}, std::pair{stranger, "000222"}})
        addRowWithKey(QStringLiteral("CHEQUES"),
                      {{QStringLiteral("CLIENTE"), cliente}, {QStringLiteral("DOCUMENTO"), QString::fromLatin1(documento)},
                       {QStringLiteral("VALOR"), 50.0}, {QStringLiteral("PEDIDO"), 999}},
                      QStringLiteral("CODIGO"), QStringLiteral("GEN_CHEQUES_ID"));
    openWindow();
    EXPECT_FALSE(w().BitBtn2()->isEnabled());   // until an instalment is clicked
    clickInstalment(order.instalments[1]);
    ASSERT_TRUE(w().BitBtn2()->isEnabled());

    // The dialog's steps are registered before BitBtn2 is clicked, because a modal dialog holds
    // that click until it closes. The last step, bt_sair, closes it and lets the checks on the
    // saved row run.
    scripted.modal().expect(QStringLiteral("F_Cheques"), [&](QDialog& d) {
        auto& c = dynamic_cast<TF_Cheques&>(d);
        EXPECT_EQ(c.Query1().recordCount(), 1);   // the customer's cheque of another order, not the stranger's
        EXPECT_FALSE(c.ComboBox1()->isEnabled());
        click(c.bt_inclui());
        // A fatal assertion inside the lambda returns from the lambda alone, so the remaining
        // dialog steps are skipped but the test body goes on. The ASSERT on the saved row is what
        // stops the test itself.
        ASSERT_TRUE(c.ComboBox1()->isEnabled());
        focus(c.ComboBox1());
        chooseItem(c.ComboBox1(), QStringLiteral("341 - Banco Itaú S.A."));
        pressKey(c.ComboBox1(), Qt::Key_Tab);   // the list left
        // The one chosen item fills two columns: 341, before the dash, goes to BANCO and the rest
        // to N_BANCO. Focus then lands on AGENCIA, the first box the clerk still has to type in.
        EXPECT_EQ(c.box(QStringLiteral("BANCO"))->text(), QStringLiteral("341"));
        EXPECT_EQ(c.box(QStringLiteral("N_BANCO"))->text(), QStringLiteral("Banco Itaú S.A."));
        EXPECT_EQ(c.focusWidget(), c.box(QStringLiteral("AGENCIA")));
        typeText(c.box(QStringLiteral("AGENCIA")), QStringLiteral("0456"));
        typeText(c.box(QStringLiteral("CONTA")), QStringLiteral("12345-6"));
        // EMITENTE, DTVEN, DATA and PEDIDO are only entered, never typed in. Their values in the
        // saved row can come only from the dialog's proposals, so these focus calls are part of
        // what is tested.
        focus(c.box(QStringLiteral("EMITENTE")));
        EXPECT_EQ(c.box(QStringLiteral("EMITENTE"))->text(), QStringLiteral("JOÃO DA OBRA"));
        focus(c.fieldBox(QStringLiteral("DTVEN")));
        focus(c.fieldBox(QStringLiteral("DATA")));
        replaceText(c.box(QStringLiteral("VALOR")), QStringLiteral("200"));   // one of two cheques
        typeText(c.box(QStringLiteral("DOCUMENTO")), QStringLiteral("000333"));
        focus(c.box(QStringLiteral("PEDIDO")));
        scripted.messages().expectConfirmation(QStringLiteral("Confirma a gravação?"), Button::Yes);
        click(c.bt_grava());
        EXPECT_FALSE(c.ComboBox1()->isEnabled());
        // The customer's earlier cheque plus the new one; the list is read while the dialog is
        // still open, after saving.
        EXPECT_EQ(c.Query1().recordCount(), 2);
        click(c.bt_sair());
    });
    click(w().BitBtn2());

    const QVariantMap cheque = committedRow(QStringLiteral("CHEQUES"), QStringLiteral("DOCUMENTO"), QStringLiteral("000333"));
    ASSERT_FALSE(cheque.isEmpty());
    EXPECT_EQ(cheque.value(QStringLiteral("CLIENTE")).toInt(), customer);
    EXPECT_EQ(cheque.value(QStringLiteral("BANCO")).toString(), QStringLiteral("341"));
    EXPECT_EQ(cheque.value(QStringLiteral("N_BANCO")).toString(), QStringLiteral("Banco Itaú S.A."));
    EXPECT_EQ(cheque.value(QStringLiteral("AGENCIA")).toString(), QStringLiteral("0456"));
    EXPECT_EQ(cheque.value(QStringLiteral("EMITENTE")).toString(), QStringLiteral("JOÃO DA OBRA"));
    EXPECT_EQ(cheque.value(QStringLiteral("DTVEN")).toDate(), order.dues[1]);
    EXPECT_EQ(cheque.value(QStringLiteral("DATA")).toDate(), QDate::currentDate().addDays(-40));   // the order's date
    EXPECT_DOUBLE_EQ(cheque.value(QStringLiteral("VALOR")).toDouble(), 200);
    EXPECT_EQ(cheque.value(QStringLiteral("PEDIDO")).toInt(), order.codigo);
    // Tested for null rather than through toString or toInt, which would give the same result for
    // a null as for a stored empty text or zero.
    for (const char* column : {"BX", "PRED", "DESTINO"})
        EXPECT_TRUE(cheque.value(QString::fromLatin1(column)).isNull()) << column;
    EXPECT_TRUE(allRows(QStringLiteral("CAIXA")).isEmpty());   // a cheque recorded moves no money
}

TEST_F(ReceivablesFixture, AChequeProposesWhatIsStillOpenAndWhatIsTypedReplacesTheProposal) {
    // 700.00 owed, 300.00 of it received: 400.00 is open.
    t.exec(QStringLiteral("update CONTASR set VALOR_PA = 700, VALOR_PG = 300 where CODIGO = %1").arg(order.instalments[1]));
    openWindow();
    clickInstalment(order.instalments[1]);
    const QDate due(2026, 11, 14);
    scripted.modal().expect(QStringLiteral("F_Cheques"), [&](QDialog& d) {
        auto& c = dynamic_cast<TF_Cheques&>(d);
        click(c.bt_inclui());
        for (const char* column : {"VALOR", "DTVEN"}) {
            SCOPED_TRACE(column);
            auto* box = qobject_cast<QLineEdit*>(c.fieldBox(QString::fromLatin1(column)));
            ASSERT_NE(box, nullptr);
            // A mouse press in a QLineEdit places the cursor and drops a selection made when focus
            // arrived. The whole text must therefore be selected after the click has been handled,
            // which is why the check waits for settle().
            click(box);   // entered with the mouse, the cursor where the click fell
            settle();
            EXPECT_EQ(box->selectedText(), box->text());
        }
        // 700 less the 300 received. The field is read from the query, so the proposal has reached
        // the record and is not merely displayed.
        EXPECT_DOUBLE_EQ(c.Query1().fieldByName(QStringLiteral("VALOR")).asFloat(), 400);
        // Digits only, without separators: 14 November 2026 is typed as 14112026.
        typeText(c.fieldBox(QStringLiteral("DTVEN")), due.toString(QStringLiteral("ddMMyyyy")));
        // VALOR is entered a second time, now holding 400. The click has to select it again, or
        // the digits of 150 would be inserted among those already there.
        click(c.box(QStringLiteral("VALOR")));
        settle();
        typeText(c.box(QStringLiteral("VALOR")), QStringLiteral("150"));
        typeText(c.box(QStringLiteral("DOCUMENTO")), QStringLiteral("000444"));
        scripted.messages().expectConfirmation(QStringLiteral("Confirma a gravação?"), Button::Yes);
        click(c.bt_grava());
        click(c.bt_sair());
    });
    click(w().BitBtn2());

    const QVariantMap cheque = committedRow(QStringLiteral("CHEQUES"), QStringLiteral("DOCUMENTO"), QStringLiteral("000444"));
    ASSERT_FALSE(cheque.isEmpty());
    EXPECT_DOUBLE_EQ(cheque.value(QStringLiteral("VALOR")).toDouble(), 150);
    EXPECT_EQ(cheque.value(QStringLiteral("DTVEN")).toDate(), due);
}

// A settled instalment, reached through its order, has nothing open: the cheque proposes the
// instalment's amount. A cheque of no value is refused and stays to be mended.
TEST_F(ReceivablesFixture, AChequeOfASettledInstalmentProposesItsAmountAndOneOfNoValueIsRefused) {
    // The received amount equals the instalment's 500, so the open balance is 500 - 500 = 0.
    // Proposing that balance would offer a value the dialog itself refuses, hence the 500 expected
    // below.
    t.exec(QStringLiteral("update CONTASR set VALOR_PG = 500, HIST_PGTO = '1', TIPO = '2' where CODIGO = %1")
               .arg(order.instalments[1]));
    openWindow();
    searchOrder(order.codigo);
    clickInstalment(order.instalments[1]);
    scripted.modal().expect(QStringLiteral("F_Cheques"), [&](QDialog& d) {
        auto& c = dynamic_cast<TF_Cheques&>(d);
        click(c.bt_inclui());
        click(c.box(QStringLiteral("VALOR")));
        settle();
        EXPECT_DOUBLE_EQ(c.Query1().fieldByName(QStringLiteral("VALOR")).asFloat(), 500);
        typeText(c.box(QStringLiteral("DOCUMENTO")), QStringLiteral("000555"));
        // Zero and a negative amount are refused with different messages, so each typed value is
        // paired with its own.
        const std::pair<const char*, QString> refused[] = {{"0", receivables::kChequeWithoutValue},
                                                            {"-10", shell::kNegativeAmount}};
        for (const auto& [typed, message] : refused) {
            SCOPED_TRACE(typed);
            replaceText(c.box(QStringLiteral("VALOR")), QString::fromLatin1(typed));
            // No confirmation is scripted in this loop: the refusal is expected in place of the
            // question. Calling verify() on each pass ties a message that did not appear to the
            // value being tried.
            scripted.messages().expectMessage(message);
            click(c.bt_grava());
            scripted.verify();
            // The record must remain in edit, because the next pass and the final save go on with
            // the same cheque, whose document number was typed only once.
            EXPECT_TRUE(c.Query1().isEditing()) << "the cheque stays to be mended";
            EXPECT_EQ(QApplication::focusWidget(), c.box(QStringLiteral("VALOR")));
            // This test puts no cheque in the table beforehand, so an empty table proves that the
            // refused one was not written.
            EXPECT_TRUE(allRows(QStringLiteral("CHEQUES")).isEmpty());
        }
        replaceText(c.box(QStringLiteral("VALOR")), QStringLiteral("500"));
        scripted.messages().expectConfirmation(QStringLiteral("Confirma a gravação?"), Button::Yes);
        click(c.bt_grava());
        click(c.bt_sair());
    });
    click(w().BitBtn2());
    scripted.verify();

    const QVariantMap cheque = committedRow(QStringLiteral("CHEQUES"), QStringLiteral("DOCUMENTO"), QStringLiteral("000555"));
    ASSERT_FALSE(cheque.isEmpty());
    EXPECT_DOUBLE_EQ(cheque.value(QStringLiteral("VALOR")).toDouble(), 500);
}

} // namespace
} // namespace receivablestest
