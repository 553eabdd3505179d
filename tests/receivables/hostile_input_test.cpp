// Every service that writes money takes amounts, account numbers and dates as a window, a script
// or a damaged box may hand them over: not a number, an infinity, 1e308, one digit more than a
// money column keeps, a negative where the service refuses one, 31/02, ten thousand characters,
// quotes. Each is refused with its message before anything is written.

#include "ReceivablesFixture.h"

#include "accounts_payables/BillSettlement.h"
#include "accounts_payables/CashPosting.h"
#include "accounts_payables/NewerSettlement.h"
#include "operations/InstallerPayment.h"
#include "platform/db/Error.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "receivables/ChequeTransfer.h"
#include "receivables/InstalmentChanges.h"
#include "receivables/ManualReceivables.h"
#include "receivables/ReceiptPosting.h"
#include "receivables/Receipts.h"
#include "reports/CommissionPayment.h"
#include "support/FirstValue.h"

#include <functional>
#include <limits>

#include "support/QStringPrinter.h"

namespace receivablestest::hostile {
namespace {

namespace ap = accounts_payables;
namespace rc = receivables;

// Read when each case runs: a run that goes past midnight gets the day the windows write.
QDate today() { return QDate::currentDate(); }
// Qt does not keep the parts of a day that does not exist: this is simply an invalid date, the
// same value a window gets from text it could not read as one.
const QDate kNoSuchDay(2026, 2, 31);
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// The amounts no money column keeps: the last has one digit more than the 13 a column holds to
// the cent.
const struct {
    // Not a number compares false with everything, so a check that only asks whether an amount is
    // above the limit lets it through; that is why it stands beside the infinities. The finite
    // negatives are left out, since the services answer them with different messages: they have
    // rows of their own in the second test.
    const char* name;
    double value;
} kHostileAmounts[] = {
    {"not a number", kNaN}, {"infinity", kInf}, {"minus infinity", -kInf}, {"1e308", 1e308}, {"14 digits", 1e13},
};

// Account numbers no account can have: longer than the column, or with quotes.
const QString kLongAccount = QStringLiteral("CAIXA-2026X");   // 11 characters
// Ten thousand quotes try the length and the quoting at once. The account below is short and has a
// single quote, so it tries the quoting without the excessive length.
const QString kHugeAccount = QString(10000, QLatin1Char('\''));
const QString kQuotedAccount = QStringLiteral("CA'IXA");

class HostileInput : public ReceivablesFixture {
protected:
    // The test framework builds a new object for each test, so these rows are written afresh every
    // time, and before the test takes its picture of what is written. Each service therefore has
    // something real to act on, and a refusal cannot be put down to a missing bill or receivable.
    HostileInput() {
        freeDates();
        addAccount(QStringLiteral("BANCO"), 0.0);
        // A bill paid 40.00 of its 100.00 from "CAIXA".
        bill = addRowWithKey(QStringLiteral("CONTASP"),
                             {{QStringLiteral("CONTA"), conta},
                              {QStringLiteral("CODFOR"), QStringLiteral("42")},
                              {QStringLiteral("NOMFOR"), QStringLiteral("PEDREIRA SUL")},
                              {QStringLiteral("DEBIT"), 100.0},
                              {QStringLiteral("CREDI"), 40.0},
                              {QStringLiteral("PRED"), today()},
                              {QStringLiteral("PLCON"), QStringLiteral("5030")},
                              {QStringLiteral("PC"), QStringLiteral("0")}},
                             QStringLiteral("CODIGO"), QStringLiteral("GEN_CONTASP_ID"));
        // The number CH-1 and the 150 are repeated by the cheque case of the second test. The
        // server reads 'TODAY' as its own current date.
        t.exec(QStringLiteral("insert into CHEQUES (CODIGO, CLIENTE, EMITENTE, DTVEN, VALOR, DOCUMENTO) "
                              "values (gen_id(GEN_CHEQUES_ID, 1), 7, 'CONSTRUTORA ALFA', 'TODAY', 150, 'CH-1')"));
        shown = readInstalment(order.instalments[0]);
        // The second instalment has 100.00 received.
        t.exec(QStringLiteral("update CONTASR set VALOR_PG = 100, TIPO = '2' where CODIGO = %1").arg(order.instalments[1]));
        // Read after the update, so the instalment handed to the reversal carries the 100.00
        // received, as a window would show it. Read before, it would have nothing to reverse.
        received = readInstalment(order.instalments[1]);
    }

    // Goes through the services' own column list and reader, so the test hands them the same kind
    // of object a window does. The key has to be that of an existing row, since the result of the
    // fetch is not looked at.
    rc::Instalment readInstalment(int codigo) {
        db::Transaction tr(dm->IBDatabase1());
        db::Statement st(tr, QStringLiteral("select %1 from CONTASR where CODIGO = :C").arg(rc::instalmentColumns()));
        st.bind(QStringLiteral("C"), codigo);
        st.openCursor();
        st.fetch();
        return rc::instalmentFrom(st);
    }

    // The refusal a service gave, whatever kind of refusal it is; empty when it accepted.
    static QString refusalOf(const std::function<void()>& call) {
        // The services share no single type of refusal, so each kind is turned into its text here
        // and the tests compare only words. An exception of another type is not caught and fails
        // the test by itself.
        try {
            call();
        } catch (const ap::CashPostingRefusal& r) {
            return r.text();
        } catch (const rc::ReceiptRefusal& r) {
            return r.text();
        } catch (const reports::CommissionRefusal& r) {
            return r.text();
        } catch (const rc::ManualReceivableRefusal& r) {
            return r.text;
        } catch (const db::Error& e) {
            // The words put in front keep a refusal by the database from passing for one by the
            // service. An amount that got past the checks and was stopped only by its column gives
            // a text that no expected message equals, and the test fails.
            return QStringLiteral("the database refused it: ") + e.message();
        }
        // Getting here means the call was accepted. The empty text differs from the message each
        // case expects, so an accepted value fails the comparison as well.
        return {};
    }
    // For the operations that work inside a caller's transaction; those that take the database
    // itself are called without it. A refusal thrown by the operation has to come out through here
    // for refusalOf to see it.
    void post(const std::function<void(db::Transaction&)>& operation) {
        ap::postInOwnTransaction(dm->IBDatabase1(), operation);
    }

    // Complete and acceptable apart from the amount. A caller that puts in another date changes
    // only the date: dateText stays today's.
    rc::ReceiptEntry receiptEntry(double amount) const {
        rc::ReceiptEntry e;
        e.date = today();
        e.dateText = today().toString(QStringLiteral("dd/MM/yyyy"));
        e.amount = amount;
        e.conta = conta;
        return e;
    }
    // The expense is marked as chosen and its account of the plan filled in, so that nothing but
    // the value under test is left for the service to refuse.
    reports::CommissionPaymentEntry commissionEntry(double amount) const {
        reports::CommissionPaymentEntry e;
        e.person = QString::number(seller);
        e.personName = QStringLiteral("MARIA VENDEDORA");
        e.conta = conta;
        e.expenseChosen = true;
        e.plcon = QStringLiteral("5040");
        e.date = today();
        e.amount = amount;
        return e;
    }

    // The calls pass 100 and 40 along with this key, the DEBIT and CREDI the row was written with.
    // Keep the figures in step, or a payment could be refused for another reason than the one
    // tested.
    int bill = 0;
    rc::Instalment shown;      // open, nothing received
    rc::Instalment received;   // 100.00 received
};

// One service as a window calls it, with the amount, account and date it is handed.
struct Call {
    // The amount defaults to one that can be paid, so the account and date cases have one thing
    // wrong and the message can be tied to it.
    QString conta;
    QDate date;
    double amount = 10;
};

// Ten services, each tried with five amounts, three accounts and one date. Every call starts from
// a good one with a single field spoiled, and two things are checked each time: the message, and
// that nothing was written.
TEST_F(HostileInput, EveryMoneyServiceRefusesBeforeWritingWhatNoColumnKeeps) {
    rc::ReceiptPosting receiving(dm->IBDatabase1());
    const ap::SettlementStyle style{ap::PaymentHistory::SupplierWithBillNote, true, {}, true};
    const struct Service {
        const char* name;
        std::function<void(const Call&)> call;
        QString invalidAmount;   // what it says of an amount no column keeps
    } services[] = {
        {"credit",
         [&](const Call& c) { post([&](db::Transaction& tr) { ap::CashPosting(tr).manualCredit({c.conta, c.date, c.amount, QStringLiteral("1010"), {}, {}, {}}); }); },
         ap::refusal::invalidAmount},
        {"debit",
         [&](const Call& c) { post([&](db::Transaction& tr) { ap::CashPosting(tr).manualDebit({c.conta, c.date, c.amount, QStringLiteral("5030"), {}, {}, {}, {}}); }); },
         ap::refusal::invalidAmount},
        {"transfer",
         [&](const Call& c) { post([&](db::Transaction& tr) { ap::CashPosting(tr).transfer({QStringLiteral("BANCO"), c.conta, c.date, c.amount, {}, {}, {}}); }); },
         ap::refusal::invalidAmount},
        {"older bill payment",
         [&](const Call& c) { post([&](db::Transaction& tr) { ap::payBill(tr, {bill, 100, 40, c.conta, c.date, c.amount}, style); }); },
         ap::refusal::invalidAmount},
        {"newer bill payment",
         [&](const Call& c) { post([&](db::Transaction& tr) { ap::payNewerBill(tr, {bill, 100, 40, c.conta, c.date, c.amount}); }); },
         ap::refusal::invalidAmount},
        {"newer payment reversal",
         [&](const Call& c) { post([&](db::Transaction& tr) { ap::reverseNewerBill(tr, {bill, c.conta, c.date, c.amount}); }); },
         ap::refusal::invalidAmount},
        {"instalment receipt",
         [&](const Call& c) {
             rc::ReceiptEntry e = receiptEntry(c.amount);
             e.conta = c.conta;
             e.date = c.date;
             receiving.receive(shown, e);
         },
         ap::refusal::invalidAmount},
        {"instalment receipt reversal",
         [&](const Call& c) {
             rc::ReceiptEntry e = receiptEntry(c.amount);
             e.conta = c.conta;
             e.date = c.date;
             receiving.reverse(received, e, rc::ReversalKind::Estorno);
         },
         ap::refusal::invalidAmount},
        {"commission payment",
         [&](const Call& c) {
             reports::CommissionPaymentEntry e = commissionEntry(c.amount);
             e.conta = c.conta;
             e.date = c.date;
             reports::postCommissionPayment(dm->IBDatabase1(), e);
         },
         ap::refusal::invalidAmount},
        {"installer payment",
         [&](const Call& c) {
             operations::payInstaller(dm->IBDatabase1(), {{1, QStringLiteral("JOSE")}, c.conta, QStringLiteral("5050"), c.date, c.amount, {}, {}});
         },
         ap::refusal::invalidAmount},
    };
    // Taken once, after the fixture's rows are in. It is compared after each call and not at the
    // end, so a write is reported beside the service and the value that caused it.
    const QString before = everythingWritten();
    const Call fine{conta, today()};
    for (const Service& s : services) {
        SCOPED_TRACE(s.name);
        for (const auto& a : kHostileAmounts) {
            SCOPED_TRACE(a.name);
            Call c = fine;
            c.amount = a.value;
            EXPECT_EQ(refusalOf([&] { s.call(c); }), s.invalidAmount);
            EXPECT_EQ(everythingWritten(), before);
        }
        for (const QString& account : {kLongAccount, kHugeAccount, kQuotedAccount}) {
            // Cut to 20 characters, or the account of ten thousand quotes would fill the report of
            // a failure.
            SCOPED_TRACE(account.left(20).toStdString());
            Call c = fine;
            c.conta = account;
            // The same message for an account too long, one of quotes and one that merely does not
            // exist: the text handed over must not surface as an error of the database, whose
            // message refusalOf would mark.
            EXPECT_EQ(refusalOf([&] { s.call(c); }), ap::refusal::unknownAccount);
            EXPECT_EQ(everythingWritten(), before);
        }
        Call c = fine;
        c.date = kNoSuchDay;
        EXPECT_EQ(refusalOf([&] { s.call(c); }), ap::refusal::invalidDate);
        EXPECT_EQ(everythingWritten(), before);
    }
}

// The inputs the first test cannot reach with its one amount, account and date: the parts of a
// receipt, numbered receipts, negatives, lists of bills, cheques. The expected message stands in
// each row because it differs: a payment of -10 is "not positive" to the newer bills, while a
// receipt of -10 is an inconsistent amount.
TEST_F(HostileInput, TheOtherMoneyInputsAreRefusedWithTheirOwnMessages) {
    rc::ReceiptPosting receiving(dm->IBDatabase1());
    rc::InstalmentChanges changes(dm->IBDatabase1());
    rc::ReceiptBook book(dm->IBDatabase1());
    const ap::SettlementStyle style{ap::PaymentHistory::SupplierWithBillNote, true, {}, true};
    auto receipt = [&](auto set) {
        rc::ReceiptEntry e = receiptEntry(10);
        set(e);
        // The entry is captured by value, since the call runs long after this lambda has returned;
        // the posting object is held by reference and lives as long as the test.
        return [&receiving, this, e] { receiving.receive(shown, e); };
    };
    auto recibo = [&](double valor, const QDate& data) {
        rc::Receipt r;
        r.data = data;
        r.valor = valor;
        r.codcli = customer;
        r.cliente = QStringLiteral("JOÃO DA OBRA");
        // Far too long and all quotes, but a long text is cut and not refused, as the last test
        // shows, so the refusal expected here has to come from the value or the date.
        r.historico = QString(10000, QLatin1Char('\''));
        return [&book, r] { book.add(r); };
    };
    auto manual = [&](double value) {
        return [this, value] {
            // The service writes in the caller's transaction, so the case opens one. A refusal
            // leaves before the commit is reached.
            db::Transaction tr(dm->IBDatabase1(), db::TransactionParams::posting());
            rc::addManualReceivable(tr, {QString::number(customer), today(), today(), {}, value, {}});
            tr.commit();
        };
    };
    const struct {
        const char* name;
        std::function<void()> call;
        QString refusal;
    } cases[] = {
        {"a receipt's interest", receipt([](rc::ReceiptEntry& e) { e.interest = kNaN; }), ap::refusal::invalidAmount},
        {"a receipt's fine", receipt([](rc::ReceiptEntry& e) { e.fine = 1e308; }), ap::refusal::invalidAmount},
        {"a receipt's fee", receipt([](rc::ReceiptEntry& e) { e.fee = -kInf; }), ap::refusal::invalidAmount},
        {"a receipt's discount", receipt([](rc::ReceiptEntry& e) { e.discount = kNaN; }), ap::refusal::invalidAmount},
        {"a receipt's discount of 14 digits", receipt([](rc::ReceiptEntry& e) { e.discount = 1e13; }),
         ap::refusal::invalidAmount},
        {"a negative receipt", receipt([](rc::ReceiptEntry& e) { e.amount = -10; }), rc::message::inconsistentAmount},
        {"a numbered receipt of 1e308", recibo(1e308, today()), ap::refusal::invalidAmount},
        {"a numbered receipt of no number", recibo(kNaN, today()), ap::refusal::invalidAmount},
        {"a numbered receipt dated 31/02", recibo(10, kNoSuchDay), ap::refusal::invalidDate},
        {"an older payment reversed by a negative amount",
         [&] { post([&](db::Transaction& tr) { ap::reverseBillPayment(tr, {bill, today(), -10}, style); }); },
         ap::refusal::invalidAmount},
        {"an older payment reversed by no number",
         [&] { post([&](db::Transaction& tr) { ap::reverseBillPayment(tr, {bill, today(), kNaN}, style); }); },
         ap::refusal::invalidAmount},
        {"a newer payment of a negative amount",
         [&] { post([&](db::Transaction& tr) { ap::payNewerBill(tr, {bill, 100, 40, conta, today(), -10}); }); },
         ap::newer::paymentNotPositive},
        {"several bills of 1e308",
         [&] { post([&](db::Transaction& tr) { ap::payBills(tr, {{{bill, 1e308}}, conta, today()}, style); }); },
         ap::refusal::invalidAmount},
        {"a manual receivable of 1e308", manual(1e308), rc::lanrec::invalidValue},
        {"a manual receivable of no number", manual(kNaN), rc::lanrec::invalidValue},
        {"a programmed instalment of 1e308", [&] { changes.program(shown, 1e308, today(), QStringLiteral("1")); },
         rc::message::wrongValue},
        {"an instalment's fine, fee and discount", [&] { changes.saveFineFeeDiscount(shown, 0, kInf, 0); },
         ap::refusal::invalidAmount},
        {"an installer's credit of 1e308",
         [&] {
             operations::creditInstallerOffCashBook(dm->IBDatabase1(), {{1, QStringLiteral("JOSE")}, {}, {}, today(), 1e308, {}, {}});
         },
         ap::refusal::invalidAmount},
        {"a commission of no number outside the cash book",
         [&] {
             reports::CommissionPaymentEntry e = commissionEntry(kNaN);
             // No account and marked as outside the cash book, so the amount is checked on this
             // road too, where no account comes into it.
             e.conta.clear();
             e.extraCaixa = true;
             reports::postCommissionPayment(dm->IBDatabase1(), e);
         },
         ap::refusal::invalidAmount},
        {"a cheque chosen for a transfer into an account no account can be",
         [&] {
             db::Transaction tr(dm->IBDatabase1(), db::TransactionParams::posting());
             // The cheque's number, days and value are ordinary; only the account it should go
             // into is not. The refusal has to come at the choosing already, with the message the
             // postings give.
             rc::cheques::chooseForTransfer(tr, 1, {1, QStringLiteral("CH-1"), {}, today(), 150, today(), conta, kHugeAccount});
             tr.commit();
         },
         ap::refusal::unknownAccount},
    };
    const QString before = everythingWritten();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(refusalOf(c.call), c.refusal);
        EXPECT_EQ(everythingWritten(), before);
    }
}

// Texts are the exception to the refusals above: one that is too long is shortened to its column
// and the posting goes through. The row read back must hold as many quotes as the column has
// characters, neither doubled nor lost.
TEST_F(HostileInput, TextsLongerThanTheirColumnsAreCutQuotesAndAll) {
    const QString quotes(10000, QLatin1Char('\''));
    // Declared outside the operation, because the key it brings back is needed after the
    // transaction has ended, to find the row.
    ap::CashPostingResult result;
    post([&](db::Transaction& tr) {
        result = ap::CashPosting(tr).manualCredit({conta, today(), 10, QStringLiteral("1010"), quotes, quotes, {}});
    });
    // If no such row was written, value(0) gives an empty map, and the comparisons fail on an
    // empty text instead of the test breaking off.
    const QVariantMap row = rowsByCode(QStringLiteral("CAIXA"), result.caixa).value(0);
    EXPECT_EQ(row.value(QStringLiteral("HIST")).toString(), QString(50, QLatin1Char('\'')));
    EXPECT_EQ(row.value(QStringLiteral("NUMD")).toString(), QString(10, QLatin1Char('\'')));

    rc::Receipt r;
    r.data = today();
    r.valor = 10;
    r.cliente = quotes;
    r.historico = quotes;
    // The number given back by add is the key the committed row is looked up by. Both texts go in
    // with 10,000 quotes and come out at the width of their own column, 300 for HISTORICO and 50
    // for CLIENTE.
    const int numero = rc::ReceiptBook(dm->IBDatabase1()).add(r);
    const QVariantMap recibo = committedRow(QStringLiteral("RECIBO"), QStringLiteral("NUMERO"), numero);
    EXPECT_EQ(recibo.value(QStringLiteral("HISTORICO")).toString(), QString(300, QLatin1Char('\'')));
    EXPECT_EQ(recibo.value(QStringLiteral("CLIENTE")).toString(), QString(50, QLatin1Char('\'')));
}

} // namespace
} // namespace receivablestest::hostile
