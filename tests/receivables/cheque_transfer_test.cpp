// Received cheques deposited from one account into another through "Transferência e Baixa de
// Cheques", as a user chooses them; the cash rows, balances and cheques read back from another
// attachment.

#include "../accounts_payables/CashFixture.h"
#include "GridClicks.h"
#include "ReceivablesFixture.h"

#include "accounts_payables/BillSettlement.h"
#include "accounts_payables/CashPosting.h"
#include "accounts_payables/U_Bpagar01.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/DbComboBox.h"
#include "platform/ui/DbGrid.h"
#include "platform/text/Format.h"
#include "platform/ui/MaskEdit.h"
#include "registers/FieldEdits.h"
#include "receivables/ChequeTransfer.h"
#include "receivables/ReceivedCheques.h"
#include "receivables/U_Cheques.h"
#include "receivables/U_Destch.h"
#include "receivables/U_Recebimento.h"
#include "receivables/U_Transch.h"
#include "shell/TREdit.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

#include "support/QStringPrinter.h"

using namespace testsupport;
using ui::Button;
namespace chq = ::receivables::cheques;

namespace receivablestest {
namespace {

// Read when each case runs: a run that goes past midnight gets the day the windows write.
QDate transferDay() { return QDate::currentDate(); }

// An open bill of the supplier the cheques are handed to, as CONTASP columns.
QVariantMap supplierBill(double debit) {
    return {{QStringLiteral("CONTA"), QStringLiteral(" ")}, {QStringLiteral("CODFOR"), QStringLiteral("42")},
            {QStringLiteral("NOMFOR"), QStringLiteral("PEDREIRA SUL")}, {QStringLiteral("DEBIT"), debit},
            {QStringLiteral("CREDI"), 0.0}, {QStringLiteral("DTLAN"), transferDay().addDays(-30)},
            {QStringLiteral("PRED"), transferDay()}, {QStringLiteral("PLCON"), QStringLiteral("5030")},
            {QStringLiteral("PC"), QStringLiteral("0")}, {QStringLiteral("PARC"), QStringLiteral("1/1")}};
}

class TransferWindow {
public:
    TransferWindow() : w(std::make_unique<TF_Transch>()) { activate(w.get()); }
    void accounts(const QString& from, const QString& to) {
        chooseAccount(w->DBLookupComboBox1(), from);
        chooseAccount(w->DBLookupComboBox2(), to);
    }
    void pick(int cheque) {
        clickRow(w->DBGrid1(), w->Qy_Cheques(), QStringLiteral("CODIGO"), cheque);
        click(w->BtMais());
    }
    void unpick(int cheque) {
        clickRow(w->DBGrid2(), w->Qy_Xcheques(), QStringLiteral("PEDIDO"), cheque);
        click(w->BtMenos());
    }
    QList<int> offered() { return listedKeys(w->DBGrid1(), w->Qy_Cheques()); }
    TF_Transch* operator->() const { return w.get(); }

    std::unique_ptr<TF_Transch> w;
};

class ChequeTransfer : public cashtest::CashFixture {
protected:
    void SetUp() override {
        addAccount(QStringLiteral("100"), {}, QStringLiteral("000"), QStringLiteral("CAIXA DA LOJA"));
        addAccount(QStringLiteral("200"), {}, QStringLiteral("341"), QStringLiteral("BANCO ITAU"));
        addAccount(QStringLiteral("300"), {}, QStringLiteral("001"), QStringLiteral("BANCO DO BRASIL"));
        t.exec(QStringLiteral("update CONTAS set DESCRI = TITUL"));
    }
    int addCheque(const QString& documento, double valor, const QDate& due = transferDay(), const QVariant& bx = {}) {
        return addRowWithKey(QStringLiteral("CHEQUES"),
                             {{QStringLiteral("CLIENTE"), 7}, {QStringLiteral("EMITENTE"), QStringLiteral("CONSTRUTORA ALFA")},
                              {QStringLiteral("DATA"), due.addDays(-20)}, {QStringLiteral("DTVEN"), due},
                              {QStringLiteral("VALOR"), valor}, {QStringLiteral("DOCUMENTO"), documento},
                              {QStringLiteral("BX"), bx}},
                             QStringLiteral("CODIGO"), QStringLiteral("GEN_CHEQUES_ID"));
    }
    QVariantMap cheque(int code) { return committedRow(QStringLiteral("CHEQUES"), QStringLiteral("CODIGO"), code); }
    void expectBalancesAreCashBooks() {
        for (const char* conta : {"100", "200", "300"})
            EXPECT_DOUBLE_EQ(balance(QString::fromLatin1(conta)).toDouble(), cashBookBalance(QString::fromLatin1(conta))) << conta;
    }
    void confirmTransfer(TransferWindow& w) {
        scripted.messages().expectMessage(chq::transferDone);
        click(w->BtConfirma());
        scripted.verify();
    }
};

TEST_F(ChequeTransfer, EachChequeBecomesTwoCashRowsAndEachBalanceMovesByTheChequesBookedToIt) {
    const int c150 = addCheque(QStringLiteral("000150"), 150);
    const int c50 = addCheque(QStringLiteral("000050"), 50);
    const int c70 = addCheque(QStringLiteral("000070"), 70);
    const int later = addCheque(QStringLiteral("000999"), 10, transferDay().addDays(1));
    const int handedOn = addCheque(QStringLiteral("000888"), 10, transferDay(), QStringLiteral("1"));
    const int picked = addCheque(QStringLiteral("000777"), 10, transferDay(), QStringLiteral("X"));

    TransferWindow w;
    EXPECT_EQ(w->MaskEdit1()->date(), transferDay());
    EXPECT_EQ(w->MaskEdit3()->date(), transferDay());
    EXPECT_EQ(w.offered(), (QList<int>{c150, c50, c70}));   // due in the period and in hand only
    EXPECT_FALSE(w.offered().contains(later) || w.offered().contains(handedOn) || w.offered().contains(picked));
    w.accounts(QStringLiteral("100"), QStringLiteral("200"));
    EXPECT_EQ(w->LbDebitada()->text(), QStringLiteral("CAIXA DA LOJA"));
    EXPECT_EQ(w->LbCreditada()->text(), QStringLiteral("BANCO ITAU"));
    replaceText(w->Edit1(), QStringLiteral("DEPOSITO DOS CHEQUES"));
    w.pick(c150);
    w.pick(c50);
    // The third goes to another bank: the accounts changed between two choices.
    w.accounts(QStringLiteral("100"), QStringLiteral("300"));
    w.pick(c70);
    EXPECT_DOUBLE_EQ(w->RealEdit1()->Value(), 270.0);
    confirmTransfer(w);

    const QList<QVariantMap> caixa = allRows(QStringLiteral("CAIXA"));
    ASSERT_EQ(caixa.size(), 6);
    const struct { const char* conta; double debit, credi; const char* numd; } rows[] = {
        {"100", 150, 0, "000150"}, {"200", 0, 150, "000150"}, {"100", 50, 0, "000050"},
        {"200", 0, 50, "000050"},  {"100", 70, 0, "000070"},  {"300", 0, 70, "000070"}};
    for (int i = 0; i < 6; ++i) {
        const QVariantMap& r = caixa[i];
        EXPECT_EQ(r.value(QStringLiteral("CONTA")).toString(), QString::fromLatin1(rows[i].conta)) << i;
        EXPECT_DOUBLE_EQ(r.value(QStringLiteral("DEBIT")).toDouble(), rows[i].debit) << i;
        EXPECT_DOUBLE_EQ(r.value(QStringLiteral("CREDI")).toDouble(), rows[i].credi) << i;
        EXPECT_EQ(r.value(QStringLiteral("NUMD")).toString(), QString::fromLatin1(rows[i].numd)) << i;
        EXPECT_EQ(r.value(QStringLiteral("PLCON")).toString(), QStringLiteral("0000")) << i;
        EXPECT_EQ(r.value(QStringLiteral("HIST")).toString(), QStringLiteral("DEPOSITO DOS CHEQUES")) << i;
        EXPECT_EQ(r.value(QStringLiteral("DTLAN")).toDate(), transferDay()) << i;
    }
    EXPECT_DOUBLE_EQ(balance(QStringLiteral("100")).toDouble(), -270.0);
    EXPECT_DOUBLE_EQ(balance(QStringLiteral("200")).toDouble(), 200.0);
    EXPECT_DOUBLE_EQ(balance(QStringLiteral("300")).toDouble(), 70.0);
    expectBalancesAreCashBooks();
    for (auto [code, destino] : {std::pair{c150, "Transferencia para conta = 200 - BANCO ITAU"},
                                 std::pair{c50, "Transferencia para conta = 200 - BANCO ITAU"},
                                 std::pair{c70, "Transferencia para conta = 300 - BANCO DO BRASIL"}}) {
        const QVariantMap c = cheque(code);
        EXPECT_EQ(c.value(QStringLiteral("BX")).toString(), QStringLiteral("1"));
        EXPECT_EQ(c.value(QStringLiteral("PRED")).toString(), QStringLiteral("1"));
        EXPECT_EQ(c.value(QStringLiteral("DTBX")).toDate(), transferDay());
        EXPECT_EQ(c.value(QStringLiteral("DESTINO")).toString(), QString::fromLatin1(destino));
    }
    EXPECT_EQ(committedCount(QStringLiteral("X_CHEQUES")), 0);
    EXPECT_TRUE(w.offered().isEmpty());   // the transferred cheques left the list
    EXPECT_DOUBLE_EQ(w->RealEdit1()->Value(), 0.0);
}

TEST_F(ChequeTransfer, ChoosingRemovingAndANewPeriodKeepTheTotalTheSumOfTheChosenCheques) {
    const int a = addCheque(QStringLiteral("1"), 10);
    const int b = addCheque(QStringLiteral("2"), 20.5);
    const int c = addCheque(QStringLiteral("2"), 40);   // another cheque with the same number
    TransferWindow w;

    scripted.messages().expectMessage(chq::debitAccountMissing);
    w.pick(a);
    chooseAccount(w->DBLookupComboBox1(), QStringLiteral("100"));
    scripted.messages().expectMessage(chq::creditAccountMissing);
    w.pick(a);
    chooseAccount(w->DBLookupComboBox2(), QStringLiteral("200"));
    scripted.messages().expectMessage(chq::nothingToTransfer);
    click(w->BtConfirma());
    scripted.verify();

    w.pick(a);
    w.pick(b);
    w.pick(c);   // the same number, another cheque: chosen too
    scripted.messages().expectMessage(chq::alreadyChosen);
    w.pick(b);
    scripted.verify();
    EXPECT_DOUBLE_EQ(w->RealEdit1()->Value(), 70.5);
    w.unpick(b);
    EXPECT_DOUBLE_EQ(w->RealEdit1()->Value(), 50.0);
    EXPECT_EQ(committedCount(QStringLiteral("X_CHEQUES")), 2);   // each choice is kept at once

    // A new period drops the choices.
    replaceText(w->MaskEdit2(), text::dateToStr(transferDay().addDays(5)));
    focus(w->DBLookupComboBox1());
    EXPECT_DOUBLE_EQ(w->RealEdit1()->Value(), 0.0);
    EXPECT_EQ(w->Qy_Xcheques().recordCount(), 0);
    EXPECT_EQ(committedCount(QStringLiteral("X_CHEQUES")), 0);
    EXPECT_TRUE(allRows(QStringLiteral("CAIXA")).isEmpty());
}

// "+" without an account sends the user to the account it names; with both the cheque is chosen.
TEST_F(ChequeTransfer, AMissingAccountPutsTheFocusOnItsBox) {
    const int a = addCheque(QStringLiteral("1"), 10);
    TransferWindow w;
    const struct {
        const char* what;
        QString message;
        ui::DbLookupComboBox* box;
        QString account;
    } cases[] = {{"debited", chq::debitAccountMissing, w->DBLookupComboBox1(), QStringLiteral("100")},
                 {"credited", chq::creditAccountMissing, w->DBLookupComboBox2(), QStringLiteral("200")}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        scripted.messages().expectMessage(c.message);
        activate(w.w.get());   // the account's list, just closed, had the keyboard
        w.pick(a);
        scripted.verify();
        EXPECT_EQ(QApplication::focusWidget(), c.box);
        chooseAccount(c.box, c.account);
    }
    w.pick(a);
    EXPECT_DOUBLE_EQ(w->RealEdit1()->Value(), 10.0);
    EXPECT_EQ(committedCount(QStringLiteral("X_CHEQUES")), 1);
}

TEST_F(ChequeTransfer, AChequeHandedOnElsewhereMeanwhileRefusesTheWholeTransfer) {
    const int a = addCheque(QStringLiteral("000001"), 100);
    const int b = addCheque(QStringLiteral("000002"), 30);
    TransferWindow w;
    w.accounts(QStringLiteral("100"), QStringLiteral("200"));
    w.pick(a);
    w.pick(b);
    // Another workstation's settlement hands the second cheque to a supplier.
    t.exec(QStringLiteral("update CHEQUES set BX = '1', DESTINO = 'PEDREIRA SUL' where CODIGO = %1").arg(b));
    scripted.messages().expectMessage(chq::chequeNoLongerInHand.arg(QStringLiteral("000002")));
    click(w->BtConfirma());
    scripted.verify();
    EXPECT_TRUE(allRows(QStringLiteral("CAIXA")).isEmpty());
    EXPECT_TRUE(cheque(a).value(QStringLiteral("BX")).isNull());
    EXPECT_EQ(cheque(b).value(QStringLiteral("DESTINO")).toString(), QStringLiteral("PEDREIRA SUL"));
    EXPECT_EQ(w.offered(), QList<int>{a});
    // Taken out of the choice, the rest goes through.
    w.unpick(b);
    confirmTransfer(w);
    EXPECT_DOUBLE_EQ(balance(QStringLiteral("200")).toDouble(), 100.0);
    expectBalancesAreCashBooks();
}

// A cheque deposited into the wrong account comes back by reversing its write-off: its transfer is
// undone with it, so that the cheque can go somewhere once more and the books count it once.
TEST_F(ChequeTransfer, ReversingTheWriteOffOfATransferredChequeUndoesItsTransfer) {
    const int c = addCheque(QStringLiteral("000150"), 150);
    // Transferred by an earlier version, which kept no record of the transfer's cash rows.
    const int earlier = addCheque(QStringLiteral("000060"), 60);
    t.exec(QStringLiteral("update CHEQUES set BX = '1', PRED = '1', DTBX = 'TODAY', "
                          "DESTINO = 'Transferencia para conta = 200 - BANCO ITAU' where CODIGO = %1").arg(earlier));
    {
        TransferWindow w;
        w.accounts(QStringLiteral("100"), QStringLiteral("200"));
        w.pick(c);
        confirmTransfer(w);
    }
    auto reverseWriteOff = [&](int cheque, const QString& refusal) {
        TF_Destch destination;
        activate(&destination);
        clickRow(destination.DBGrid1(), destination.Qy_Cheques(), QStringLiteral("CODIGO"), cheque);
        scripted.messages().expectConfirmation(QStringLiteral("Cheque Baixado, Confirma Extorno?"), Button::Yes);
        if (!refusal.isEmpty())
            scripted.messages().expectMessage(refusal);
        click(destination.BtBaixa());
        scripted.verify();
    };
    reverseWriteOff(c, {});
    const QVariantMap back = cheque(c);
    for (const char* column : {"BX", "DTBX", "PRED"})
        EXPECT_TRUE(back.value(QString::fromLatin1(column)).isNull()) << column;
    const QList<QVariantMap> caixa = allRows(QStringLiteral("CAIXA"));
    ASSERT_EQ(caixa.size(), 4);
    EXPECT_EQ(caixa[2].value(QStringLiteral("CONTA")).toString(), QStringLiteral("200"));
    EXPECT_DOUBLE_EQ(caixa[2].value(QStringLiteral("DEBIT")).toDouble(), 150.0);
    EXPECT_EQ(caixa[3].value(QStringLiteral("CONTA")).toString(), QStringLiteral("100"));
    EXPECT_DOUBLE_EQ(caixa[3].value(QStringLiteral("CREDI")).toDouble(), 150.0);
    EXPECT_EQ(caixa[3].value(QStringLiteral("HIST")).toString(), QStringLiteral("ESTORNO DA TRANSFERENCIA DO CHEQUE Nº 000150"));
    for (const char* conta : {"100", "200"})
        EXPECT_DOUBLE_EQ(balance(QString::fromLatin1(conta)).toDouble(), 0.0) << conta;

    // In hand again, it is deposited once more, into another bank, and counted there alone.
    {
        TransferWindow w;
        EXPECT_TRUE(w.offered().contains(c));
        w.accounts(QStringLiteral("100"), QStringLiteral("300"));
        w.pick(c);
        confirmTransfer(w);
    }
    EXPECT_DOUBLE_EQ(balance(QStringLiteral("100")).toDouble(), -150.0);
    EXPECT_DOUBLE_EQ(balance(QStringLiteral("200")).toDouble(), 0.0);
    EXPECT_DOUBLE_EQ(balance(QStringLiteral("300")).toDouble(), 150.0);
    expectBalancesAreCashBooks();

    // The cheque transferred without the record is refused: undoing the mark alone would count it twice.
    const int cashRows = committedCount(QStringLiteral("CAIXA"));
    reverseWriteOff(earlier, QStringLiteral("O cheque Nº 000060 foi transferido para outra conta e os lançamentos da "
                                            "transferência não estão registrados nele. Nada foi gravado: lance a "
                                            "transferência de volta entre as contas antes de estornar a baixa."));
    EXPECT_EQ(cheque(earlier).value(QStringLiteral("BX")).toString(), QStringLiteral("1"));
    EXPECT_EQ(committedCount(QStringLiteral("CAIXA")), cashRows);
}

// A cheque handed to a supplier stays with the bill it paid: its write-off is not reversed while
// the payment stands, so that it is neither handed on nor deposited a second time; once the bill's
// payment is reversed, the cheque comes back and goes somewhere once more.
TEST_F(ChequeTransfer, AChequeThatPaidABillComesBackOnlyOnceTheBillsPaymentIsReversed) {
    const int c = addCheque(QStringLiteral("000150"), 150);
    const int bill = addRowWithKey(QStringLiteral("CONTASP"), supplierBill(150.0), QStringLiteral("CODIGO"),
                                   QStringLiteral("GEN_CONTASP_ID"));
    // 1. The bill paid from the cash box with the cheque.
    auto settlement = std::make_unique<TF_Bpagar01>();
    activate(settlement.get());
    clickRow(settlement->EvDBGrid3D1(), settlement->Qy_Contasp(), QStringLiteral("CODIGO"), bill);
    chooseAccount(settlement->DBLookupComboBox1(), QStringLiteral("100"));
    click(settlement->CheckBox2());
    clickRow(settlement->EvDBGrid3D2(), settlement->Qy_Cheques(), QStringLiteral("CODIGO"), c, true);
    click(settlement->BitBtn6());
    scripted.messages().expectConfirmation(QStringLiteral("Confirma a Baixa?"), Button::Yes);
    click(settlement->BitBtn1());
    scripted.verify();
    ASSERT_EQ(committedRow(QStringLiteral("CONTASP"), QStringLiteral("CODIGO"), bill).value(QStringLiteral("PC")).toString(),
              QStringLiteral("1"));
    ASSERT_EQ(cheque(c).value(QStringLiteral("BX")).toString(), QStringLiteral("1"));
    EXPECT_DOUBLE_EQ(balance(QStringLiteral("100")).toDouble(), -150.0);

    auto reverseWriteOff = [&](const QString& refusal) {
        TF_Destch destination;
        activate(&destination);
        clickRow(destination.DBGrid1(), destination.Qy_Cheques(), QStringLiteral("CODIGO"), c);
        scripted.messages().expectConfirmation(QStringLiteral("Cheque Baixado, Confirma Extorno?"), Button::Yes);
        if (!refusal.isEmpty())
            scripted.messages().expectMessage(refusal);
        click(destination.BtBaixa());
        scripted.verify();
    };

    // 2. Its write-off is not reversed while the bill stays paid: nothing is written, and the
    // cheque is offered to no deposit.
    const QString log = todaysLog();
    reverseWriteOff(chq::chequePaysBill.arg(QStringLiteral("000150")).arg(bill).arg(QStringLiteral("PEDREIRA SUL")));
    QVariantMap handed = cheque(c);
    EXPECT_EQ(handed.value(QStringLiteral("BX")).toString(), QStringLiteral("1"));
    EXPECT_EQ(handed.value(QStringLiteral("DESTINO")).toString(), QStringLiteral("PEDREIRA SUL"));
    EXPECT_EQ(todaysLog(), log);
    EXPECT_FALSE(TransferWindow().offered().contains(c));

    // 3. The bill's payment reversed whole in the payables; then the cheque's write-off is reversed.
    click(settlement->RadioButton2());   // "Baixados"
    clickRow(settlement->EvDBGrid3D1(), settlement->Qy_Contasp(), QStringLiteral("CODIGO"), bill);
    ASSERT_TRUE(settlement->BitBtn7()->isEnabled());
    click(settlement->BitBtn7());
    replaceText(settlement->RealEdit6(), QStringLiteral("150,00"));
    scripted.messages().expectConfirmation(QStringLiteral("Confirma o Estorno?"), Button::Yes);
    click(settlement->BitBtn8());
    scripted.verify();
    ASSERT_DOUBLE_EQ(committedRow(QStringLiteral("CONTASP"), QStringLiteral("CODIGO"), bill).value(QStringLiteral("CREDI")).toDouble(), 0);
    settlement.reset();
    reverseWriteOff({});
    handed = cheque(c);
    EXPECT_TRUE(handed.value(QStringLiteral("BX")).isNull());
    EXPECT_TRUE(handed.value(QStringLiteral("CODCONTASP")).isNull());

    // 4. In hand again, it is deposited once, and every balance is its cash book.
    {
        TransferWindow w;
        EXPECT_TRUE(w.offered().contains(c));
        w.accounts(QStringLiteral("100"), QStringLiteral("200"));
        w.pick(c);
        confirmTransfer(w);
    }
    EXPECT_DOUBLE_EQ(balance(QStringLiteral("100")).toDouble(), -150.0);
    EXPECT_DOUBLE_EQ(balance(QStringLiteral("200")).toDouble(), 150.0);
    expectBalancesAreCashBooks();
}

// A cheque an earlier version handed to a supplier kept no bill; when the database was brought up to
// date none was found for it. Its write-off is reversed only when the user says that payment was
// reversed in the payables, the question naming the supplier and leaning to No: otherwise it would be
// handed on or deposited a second time.
TEST_F(ChequeTransfer, AChequeAnEarlierVersionHandedOnWithNoBillComesBackOnlyOnTheUsersWord) {
    const int c = addCheque(QStringLiteral("000160"), 160, transferDay(), QStringLiteral("1"));
    t.exec(QStringLiteral("update CHEQUES set DESTINO = 'Pgto de PEDREIRA SUL', REPASSE_SEM_CONTA = 'S' where CODIGO = %1")
               .arg(c));
    const QString question = chq::earlierHandOverQuestion.arg(QStringLiteral("000160"), QStringLiteral("PEDREIRA SUL"));
    for (const Button answer : {Button::No, Button::Yes}) {
        const QString log = todaysLog();
        TF_Destch destination;
        activate(&destination);
        clickRow(destination.DBGrid1(), destination.Qy_Cheques(), QStringLiteral("CODIGO"), c);
        scripted.messages()
            .expectConfirmation(QStringLiteral("Cheque Baixado, Confirma Extorno?"), Button::Yes)
            .expectConfirmation(question, answer);
        click(destination.BtBaixa());
        scripted.verify();
        EXPECT_EQ(scripted.messages().requests().last().defaultButton, Button::No);
        const QVariantMap row = cheque(c);
        if (answer == Button::No) {
            EXPECT_EQ(row.value(QStringLiteral("BX")).toString(), QStringLiteral("1"));
            EXPECT_EQ(row.value(QStringLiteral("REPASSE_SEM_CONTA")).toString(), QStringLiteral("S"));
            EXPECT_EQ(todaysLog(), log);
            EXPECT_FALSE(TransferWindow().offered().contains(c));
        } else {
            EXPECT_TRUE(row.value(QStringLiteral("BX")).isNull());
            EXPECT_TRUE(row.value(QStringLiteral("REPASSE_SEM_CONTA")).isNull());
            EXPECT_EQ(row.value(QStringLiteral("DESTINO")).toString(), QStringLiteral("Pgto de PEDREIRA SUL"));
            EXPECT_TRUE(TransferWindow().offered().contains(c));
        }
    }
    // A cheque the service is asked to bring back without that word stays where it is.
    const int other = addCheque(QStringLiteral("000161"), 161, transferDay(), QStringLiteral("1"));
    t.exec(QStringLiteral("update CHEQUES set DESTINO = 'PEDREIRA SUL', REPASSE_SEM_CONTA = 'S' where CODIGO = %1").arg(other));
    chq::ShownCheque shown;
    shown.codigo = other;
    shown.documento = QStringLiteral("000161");
    shown.bx = QStringLiteral("1");
    EXPECT_THROW(accounts_payables::postInOwnTransaction(
                     dm->IBDatabase1(), [&](db::Transaction& tr) { chq::reverseWriteOff(tr, shown, transferDay()); }),
                 accounts_payables::CashPostingRefusal);
    EXPECT_EQ(cheque(other).value(QStringLiteral("BX")).toString(), QStringLiteral("1"));
}

// The cashier takes a cheque for an instalment, the office deposits it, and a settlement that had
// listed it before cannot hand it to a supplier any more.
class ChequeLife : public ReceivablesFixture {};

TEST_F(ChequeLife, AChequeTakenAtReceivingAndTransferredIsRefusedToASupplierPayment) {
    freeDates();
    addAccount(QStringLiteral("BANCO"), {}, QStringLiteral("341"), QStringLiteral("BANCO ITAU"));
    // 1. Taken at the cashier with the instalment.
    openWindow();
    clickInstalment(order.instalments[0]);
    scripted.modal().expect(QStringLiteral("F_Cheques"), [&](QDialog& d) {
        auto& c = dynamic_cast<TF_Cheques&>(d);
        click(c.bt_inclui());
        typeText(c.box(QStringLiteral("BANCO")), QStringLiteral("341"));
        focus(c.fieldBox(QStringLiteral("DTVEN")));   // proposes the instalment's due date
        focus(c.box(QStringLiteral("VALOR")));
        replaceText(c.box(QStringLiteral("VALOR")), QStringLiteral("500"));
        typeText(c.box(QStringLiteral("DOCUMENTO")), QStringLiteral("004321"));
        scripted.messages().expectConfirmation(QStringLiteral("Confirma a gravação?"), Button::Yes);
        click(c.bt_grava());
        click(c.bt_sair());
    });
    click(w().BitBtn2());
    closeWindow();
    const QVariantMap taken = committedRow(QStringLiteral("CHEQUES"), QStringLiteral("DOCUMENTO"), QStringLiteral("004321"));
    ASSERT_FALSE(taken.isEmpty());
    const int code = taken.value(QStringLiteral("CODIGO")).toInt();
    const QDate due = taken.value(QStringLiteral("DTVEN")).toDate();

    // 2. A settlement lists the cheques in hand and picks it for a bill.
    const int bill = addRowWithKey(QStringLiteral("CONTASP"), supplierBill(500.0), QStringLiteral("CODIGO"),
                                   QStringLiteral("GEN_CONTASP_ID"));
    auto settlement = std::make_unique<TF_Bpagar01>();
    activate(settlement.get());
    clickRow(settlement->EvDBGrid3D1(), settlement->Qy_Contasp(), QStringLiteral("CODIGO"), bill);
    receivablestest::chooseAccount(settlement->DBLookupComboBox1(), conta);
    click(settlement->CheckBox2());
    replaceText(settlement->MaskEdit5(), text::dateToStr(due));
    replaceText(settlement->MaskEdit6(), text::dateToStr(due));
    focus(settlement->MaskEdit5());
    clickRow(settlement->EvDBGrid3D2(), settlement->Qy_Cheques(), QStringLiteral("CODIGO"), code, true);
    click(settlement->BitBtn6());

    // 3. Meanwhile the office deposits it from the cash box into the bank.
    {
        TransferWindow transfer;
        replaceText(transfer->MaskEdit1(), text::dateToStr(due));
        replaceText(transfer->MaskEdit2(), text::dateToStr(due));
        focus(transfer->Edit1());
        transfer.accounts(conta, QStringLiteral("BANCO"));
        transfer.pick(code);
        scripted.messages().expectMessage(chq::transferDone);
        click(transfer->BtConfirma());
        scripted.verify();
    }
    EXPECT_EQ(committedRow(QStringLiteral("CHEQUES"), QStringLiteral("CODIGO"), code).value(QStringLiteral("BX")).toString(),
              QStringLiteral("1"));

    // 4. The payment with it is refused and writes nothing.
    const int cashRows = committedCount(QStringLiteral("CAIXA"));
    scripted.messages().expectConfirmation(QStringLiteral("Confirma a Baixa?"), Button::Yes);
    scripted.messages().expectMessage(accounts_payables::settlement::chequeTaken.arg(QStringLiteral("004321")));
    click(settlement->BitBtn1());
    scripted.verify();
    EXPECT_EQ(committedCount(QStringLiteral("CAIXA")), cashRows);
    EXPECT_EQ(committedRow(QStringLiteral("CONTASP"), QStringLiteral("CODIGO"), bill).value(QStringLiteral("PC")).toString(),
              QStringLiteral("0"));
    const QVariantMap after = committedRow(QStringLiteral("CHEQUES"), QStringLiteral("CODIGO"), code);
    EXPECT_TRUE(after.value(QStringLiteral("DESTINO")).toString().startsWith(QStringLiteral("Transferencia para conta = BANCO")));
    EXPECT_DOUBLE_EQ(balance(QStringLiteral("BANCO")).toDouble(), 500.0);
    EXPECT_DOUBLE_EQ(balance(conta).toDouble(), cashBookBalance(conta));
    EXPECT_DOUBLE_EQ(balance(QStringLiteral("BANCO")).toDouble(), cashBookBalance(QStringLiteral("BANCO")));
}

} // namespace
} // namespace receivablestest
