// The writes of the older settlement: a payment, several, a reversal, each one transaction with
// the bill as stored, the cheques it hands on, its own cheque and the open-cash-register rule.

#include "PayablesFixture.h"

#include "accounts_payables/BillSettlement.h"
#include "platform/db/Transaction.h"

#include <functional>

namespace payablestest {
namespace {

namespace ap = accounts_payables;

// A fixed day, so that the rule on the day's cash register and the dates written can be compared
// without depending on the clock.
const QDate kDay(2026, 3, 10);

const ap::SettlementStyle kStyle{ap::PaymentHistory::SupplierWithBillNote, true, {}, true};

class BillSettlementTest : public PayablesFixture {
protected:
    // Runs one operation in a transaction of its own on the main connection and hands its result
    // out through the captured variable. A refusal thrown inside passes through to the caller, and
    // the result is then never returned.
    ap::CashPostingResult run(const std::function<ap::CashPostingResult(db::Transaction&)>& operation) {
        ap::CashPostingResult result;
        ap::postInOwnTransaction(dm->IBDatabase1(), [&](db::Transaction& tr) { result = operation(tr); });
        return result;
    }
    // Gives the text of the refusal, or an empty string when the operation went through. It is no
    // dry run: an empty answer means that the payment or reversal has been written. Any other kind
    // of exception is not caught here and fails the test.
    QString refusalOf(const std::function<ap::CashPostingResult(db::Transaction&)>& operation) {
        try {
            run(operation);
        } catch (const ap::CashPostingRefusal& r) {
            return r.text();
        }
        return {};
    }
};

// The same three operations are run twice: first with only an opening for the day before and a
// closed one for the day, when each must be refused without writing, then with an open one, when
// each must pass. Last, the option is turned off and a payment on a day with no opening goes
// through.
TEST_F(BillSettlementTest, WithOptionFortyFourEveryPaymentAndReversalNeedsTheDaysOpenCashRegister) {
    const int paidBefore = addBill(80, kDay);
    // Paid while the option is still off, so that the reversal below has something to reverse when
    // it is tried.
    run([&](db::Transaction& tr) { return ap::payBill(tr, {paidBefore, 80, 0, QStringLiteral("101"), kDay, 80}, kStyle); });
    const int open = addBill(100, kDay);
    const int other = addBill(50, kDay);
    // Kept as functions so that each pass can run them in fresh transactions. Each works on a bill
    // of its own, so none changes what another expects to find.
    const QList<std::pair<const char*, std::function<ap::CashPostingResult(db::Transaction&)>>> operations{
        {"one bill", [&](db::Transaction& tr) { return ap::payBill(tr, {open, 100, 0, QStringLiteral("101"), kDay, 40}, kStyle); }},
        {"several bills",
         [&](db::Transaction& tr) {
             return ap::payBills(tr, {{{other, 50}}, QStringLiteral("205"), kDay, QStringLiteral("77")}, kStyle);
         }},
        {"a reversal", [&](db::Transaction& tr) { return ap::reverseBillPayment(tr, {paidBefore, kDay, 30}, kStyle); }},
    };
    requireCashRegister(true);
    openCashRegister(kDay.addDays(-1));          // another day's opening
    openCashRegister(kDay, /*closed=*/true);     // the day's, closed already
    // Counted after the first payment, whose rows are already in the tables; the refusals are
    // measured against this number and not against zero.
    const int rowsBefore = writtenRows();
    for (const auto& [name, operation] : operations) {
        SCOPED_TRACE(name);
        EXPECT_EQ(refusalOf(operation), ap::refusal::noOpenCashRegister);
        EXPECT_EQ(writtenRows(), rowsBefore);
    }
    EXPECT_EQ(bill(open).value(QStringLiteral("CREDI")).toDouble(), 0.0);

    openCashRegister(kDay);
    // These calls still state that nothing has been paid on the first two bills. That holds only
    // because the refused pass wrote nothing; otherwise they would be refused as changed.
    for (const auto& [name, operation] : operations) {
        SCOPED_TRACE(name);
        EXPECT_EQ(refusalOf(operation), QString());
    }
    // Off again: no opening needed, on any day.
    requireCashRegister(false);
    EXPECT_EQ(refusalOf([&](db::Transaction& tr) {
                  // The third value is what the caller saw as already paid: 40 from the pass
                  // above. With the old 0 the bill would count as changed and be refused.
                  return ap::payBill(tr, {open, 100, 40, QStringLiteral("101"), kDay.addDays(5), 10}, kStyle);
              }),
              QString());
    // Account 101 went 1000 - 80 - 40 + 30 - 10 = 900 and account 205 went 200 - 50 = 150; both
    // must match the sum of their cash book.
    for (const QString& conta : {QStringLiteral("101"), QStringLiteral("205")})
        expectBalanceIsCashBook(conta);
}

TEST_F(BillSettlementTest, AnOwnChequeIsWrittenWithThePaymentThatDebitsItAndTornUpByItsReversal) {
    const int code = addBill(300, kDay);
    const ap::CashPostingResult paid = run([&](db::Transaction& tr) {
        return ap::payBill(tr,
                           {code, 300, 0, QStringLiteral("101"), kDay, 300, QStringLiteral("000451"), {},
                            ap::OwnCheque{QStringLiteral("000451"), kDay.addDays(30), 300}},
                           kStyle);
    });
    // ownCheque is optional and is dereferenced from here on, so the test must stop if it is
    // empty.
    ASSERT_TRUE(paid.ownCheque);
    const QVariantMap pred = committedRow(QStringLiteral("PRED"), QStringLiteral("CODIGO"), *paid.ownCheque);
    EXPECT_EQ(pred.value(QStringLiteral("CONTA")).toString(), QStringLiteral("101"));
    EXPECT_EQ(pred.value(QStringLiteral("BANCO")).toString(), QStringLiteral("341"));
    EXPECT_EQ(pred.value(QStringLiteral("N_BANCO")).toString(), QStringLiteral("CONTA 101"));
    EXPECT_EQ(pred.value(QStringLiteral("AGENCIA")).toString(), QStringLiteral("0001"));
    EXPECT_EQ(pred.value(QStringLiteral("EMITENTE")).toString(), QStringLiteral("PEDREIRA SUL"));
    EXPECT_EQ(pred.value(QStringLiteral("DATA")).toDate(), kDay);
    EXPECT_EQ(pred.value(QStringLiteral("DTVEN")).toDate(), kDay.addDays(30));
    EXPECT_EQ(pred.value(QStringLiteral("VALOR")).toDouble(), 300.0);
    EXPECT_EQ(pred.value(QStringLiteral("DOCUMENTO")).toString(), QStringLiteral("000451"));
    EXPECT_EQ(pred.value(QStringLiteral("BAIXA")).toString(), QStringLiteral("0"));
    EXPECT_EQ(pred.value(QStringLiteral("CODCONTASP")).toInt(), code);
    // Ties the cheque to the cash book row that debited it. The reversal depends on this link: a
    // cheque without it is torn up with no credit to the account.
    EXPECT_EQ(pred.value(QStringLiteral("CODCAIXA_EMISSAO")).toInt(), paid.caixa.value(0));
    EXPECT_DOUBLE_EQ(balance(QStringLiteral("101")).toDouble(), 700.0);

    const ap::CashPostingResult reversed =
        run([&](db::Transaction& tr) { return ap::reverseBillPayment(tr, {code, kDay, 300}, kStyle); });
    EXPECT_EQ(reversed.cancelledOwnCheques, QList<int>{*paid.ownCheque});
    EXPECT_EQ(committedCount(QStringLiteral("PRED")), 0);
    EXPECT_DOUBLE_EQ(balance(QStringLiteral("101")).toDouble(), 1000.0);
    EXPECT_EQ(bill(code).value(QStringLiteral("PC")).toString(), QStringLiteral("0"));
    expectBalanceIsCashBook(QStringLiteral("101"));
}

// In every case 300.00 is paid from account 101, which then stands at 700.00. A full reversal adds
// 300.00 back and a part of 100.00 gives 800.00. Where the cheque never had a cash posting, the
// balance stays at 700.00. The cheque is deleted only if it is outstanding and the reversal covers
// it whole.
TEST_F(BillSettlementTest, AReversalCancelsOnlyWholeOutstandingChequesAndCreditsOnlyWhatWasDebited) {
    struct Case {
        const char* name;
        double reversal;
        // "0" is outstanding, as written at issue; "1" is a cheque the bank has already paid,
        // which must stay on file even when the whole payment is reversed.
        QString baixa;            // of the cheque before the reversal
        // When false, CODCAIXA_EMISSAO is cleared after the payment, so the cheque looks like one
        // that never debited the account.
        bool debitedAtIssue;
        int chequesLeft;
        double balanceAfter;      // account 101, 1000.00 before the payment of 300.00
    };
    const Case cases[] = {
        {"whole, outstanding", 300, QStringLiteral("0"), true, 0, 1000},
        {"part of it: the cheque stands, the supplier gives money back", 100, QStringLiteral("0"), true, 1, 800},
        {"the bank paid it already", 300, QStringLiteral("1"), true, 1, 1000},
        {"issued without a cash posting: torn up with no credit", 300, QStringLiteral("0"), false, 0, 700},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Some cases leave their cheque standing, and the count below takes the whole table, so
        // each round starts with it empty.
        t.exec(QStringLiteral("delete from PRED"));
        t.exec(QStringLiteral("update CONTAS set SALDO = 1000 where CONTA = '101'"));
        t.exec(QStringLiteral("delete from CAIXA"));
        // The opening row goes in again after CAIXA is emptied, otherwise the balance of 1000
        // would not match the cash book. Account 205 loses its opening row too, which is why only
        // 101 is compared in this test.
        t.exec(QStringLiteral("insert into CAIXA (CODIGO, CONTA, CREDI) values (gen_id(GEN_CAIXA_ID, 1), '101', 1000)"));
        const int code = addBill(300, kDay);
        const ap::CashPostingResult paid = run([&](db::Transaction& tr) {
            return ap::payBill(tr,
                               {code, 300, 0, QStringLiteral("101"), kDay, 300, {}, {},
                                ap::OwnCheque{QStringLiteral("9"), kDay.addDays(30), 300}},
                               kStyle);
        });
        // The cheque is changed after the payment has written it, because a payment always leaves
        // it as "0" and linked in this test. The debit itself stays in the cash book, so the
        // account is still at 700.00 before the reversal.
        t.exec(QStringLiteral("update PRED set BAIXA = '%1'%2 where CODIGO = %3")
                   .arg(c.baixa, c.debitedAtIssue ? QString() : QStringLiteral(", CODCAIXA_EMISSAO = null"))
                   .arg(*paid.ownCheque));
        run([&](db::Transaction& tr) { return ap::reverseBillPayment(tr, {code, kDay, c.reversal}, kStyle); });
        EXPECT_EQ(committedCount(QStringLiteral("PRED")), c.chequesLeft);
        EXPECT_DOUBLE_EQ(balance(QStringLiteral("101")).toDouble(), c.balanceAfter);
        expectBalanceIsCashBook(QStringLiteral("101"));
    }
}

// Every payment states what its window showed, and any difference from the stored rows refuses it
// whole. Three cases are tried: a cheque already handed on, a bill with another amount, and a bill
// paid meanwhile.
TEST_F(BillSettlementTest, ABillOrChequeChangedAtAnotherWorkstationRefusesThePaymentWhole) {
    const int open = addBill(100, kDay);
    const int marked = addBill(60, kDay);
    const int taken = addReceivedCheque(50, kDay, QStringLiteral("CH-2"));
    const int free = addReceivedCheque(50, kDay, QStringLiteral("CH-1"));
    t.exec(QStringLiteral("update CHEQUES set BX = '1', DESTINO = 'OUTRO' where CODIGO = %1").arg(taken));
    // The available cheque is listed before the taken one, so a payment that handled them one by
    // one would already have marked the first. Its BX must still be null afterwards.
    EXPECT_EQ(refusalOf([&](db::Transaction& tr) {
                  return ap::payBill(tr,
                                     {open, 100, 0, QStringLiteral("101"), kDay, 100, {},
                                      {{free, QStringLiteral("CH-1"), 50}, {taken, QStringLiteral("CH-2"), 50}}},
                                     kStyle);
              }),
              ap::settlement::chequeTaken.arg(QStringLiteral("CH-2")));
    EXPECT_TRUE(cheque(free).value(QStringLiteral("BX")).isNull());
    EXPECT_EQ(bill(open).value(QStringLiteral("CREDI")).toDouble(), 0.0);

    // The marked bill's amount was changed after the window showed it.
    t.exec(QStringLiteral("update CONTASP set DEBIT = 65 where CODIGO = %1").arg(marked));
    // The unchanged bill of 100 comes first and the changed one second, stated as 60 but stored as
    // 65. The refusal names the second, and the first must remain unpaid.
    EXPECT_EQ(refusalOf([&](db::Transaction& tr) {
                  return ap::payBills(tr, {{{open, 100}, {marked, 60}}, QStringLiteral("101"), kDay, {}}, kStyle);
              }),
              ap::settlement::billChanged.arg(marked));
    EXPECT_EQ(bill(open).value(QStringLiteral("PC")).toString(), QStringLiteral("0"));

    // A bill paid in full elsewhere meanwhile.
    t.exec(QStringLiteral("update CONTASP set PC = '1', CREDI = DEBIT where CODIGO = %1").arg(open));
    // The call still says that nothing was paid, while CREDI now equals the whole 100. Even a
    // payment of only 10 is refused.
    EXPECT_EQ(refusalOf([&](db::Transaction& tr) {
                  return ap::payBill(tr, {open, 100, 0, QStringLiteral("101"), kDay, 10}, kStyle);
              }),
              ap::settlement::billChanged.arg(open));
    // One check for all three refusals together: no row was left behind and the account still has
    // its 1000.00.
    EXPECT_EQ(writtenRows(), 0);
    EXPECT_DOUBLE_EQ(balance(QStringLiteral("101")).toDouble(), 1000.0);
}

// The request names no account, so the money must find its way back to 205, which paid: 200 - 100
// + 30 = 130, with 101 untouched. The bill keeps 70 as paid but is open again, with PC "0" and no
// payment date.
TEST_F(BillSettlementTest, AReversalGoesBackIntoThePayingAccountAndNeverAboveWhatWasPaid) {
    const int code = addBill(100, kDay);
    run([&](db::Transaction& tr) { return ap::payBill(tr, {code, 100, 0, QStringLiteral("205"), kDay, 100}, kStyle); });
    // One cent above the 100.00 paid is enough to be refused, and the message gives the most that
    // can be reversed. Neither this refusal nor the one for zero changes the bill, so the reversal
    // of 30 still starts from 100.00.
    EXPECT_EQ(refusalOf([&](db::Transaction& tr) { return ap::reverseBillPayment(tr, {code, kDay, 100.01}, kStyle); }),
              ap::settlement::reversalAbovePaid.arg(QStringLiteral("100,00")));
    EXPECT_EQ(refusalOf([&](db::Transaction& tr) { return ap::reverseBillPayment(tr, {code, kDay, 0}, kStyle); }),
              ap::settlement::reversalZero);
    run([&](db::Transaction& tr) { return ap::reverseBillPayment(tr, {code, kDay, 30}, kStyle); });
    EXPECT_DOUBLE_EQ(balance(QStringLiteral("205")).toDouble(), 130.0);
    EXPECT_DOUBLE_EQ(balance(QStringLiteral("101")).toDouble(), 1000.0);
    const QVariantMap b = bill(code);
    EXPECT_DOUBLE_EQ(b.value(QStringLiteral("CREDI")).toDouble(), 70.0);
    EXPECT_EQ(b.value(QStringLiteral("PC")).toString(), QStringLiteral("0"));
    EXPECT_TRUE(b.value(QStringLiteral("DTPAG")).isNull());
    expectBalanceIsCashBook(QStringLiteral("205"));
}

} // namespace
} // namespace payablestest
