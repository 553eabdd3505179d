// The shop's own post-dated cheques in their window: the lists by period, state and account, the
// bank's payment ("Baixar") and its reversal debiting the account once whichever payment issued
// the cheque, the deletion and the printed list, read back from another attachment.

#include "../accounts_payables/PayablesFixture.h"

#include "accounts_payables/BillSettlement.h"
#include "accounts_payables/CashPosting.h"
#include "accounts_payables/NewerSettlement.h"
#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/report/PageModel.h"
#include "platform/report/Preview.h"
#include "platform/ui/DbComboBox.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/MaskEdit.h"
#include "platform/ui/ScriptedModal.h"
#include "receivables/OwnCheques.h"
#include "receivables/U_Chequepre.h"
#include "support/FirstValue.h"
#include "support/ReportTexts.h"

#include <QDeadlineTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QThread>
#include <QToolButton>

#include <memory>
#include <thread>

#include "support/QStringPrinter.h"

using namespace testsupport;
using ui::Button;

namespace receivablestest {
namespace {

namespace ap = accounts_payables;

// Each test here seeds cheques in PRED, either written directly or issued by a bill's payment,
// then works the cheque window as a user would and compares the committed rows of PRED, CAIXA and
// LANDEB with the account's balance. Most go through the same path: open the window, type a
// period, stand on a cheque by its number, press "Baixar" with its answers scripted. Answers have
// to be scripted before the click that raises the question, and the cheque has to be in the list
// before it is searched. Account 101 starts at 1.000,00, from which the expected balances are
// counted.
const QDate kMarch(2026, 3, 1);
// One text serves for both a cheque altered and a cheque deleted by someone else, so the tests of
// the clearing and of the deletion share it.
const QString kChangedElsewhere =
    QStringLiteral("Este cheque foi alterado ou excluído em outra estação depois de aparecer na tela. Nada foi "
                   "gravado: confira a lista e repita a operação.");

class IssuedCheques : public payablestest::PayablesFixture {
protected:
    // The window is destroyed here, while the fixture is still whole, rather than left to the
    // fixture's destructor.
    void TearDown() override { w.reset(); }

    // A cheque no payment issued, as older data holds them.
    int addCheque(const QString& documento, const QDate& due, double valor, const QVariant& baixa,
                  const QString& conta = QStringLiteral("101")) {
        // BAIXA is "0" for an open cheque, "1" for a cleared one, and null for an unmarked one
        // that is neither. DATA is 20 days before 1 March, so 9 February: a list that took its
        // period from DATA instead of DTVEN would miss every cheque due in March. Nothing here
        // sets DTBAIXA, so a test that needs a clearing date on a seeded cheque writes it itself.
        return addRowWithKey(QStringLiteral("PRED"),
                             {{QStringLiteral("CONTA"), conta},
                              {QStringLiteral("BANCO"), QStringLiteral("341")},
                              {QStringLiteral("DOCUMENTO"), documento},
                              {QStringLiteral("DTVEN"), due},
                              {QStringLiteral("DATA"), kMarch.addDays(-20)},
                              {QStringLiteral("VALOR"), valor},
                              {QStringLiteral("EMITENTE"), QStringLiteral("PEDREIRA SUL")},
                              {QStringLiteral("BAIXA"), baixa}},
                             QStringLiteral("CODIGO"), QStringLiteral("GEN_PRED_ID"));
    }
    // Reads what is committed, not what the window shows. The map is empty when the cheque no
    // longer exists, which is how the tests check a deletion.
    QVariantMap cheque(int codigo) { return committedRow(QStringLiteral("PRED"), QStringLiteral("CODIGO"), codigo); }

    void open() {
        w = std::make_unique<TF_Chequepre>();
        activate(w.get());
    }
    // The dates go in as digits alone, day, month and year. Moving on to Edit1 leaves the date
    // boxes as a user would, and the list is expected to be up to date when this returns. An
    // invalid date raises its message in here, so the caller scripts that message first.
    void typePeriod(const QString& from, const QString& to) {
        replaceText(w->MaskEdit1(), from);
        replaceText(w->MaskEdit2(), to);
        focus(w->Edit1());
        settle();
    }
    void listMarch() { typePeriod(QStringLiteral("01032026"), QStringLiteral("31032026")); }
    // Reads by row number instead of stepping through the query, so current() still tells where
    // the window itself stands afterwards.
    QStringList listed() {
        QStringList documents;
        db::Query& q = w->Qy_Pred();
        for (int row = 0; row < q.recordCount(); ++row)
            documents << q.valueAt(row, q.fieldByName(QStringLiteral("DOCUMENTO")).index()).toString();
        return documents;
    }
    QString current() { return w->Qy_Pred().value(QStringLiteral("DOCUMENTO")).toString(); }
    // The search runs when the focus leaves Edit1 for the grid. The cheque must already be listed
    // under the chosen period, state and account, or the window answers that it was not found. A
    // failed ASSERT returns from this helper alone and the calling test goes on, so the first
    // failure reported is the one to read.
    void standOn(const QString& documento) {
        replaceText(w->Edit1(), documento);
        focus(w->DBGrid1());
        settle();
        ASSERT_EQ(current(), documento);
    }
    // "Baixar" on the cheque, its question answered Yes.
    void baixar(const QString& question) {
        // The question is modal, so its answer must be waiting before the click. The caller names
        // the question it expects: kClear for an open cheque, kReverse for a cleared or an
        // unmarked one. Where a message follows the answer, the tests script the pair themselves
        // instead of calling this.
        scripted.messages().expectConfirmation(question, Button::Yes);
        click(w->BitBtn1());
        scripted.verify();
    }
    // Without this call the box keeps today's date, which the window puts there when it opens.
    void clearingDay(const QDate& day) { replaceText(w->MaskEdit3(), day.toString(QStringLiteral("ddMMyyyy"))); }

    std::unique_ptr<TF_Chequepre> w;
};

const QString kClear = QStringLiteral("Confirma a Baixa?");
const QString kReverse = QStringLiteral("Cheque Baixado, Confirma o Extorno da Baixa?");

TEST_F(IssuedCheques, TheListsFollowThePeriodTheStateAndTheAccount) {
    // Each cheque covers one edge: A is open, B cleared, C unmarked, D open on the period's last
    // day and on another account, E due one day after the period ends.
    addCheque(QStringLiteral("A-0305"), QDate(2026, 3, 5), 100, QStringLiteral("0"));
    addCheque(QStringLiteral("B-0310"), QDate(2026, 3, 10), 200, QStringLiteral("1"));
    addCheque(QStringLiteral("C-0315"), QDate(2026, 3, 15), 300, QVariant());
    addCheque(QStringLiteral("D-0331"), QDate(2026, 3, 31), 400, QStringLiteral("0"), QStringLiteral("205"));
    addCheque(QStringLiteral("E-0401"), QDate(2026, 4, 1), 500, QStringLiteral("0"));
    open();
    EXPECT_EQ(listed().size(), 5) << "every cheque when the window opens";
    // The five cheques are listed before a period is typed, yet "Baixar" stays disabled until the
    // March list is read.
    EXPECT_FALSE(w->BitBtn1()->isEnabled());
    EXPECT_EQ(w->MaskEdit3()->text(), QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));

    listMarch();   // "Em Aberto": the unmarked cheque is in neither state, the last day is in
    EXPECT_EQ(listed(), (QStringList{QStringLiteral("A-0305"), QStringLiteral("D-0331")}));
    EXPECT_EQ(current(), QStringLiteral("A-0305"));
    EXPECT_TRUE(w->BitBtn1()->isEnabled());
    // RadioButton2 lists the cleared cheques. C has a null BAIXA, so it is missing here as it was
    // from the open ones, and it shows up under RadioButton3 alone.
    click(w->RadioButton2());
    EXPECT_EQ(listed(), QStringList{QStringLiteral("B-0310")});
    click(w->RadioButton3());
    EXPECT_EQ(listed(), (QStringList{QStringLiteral("A-0305"), QStringLiteral("B-0310"), QStringLiteral("C-0315"),
                                     QStringLiteral("D-0331")}));
    EXPECT_EQ(current(), QStringLiteral("D-0331")) << "\"Todos\" stands on the last cheque";

    // The account narrows the list on top of the period and the state: of the four March cheques D
    // is the one on 205, the others having been added on the default 101.
    w->DBLookupComboBox1()->setKeyValue(QStringLiteral("205"));
    focus(w->DBLookupComboBox1());
    focus(w->Edit1());
    settle();
    EXPECT_EQ(listed(), QStringList{QStringLiteral("D-0331")});

    scripted.messages().expectMessage(QStringLiteral("Documento Não Encontrato"));
    replaceText(w->Edit1(), QStringLiteral("X-1"));
    focus(w->DBGrid1());
    settle();
    scripted.verify();
    // typePeriod ends in Edit1, and the next click takes the focus out of it. A number left there
    // would be searched again and raise a message nobody scripted.
    w->Edit1()->clear();

    // Nothing listed: "Baixar" waits, and the print has nothing to print.
    typePeriod(QStringLiteral("01012020"), QStringLiteral("31012020"));
    EXPECT_TRUE(listed().isEmpty());
    EXPECT_FALSE(w->BitBtn1()->isEnabled());
    scripted.messages().expectMessage(QStringLiteral("Não possui registros a serem impressos"));
    click(w->BitBtn2());
    scripted.verify();

    // A period that is no date is told, never sent to the database.
    scripted.messages().expectMessage(ap::refusal::invalidDate);
    // 31 February has the right shape but is no day of the calendar, so the box's mask alone
    // cannot stop it. The second date is valid, which leaves the first as the one reason for the
    // message.
    typePeriod(QStringLiteral("31022026"), QStringLiteral("31032026"));
    scripted.verify();
}

TEST_F(IssuedCheques, AChequeIssuedWithoutACashPostingIsDebitedByItsClearingOnceAndGivenBackByTheReversal) {
    const int bill = addBill(300, QDate(2026, 3, 1), QStringLiteral("PEDREIRA SUL"), QStringLiteral("NF 9"),
                             QStringLiteral("5030"));
    ap::postInOwnTransaction(dm->IBDatabase1(), [&](db::Transaction& tr) {
        ap::payNewerBill(tr, {bill, 300, 0, QStringLiteral("101"), QDate(2026, 3, 1), 300,
                              ap::NewerOwnCheque{QStringLiteral("000123"), QDate(2026, 3, 20)}});
    });
    // Counted after the payment, so the one row more expected below is the clearing's own. The
    // payment itself left the balance at 1.000,00, as the 700,00 after the clearing and the
    // 1.000,00 after its reversal show.
    const int caixaBefore = committedCount(QStringLiteral("CAIXA"));
    const QVariantMap issued = allRows(QStringLiteral("PRED")).value(0);
    const int codigo = issued.value(QStringLiteral("CODIGO")).toInt();
    open();
    click(w->RadioButton3());   // "Todos": the cheque stays listed once cleared
    listMarch();
    standOn(QStringLiteral("000123"));
    // The cheque is due on the 20th. Clearing it on the 21st proves that DTBAIXA and the debit's
    // DTLAN come from the window's box and not from the due date.
    clearingDay(QDate(2026, 3, 21));
    baixar(kClear);

    QVariantMap c = cheque(codigo);
    EXPECT_EQ(c.value(QStringLiteral("BAIXA")).toString(), QStringLiteral("1"));
    EXPECT_EQ(c.value(QStringLiteral("DTBAIXA")).toDate(), QDate(2026, 3, 21));
    const QList<QVariantMap> caixa = allRows(QStringLiteral("CAIXA"));
    ASSERT_EQ(caixa.size(), caixaBefore + 1);
    const QVariantMap debit = caixa.last();
    // The cheque keeps the key of the CAIXA row its clearing wrote. It is the mark that this
    // clearing moved money: the reversal empties it, and a cheque already debited by its payment
    // does not get one.
    EXPECT_EQ(c.value(QStringLiteral("CODCAIXA_BAIXA")).toInt(), debit.value(QStringLiteral("CODIGO")).toInt());
    EXPECT_EQ(debit.value(QStringLiteral("CONTA")).toString(), QStringLiteral("101"));
    EXPECT_DOUBLE_EQ(debit.value(QStringLiteral("DEBIT")).toDouble(), 300.0);
    EXPECT_EQ(debit.value(QStringLiteral("DTLAN")).toDate(), QDate(2026, 3, 21));
    EXPECT_EQ(debit.value(QStringLiteral("PLCON")).toString(), QStringLiteral("5030")) << "the bill's expense";
    EXPECT_EQ(debit.value(QStringLiteral("HIST")).toString(), QStringLiteral("BAIXA DO CHEQUE PRÉ Nº 000123"));
    EXPECT_EQ(debit.value(QStringLiteral("NUMD")).toString(), QStringLiteral("000123"));
    // The same debit goes to LANDEB with the supplier's code and name, which here must match those
    // of the bill the cheque paid.
    const QVariantMap journal = allRows(QStringLiteral("LANDEB")).last();
    EXPECT_DOUBLE_EQ(journal.value(QStringLiteral("DEBIT")).toDouble(), 300.0);
    EXPECT_EQ(journal.value(QStringLiteral("CODFOR")).toInt(), 42);
    EXPECT_EQ(journal.value(QStringLiteral("NOMFOR")).toString(), QStringLiteral("PEDREIRA SUL"));
    EXPECT_DOUBLE_EQ(balance(QStringLiteral("101")).toDouble(), 700.0);
    EXPECT_EQ(current(), QStringLiteral("000123")) << "the list stays on the cheque";
    EXPECT_EQ(w->Qy_Pred().value(QStringLiteral("BAIXA")).toString(), QStringLiteral("1"));

    baixar(kReverse);
    c = cheque(codigo);
    EXPECT_EQ(c.value(QStringLiteral("BAIXA")).toString(), QStringLiteral("0"));
    EXPECT_TRUE(c.value(QStringLiteral("DTBAIXA")).isNull());
    EXPECT_TRUE(c.value(QStringLiteral("CODCAIXA_BAIXA")).isNull());
    // The reversal adds a row of its own instead of removing the debit, so the cash book keeps
    // both movements.
    const QVariantMap credit = allRows(QStringLiteral("CAIXA")).last();
    EXPECT_DOUBLE_EQ(credit.value(QStringLiteral("CREDI")).toDouble(), 300.0);
    EXPECT_EQ(credit.value(QStringLiteral("HIST")).toString(), QStringLiteral("ESTORNO DA BAIXA DO CHEQUE PRÉ Nº 000123"));
    // LANDEB takes the money back as a negative debit, whereas CAIXA records it as a positive
    // credit. A sum over either table must allow for its own convention.
    EXPECT_DOUBLE_EQ(allRows(QStringLiteral("LANDEB")).last().value(QStringLiteral("DEBIT")).toDouble(), -300.0);
    EXPECT_DOUBLE_EQ(balance(QStringLiteral("101")).toDouble(), 1000.0);

    // Cleared again, it is debited again, once.
    baixar(kClear);
    EXPECT_DOUBLE_EQ(balance(QStringLiteral("101")).toDouble(), 700.0);
    // The stored balance must agree with the cash book after three movements: 1.000 - 300 + 300 -
    // 300 = 700.
    expectBalanceIsCashBook(QStringLiteral("101"));
}

// A bill of 300,00 paid with an own cheque, the cheque cleared by the bank, then the payment and the
// clearing both reversed: in either order the account ends where it began, never 300,00 above it.
// Reversed first, the payment gives the cleared cheque's money back (the supplier returns it), and
// the clearing is then no longer reversed; reversed first, the clearing makes the cheque outstanding
// again, and the payment's reversal tears it up with no credit.
TEST_F(IssuedCheques, TheReversalsOfAPaymentAndOfItsChequesClearingEndOnTheSameBalanceInEitherOrder) {
    const QString kPaymentReversed = QStringLiteral(
        "O pagamento deste cheque foi estornado em Contas a Pagar depois da baixa, e esse estorno já devolveu o valor "
        "do cheque à conta. Nada foi gravado: a baixa fica como está.");
    // One run per order of the two reversals. Each has its own cheque number, because standOn and
    // the check for the torn-up cheque find it by that number.
    struct Case {
        const char* number;
        bool paymentFirst;
    };
    open();
    click(w->RadioButton3());
    for (const Case& c : {Case{"000123", false}, Case{"000124", true}}) {
        SCOPED_TRACE(c.number);
        const QString number = QString::fromLatin1(c.number);
        // Taken anew in each run, before the bill is paid, so that neither run depends on what the
        // other left behind.
        const double start = balance(QStringLiteral("101")).toDouble();
        const int bill = addBill(300, kMarch, QStringLiteral("PEDREIRA SUL"), number);
        ap::postInOwnTransaction(dm->IBDatabase1(), [&](db::Transaction& tr) {
            ap::payNewerBill(tr, {bill, 300, 0, QStringLiteral("101"), kMarch, 300,
                                  ap::NewerOwnCheque{number, QDate(2026, 3, 20)}});
        });
        // The window was opened before this cheque was issued, so the period is typed again to
        // bring it into the list.
        listMarch();
        standOn(number);
        baixar(kClear);
        EXPECT_DOUBLE_EQ(balance(QStringLiteral("101")).toDouble(), start - 300);
        // The payment is reversed without the cheque window taking part, as it would be in Contas
        // a Pagar, so the window gets no word of it.
        auto reversePayment = [&] {
            ap::postInOwnTransaction(dm->IBDatabase1(), [&](db::Transaction& tr) {
                ap::reverseNewerBill(tr, {bill, QStringLiteral("101"), kMarch, 300});
            });
        };
        if (c.paymentFirst) {
            reversePayment();
            EXPECT_DOUBLE_EQ(balance(QStringLiteral("101")).toDouble(), start) << "the supplier gave the money back";
            // The cheque is still marked cleared, so the reversal question is asked as usual and
            // the refusal comes after the Yes. With a start of 1.000, the clearing gives 700 and
            // the payment's reversal 1.000; a second credit would make it 1.300.
            scripted.messages().expectConfirmation(kReverse, Button::Yes).expectMessage(kPaymentReversed);
            click(w->BitBtn1());
            scripted.verify();
            EXPECT_EQ(w->Qy_Pred().value(QStringLiteral("BAIXA")).toString(), QStringLiteral("1"));
        } else {
            baixar(kReverse);
            EXPECT_DOUBLE_EQ(balance(QStringLiteral("101")).toDouble(), start);
            reversePayment();
            for (const QVariantMap& row : allRows(QStringLiteral("PRED")))
                EXPECT_NE(row.value(QStringLiteral("DOCUMENTO")).toString(), number) << "torn up with the payment";
        }
        EXPECT_DOUBLE_EQ(balance(QStringLiteral("101")).toDouble(), start);
        expectBalanceIsCashBook(QStringLiteral("101"));
    }
}

TEST_F(IssuedCheques, AChequeItsPaymentDebitedMovesNoMoneyWhenClearedOrReversed) {
    const int bill = addBill(250, QDate(2026, 3, 1));
    const ap::SettlementStyle style{ap::PaymentHistory::SupplierWithBillNote, true, {}, true};
    ap::postInOwnTransaction(dm->IBDatabase1(), [&](db::Transaction& tr) {
        ap::payBill(tr,
                    {bill, 250, 0, QStringLiteral("101"), QDate(2026, 3, 1), 250, QStringLiteral("000777"), {},
                     ap::OwnCheque{QStringLiteral("000777"), QDate(2026, 3, 25), 250}},
                    style);
    });
    // Here the payment itself took the 250 from the account, 1.000 - 250 = 750, so a debit at the
    // clearing would charge the same cheque twice.
    EXPECT_DOUBLE_EQ(balance(QStringLiteral("101")).toDouble(), 750.0);
    // The rows of both ledgers are counted together once the payment is posted; neither the
    // clearing nor its reversal may add one to either.
    const int rows = committedCount(QStringLiteral("CAIXA")) + committedCount(QStringLiteral("LANDEB"));
    const int codigo = allRows(QStringLiteral("PRED")).value(0).value(QStringLiteral("CODIGO")).toInt();
    open();
    click(w->RadioButton3());
    listMarch();
    standOn(QStringLiteral("000777"));
    baixar(kClear);
    EXPECT_EQ(cheque(codigo).value(QStringLiteral("BAIXA")).toString(), QStringLiteral("1"));
    // The mark changes but no CAIXA row is tied to the cheque, which tells this clearing apart
    // from one that debited the account.
    EXPECT_TRUE(cheque(codigo).value(QStringLiteral("CODCAIXA_BAIXA")).isNull());
    baixar(kReverse);
    EXPECT_EQ(cheque(codigo).value(QStringLiteral("BAIXA")).toString(), QStringLiteral("0"));
    EXPECT_EQ(committedCount(QStringLiteral("CAIXA")) + committedCount(QStringLiteral("LANDEB")), rows);
    EXPECT_DOUBLE_EQ(balance(QStringLiteral("101")).toDouble(), 750.0);
    expectBalanceIsCashBook(QStringLiteral("101"));

    // A cheque of a payment is cancelled by reversing the payment, not deleted here.
    scripted.messages()
        .expectConfirmation(QStringLiteral("Excluir registro?"), Button::Yes)
        .expectMessage(QStringLiteral("Este cheque foi emitido no pagamento de uma conta e não pode ser excluído aqui: "
                                      "estorne o pagamento para cancelá-lo."));
    click(w->deleteButton());
    scripted.verify();
    EXPECT_FALSE(cheque(codigo).isEmpty());
}

TEST_F(IssuedCheques, AnUnmarkedChequeIsOfferedTheReversalAndAHandChequeIsDeletedAtOnce) {
    const int unmarked = addCheque(QStringLiteral("N-1"), QDate(2026, 3, 5), 80, QVariant());
    const int hand = addCheque(QStringLiteral("H-1"), QDate(2026, 3, 6), 90, QStringLiteral("0"));
    open();
    click(w->RadioButton3());   // no period yet: nothing asked of the database
    listMarch();
    standOn(QStringLiteral("N-1"));
    // With a null BAIXA the cheque is not open, so the window offers the reversal. Answering Yes
    // writes "0", which turns it into an ordinary open cheque, and credits nothing.
    baixar(kReverse);
    EXPECT_EQ(cheque(unmarked).value(QStringLiteral("BAIXA")).toString(), QStringLiteral("0"));
    EXPECT_TRUE(cheque(unmarked).value(QStringLiteral("DTBAIXA")).isNull());

    standOn(QStringLiteral("H-1"));
    // The No must leave the cheque where it is. If it deleted H-1 all the same, the second click
    // would fall on N-1, and the list checked below would no longer show it.
    scripted.messages().expectConfirmation(QStringLiteral("Excluir registro?"), Button::No);
    click(w->deleteButton());
    scripted.messages().expectConfirmation(QStringLiteral("Excluir registro?"), Button::Yes);
    click(w->deleteButton());
    scripted.verify();
    EXPECT_TRUE(cheque(hand).isEmpty()) << "committed at once";
    EXPECT_EQ(listed(), QStringList{QStringLiteral("N-1")});
    EXPECT_EQ(committedCount(QStringLiteral("CAIXA")), 2) << "only the opening rows";
}

TEST_F(IssuedCheques, AChangeMadeAtAnotherWorkstationMeanwhileIsToldAndNothingIsWritten) {
    const int codigo = addCheque(QStringLiteral("S-1"), QDate(2026, 3, 5), 120, QStringLiteral("0"));
    open();
    listMarch();
    standOn(QStringLiteral("S-1"));
    // Written behind the window's back: the list still shows the cheque as open, so the clearing
    // question is asked and the change is noticed after the Yes.
    t.exec(QStringLiteral("update PRED set BAIXA = '1', DTBAIXA = '2026-03-04' where CODIGO = %1").arg(codigo));
    scripted.messages().expectConfirmation(kClear, Button::Yes).expectMessage(kChangedElsewhere);
    click(w->BitBtn1());
    scripted.verify();
    // The other workstation's date stands; the window's own date, today by default, has not
    // replaced it.
    EXPECT_EQ(cheque(codigo).value(QStringLiteral("DTBAIXA")).toDate(), QDate(2026, 3, 4));
    EXPECT_TRUE(listed().isEmpty()) << "read again: no longer open";
    EXPECT_EQ(committedCount(QStringLiteral("CAIXA")), 2);

    // Deleted elsewhere while shown: the deletion is told too.
    const int other = addCheque(QStringLiteral("S-2"), QDate(2026, 3, 6), 50, QStringLiteral("0"));
    click(w->RadioButton3());
    standOn(QStringLiteral("S-2"));
    t.exec(QStringLiteral("delete from PRED where CODIGO = %1").arg(other));
    scripted.messages().expectConfirmation(QStringLiteral("Excluir registro?"), Button::Yes).expectMessage(kChangedElsewhere);
    click(w->deleteButton());
    scripted.verify();

    // "Data da Baixa" that is no date stops the clearing.
    const int third = addCheque(QStringLiteral("S-3"), QDate(2026, 3, 7), 60, QStringLiteral("0"));
    click(w->RadioButton1());
    standOn(QStringLiteral("S-3"));
    replaceText(w->MaskEdit3(), QStringLiteral("32132026"));
    // The question comes before the date is checked, so both are scripted, in that order.
    scripted.messages().expectConfirmation(kClear, Button::Yes).expectMessage(ap::refusal::invalidDate);
    click(w->BitBtn1());
    scripted.verify();
    EXPECT_EQ(cheque(third).value(QStringLiteral("BAIXA")).toString(), QStringLiteral("0"));
}

// Two workstations clearing the same cheque at once: the one that comes second meets the cheque
// held, then finds it cleared, and the account is debited once.
TEST_F(IssuedCheques, AChequeWhoseBillPaymentIsReversedWhileItIsClearedIsToldAsChangedElsewhere) {
    const int bill = addBill(250, kMarch);
    const ap::SettlementStyle style{ap::PaymentHistory::SupplierWithBillNote, true, {}, false};
    ap::postInOwnTransaction(dm->IBDatabase1(), [&](db::Transaction& tr) {
        ap::payBill(tr,
                    {bill, 250, 0, QStringLiteral("101"), kMarch, 250, QStringLiteral("000888"), {},
                     ap::OwnCheque{QStringLiteral("000888"), QDate(2026, 3, 25), 250}},
                    style);
    });
    // Taken after the payment, so the 250 expected on top at the end is what the payment's
    // reversal gives back. A debit by the clearing would show as a difference.
    const double balanceBefore = balance(QStringLiteral("101")).toDouble();
    // The clearing's update holds the cheque it has read until another workstation's reversal of the
    // payment has deleted it and committed: the update then meets an erased row.
    t.exec(QStringLiteral("CREATE TABLE X_LIDO (CODIGO INTEGER)"));
    // The trigger acts when BAIXA turns to '1'. Its autonomous insert is committed at once, so the
    // other attachment sees it while the clearing is still open. Each check also runs in a
    // transaction of its own, since the clearing's own could go on seeing the deleted cheque.
    // Running BEFORE the update, it leaves the row free to be deleted meanwhile. The limit on
    // TRIES ends the wait if the deletion does not come, so the test fails instead of hanging.
    t.exec(QStringLiteral(
        "CREATE TRIGGER PRED_ESPERA FOR PRED BEFORE UPDATE AS DECLARE GONE INTEGER = 0; DECLARE TRIES INTEGER = 0; "
        "BEGIN IF (NEW.BAIXA = '1' AND OLD.BAIXA IS DISTINCT FROM '1') THEN BEGIN "
        "  IN AUTONOMOUS TRANSACTION DO INSERT INTO X_LIDO VALUES (OLD.CODIGO); "
        "  WHILE (GONE = 0 AND TRIES < 200000) DO BEGIN "
        "    TRIES = TRIES + 1; "
        "    BEGIN IN AUTONOMOUS TRANSACTION DO "
        "      IF (NOT EXISTS (SELECT 1 FROM PRED WHERE CODIGO = OLD.CODIGO)) THEN GONE = 1; "
        "    WHEN ANY DO GONE = 0; END "   // the deletion, not committed yet, holds the row
        "  END "
        "END END"));
    open();
    click(w->RadioButton3());
    listMarch();
    standOn(QStringLiteral("000888"));

    // The second workstation needs a thread and an attachment of its own, because the click below
    // does not return until the clearing is over. It waits for the row in X_LIDO, the sign that
    // the clearing has reached its update, and reverses the payment after that. Past the time
    // limit it goes ahead anyway.
    std::thread reversal([&] {
        auto other = t.attachAnother();
        for (QDeadlineTimer waited(ui::ScriptedModal::kHangMs);
             !waited.hasExpired() && testsupport::firstValue(*other, QStringLiteral("select count(*) from X_LIDO")).toInt() == 0;)
            QThread::msleep(5);
        ap::postInOwnTransaction(*other, [&](db::Transaction& tr) { ap::reverseBillPayment(tr, {bill, kMarch, 250}, style); });
    });
    scripted.messages().expectConfirmation(kClear, Button::Yes).expectMessage(kChangedElsewhere);
    click(w->BitBtn1());
    // Joined before anything is checked: the thread uses this test's locals by reference, and a
    // std::thread destroyed while still joinable ends the program.
    reversal.join();
    scripted.verify();
    // The reversal stands alone: the cheque torn up with it, nothing cleared or debited.
    EXPECT_EQ(committedCount(QStringLiteral("PRED")), 0);
    EXPECT_DOUBLE_EQ(balance(QStringLiteral("101")).toDouble(), balanceBefore + 250);
    expectBalanceIsCashBook(QStringLiteral("101"));
}

TEST_F(IssuedCheques, TwoWorkstationsClearingTheSameChequeDebitItOnce) {
    const int codigo = addCheque(QStringLiteral("W-1"), QDate(2026, 3, 5), 310, QStringLiteral("0"));
    std::unique_ptr<db::Database> second = t.attachAnother();
    const QDate day(2026, 3, 6);
    // This test calls the clearing directly, without the window, to hold one transaction open
    // while another tries the same cheque.
    db::Transaction first(dm->IBDatabase1(), db::TransactionParams::posting(), db::EndAction::Rollback);
    EXPECT_EQ(receivables::clearOwnCheque(first, codigo, day), receivables::OwnChequeChange::Done);
    {
        // The block ends the refused transaction before the second attachment starts its next one.
        // Both attempts run on one thread, so this one has to fail with a lock conflict; waiting
        // for the first to commit would wait for code that comes later.
        db::Transaction other(*second, db::TransactionParams::posting(), db::EndAction::Rollback);
        try {
            receivables::clearOwnCheque(other, codigo, day);
            ADD_FAILURE() << "the cheque held by the first workstation was cleared again";
        } catch (const db::Error& e) {
            EXPECT_TRUE(e.isLockConflict()) << e.message().toStdString();
        }
    }
    first.commit();
    // Begun after the first commit, this transaction reads the cheque as already cleared. The
    // result is then a plain ChangedElsewhere, not an error, and committing it adds no debit.
    db::Transaction retried(*second, db::TransactionParams::posting(), db::EndAction::Rollback);
    EXPECT_EQ(receivables::clearOwnCheque(retried, codigo, day), receivables::OwnChequeChange::ChangedElsewhere);
    retried.commit();
    EXPECT_EQ(committedCount(QStringLiteral("CAIXA")), 3) << "the two opening rows and one debit";
    // One debit of 310 from 1.000; two would have left 380.
    EXPECT_DOUBLE_EQ(balance(QStringLiteral("101")).toDouble(), 690.0);
    expectBalanceIsCashBook(QStringLiteral("101"));
}

TEST_F(IssuedCheques, TheListPrintsThePeriodAsTypedTheClearedMarksAndTheTotal) {
    addCheque(QStringLiteral("P-1"), QDate(2026, 3, 5), 100.10, QStringLiteral("0"));
    const int paid = addCheque(QStringLiteral("P-2"), QDate(2026, 3, 6), 200.20, QStringLiteral("1"));
    // addCheque leaves DTBAIXA null, so the clearing date is written here. P-2 is then the one
    // cheque with a date to print.
    t.exec(QStringLiteral("update PRED set DTBAIXA = '2026-03-07' where CODIGO = %1").arg(paid));
    addCheque(QStringLiteral("P-3"), QDate(2026, 3, 8), 1000, QVariant());
    open();
    listMarch();
    click(w->RadioButton3());
    standOn(QStringLiteral("P-1"));   // the search moved the list: the print still starts at its top
    report::Document doc;
    // The document is taken out while the preview is open, as the dialog belongs to the click that
    // raised it. The cast to a reference throws if some other dialog comes up in its place.
    scripted.modal().expect(QStringLiteral("ReportPreview"),
                            [&](QDialog& d) { doc = dynamic_cast<report::PreviewDialog&>(d).document(); });
    click(w->BitBtn2());
    scripted.verify();
    EXPECT_EQ(textsOf(doc, QStringLiteral("QRLabelTitulo")),
              QStringList{QStringLiteral("Relação de Cheques Pré no Vencimento de 01/03/2026 Até 31/03/2026")});
    EXPECT_EQ(textsOf(doc, QStringLiteral("DOCUMENTO")),
              (QStringList{QStringLiteral("P-1"), QStringLiteral("P-2"), QStringLiteral("P-3")}));
    // An open cheque prints both blank (left out of the page); an unmarked one prints "BAIXADO".
    EXPECT_EQ(textsOf(doc, QStringLiteral("QRLabelBaixa")),
              (QStringList{QStringLiteral("BAIXADO"), QStringLiteral("BAIXADO")}));
    // P-2 and P-3 both print the mark, but P-3 has no clearing date, so one date appears for two
    // marks.
    EXPECT_EQ(textsOf(doc, QStringLiteral("QRLabelDtBaixa")), QStringList{QStringLiteral("07/03/2026")});
    EXPECT_EQ(textsOf(doc, QStringLiteral("VALOR")),
              (QStringList{QStringLiteral("100,10"), QStringLiteral("200,20"), QStringLiteral("1.000,00")}));
    // The total takes in the three cheques whatever their state: 100,10 + 200,20 + 1.000,00 =
    // 1.300,30.
    EXPECT_EQ(textsOf(doc, QStringLiteral("QRLabelTotal")), QStringList{QStringLiteral("1.300,30")});
}

} // namespace
} // namespace receivablestest
