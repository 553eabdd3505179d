/*
 * Builds a ledger with known balances for tests of the money windows and reports. The add helpers
 * insert instalments, bills and cheques directly, while post() runs a cash operation in a
 * transaction of its own on the data module's database. seedLedger() joins the two: it writes the
 * rows first, keeps the keys of the three it will settle, and then posts in date order. printed()
 * works through a window's button instead and hands back the previewed pages.
 */
#include "LedgerFixture.h"

#include "accounts_payables/CashPosting.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/report/Preview.h"
#include "support/ScriptedUi.h"

#include <QAbstractButton>

namespace cashtest {

namespace ap = accounts_payables;

namespace {

// Runs inside the caller's transaction and commits nothing itself, so a row update and the cash
// posting beside it stand or fall together. Values are bound by name, so the quote in kCash needs
// no escaping.
void exec(db::Transaction& tr, const QString& sql, const QVariantMap& values) {
    db::Statement st(tr, sql);
    st.bind(values);
    st.execute();
}

} // namespace

void LedgerFixture::post(const std::function<void(db::Transaction&)>& operation) {
    ap::postInOwnTransaction(dm->IBDatabase1(), operation);
}

int LedgerFixture::addInstalment(int order, const QDate& due, double amount, const QVariantMap& extra) {
    // The client code follows from the order: 77 gives 12 and 78 gives 13, the codes seedLedger()
    // hands to the postings for these two orders.
    QVariantMap row{{QStringLiteral("C_VENDA"), order},
                    {QStringLiteral("C_CLIENTE"), order - 65},
                    {QStringLiteral("CLIENTE"), QStringLiteral("CLIENTE %1").arg(order)},
                    {QStringLiteral("DTLAN"), day(0)},
                    {QStringLiteral("DTVEN"), due},
                    {QStringLiteral("VALOR_PA"), amount},
                    {QStringLiteral("VALOR_PG"), 0.0},
                    {QStringLiteral("HIST_PGTO"), QStringLiteral("0")}};
    // Entries of extra replace the defaults of the same name; an empty QVariant turns a default
    // into null.
    row.insert(extra);
    return addRowWithKey(QStringLiteral("CONTASR"), row, QStringLiteral("CODIGO"), QStringLiteral("GEN_CONTASR_ID"));
}

int LedgerFixture::addBill(const QDate& due, double amount, const QVariantMap& extra) {
    QVariantMap row{{QStringLiteral("CODFOR"), QStringLiteral("00042")},
                    {QStringLiteral("NOMFOR"), QStringLiteral("PEDREIRA SUL")},
                    {QStringLiteral("HIST"), QStringLiteral("COMPRA DE CHAPAS")},
                    {QStringLiteral("PLCON"), QStringLiteral("5030")},
                    {QStringLiteral("DEBIT"), amount},
                    {QStringLiteral("CREDI"), 0.0},
                    {QStringLiteral("DTLAN"), day(0)},
                    {QStringLiteral("PRED"), due},
                    {QStringLiteral("PC"), QStringLiteral("0")}};
    row.insert(extra);
    return addRowWithKey(QStringLiteral("CONTASP"), row, QStringLiteral("CODIGO"), QStringLiteral("GEN_CONTASP_ID"));
}

void LedgerFixture::addIssuedCheque(const QString& conta, const QDate& due, double value, const QString& document,
                                    const QString& baixa) {
    addRowWithKey(QStringLiteral("PRED"),
                  {{QStringLiteral("CONTA"), conta}, {QStringLiteral("BANCO"), QStringLiteral("341")},
                   {QStringLiteral("EMITENTE"), QStringLiteral("PEDREIRA SUL")}, {QStringLiteral("DATA"), day(1)},
                   {QStringLiteral("DTVEN"), due}, {QStringLiteral("VALOR"), value},
                   {QStringLiteral("DOCUMENTO"), document}, {QStringLiteral("BAIXA"), baixa}},
                  QStringLiteral("CODIGO"), QStringLiteral("GEN_PRED_ID"));
}

// arg() writes the double with a decimal point whatever the locale, so 0.1 arrives as a valid SQL
// number. Without a WHERE the value goes into every PARAM row.
void LedgerFixture::setDailyInterest(double percent) { t.exec(QStringLiteral("UPDATE PARAM SET JUROS = %1").arg(percent)); }

void LedgerFixture::setControleFlag(int position, QChar value) {
    // The whole string is rewritten: positions count from 1 to 42 and the other 41 become F, so a
    // second call undoes the first. Position 3 with V gives FFV followed by 39 F.
    QString controle(42, QLatin1Char('F'));
    controle[position - 1] = value;
    t.exec(QStringLiteral("UPDATE PARAM SET CONTROLE = '%1'").arg(controle));
}

report::Document LedgerFixture::printed(QAbstractButton* button) {
    report::Document doc;
    // The answer is scripted before the click, because the modal preview holds the click until it
    // closes. The document is copied out while the dialog still exists; a dialog of another type
    // makes the cast throw.
    scripted.modal().expect(QStringLiteral("ReportPreview"),
                            [&](QDialog& d) { doc = dynamic_cast<report::PreviewDialog&>(d).document(); });
    testsupport::click(button);
    return doc;
}

void LedgerFixture::seedLedger() {
    freeDates();
    addAccount(QStringLiteral("101"));
    addAccount(QStringLiteral("202"), {}, QStringLiteral("001"));
    addAccount(kCash, {}, QStringLiteral("000"));
    addAccount(QStringLiteral("404"), {}, QStringLiteral("104"));
    setDailyInterest(0.1);

    // The keys of a and b are kept because the postings below update these rows: a is received and
    // then taken back, b stays received.
    const int a = addInstalment(77, day(10), 300);
    const int b = addInstalment(78, day(15), 450);
    // Ten days late and part paid, with 800 of the 1000 still open. The rows after it fall due
    // today, in 5 days and in 30, so both sides of the overdue limit are covered.
    addInstalment(79, today().addDays(-10), 1000, {{QStringLiteral("VALOR_PG"), 200.0}, {QStringLiteral("CARTORIO"), 5.0},
                                                   {QStringLiteral("TARIFA"), 2.5}, {QStringLiteral("MULTA"), 10.0}});
    addInstalment(79, today(), 250);
    addInstalment(80, today().addDays(5), 500);
    addInstalment(80, today().addDays(30), 600, {{QStringLiteral("TARIFA"), 1.5}});
    addInstalment(81, day(20), 999, {{QStringLiteral("HIST_PGTO"), QVariant()}});   // neither open nor received

    const int x = addBill(day(20), 80);
    addBill(today(), 400);
    addBill(today().addDays(-5), 150);
    addBill(today().addDays(5), 200);
    addBill(today().addDays(60), 1000);
    // Marked as paid in its row alone, with no cash posting, so it adds nothing to the cash book
    // or to a balance.
    addBill(today().addDays(-100), 70, {{QStringLiteral("CREDI"), 70.0}, {QStringLiteral("PC"), QStringLiteral("1")},
                                        {QStringLiteral("DTPAG"), today().addDays(-100)}});

    // Type 2 on day(30) comes to 1234.56 from this row alone. The next two differ in type or by
    // one day: counting them as well would give 1333.56 or 1244.56.
    addRowWithKey(QStringLiteral("MOVIMENTO"), {{QStringLiteral("TIPO"), QStringLiteral("2")}, {QStringLiteral("DATA"), day(30)},
                                                {QStringLiteral("VALOR"), 1234.56}},
                  QStringLiteral("CODIGO"), QStringLiteral("GEN_MOVIMENTO_ID"));
    addRowWithKey(QStringLiteral("MOVIMENTO"), {{QStringLiteral("TIPO"), QStringLiteral("1")}, {QStringLiteral("DATA"), day(30)},
                                                {QStringLiteral("VALOR"), 99.0}},
                  QStringLiteral("CODIGO"), QStringLiteral("GEN_MOVIMENTO_ID"));
    addRowWithKey(QStringLiteral("MOVIMENTO"), {{QStringLiteral("TIPO"), QStringLiteral("2")}, {QStringLiteral("DATA"), day(31)},
                                                {QStringLiteral("VALOR"), 10.0}},
                  QStringLiteral("CODIGO"), QStringLiteral("GEN_MOVIMENTO_ID"));

    addIssuedCheque(QStringLiteral("101"), today().addDays(10), 300, QStringLiteral("000123"));
    addIssuedCheque(QStringLiteral("202"), today().addDays(3), 90, QStringLiteral("000777"), QStringLiteral("1"));
    addIssuedCheque(kCash, today().addDays(1), 50, QStringLiteral("000045"));

    const ap::ReceiptParty joao{12, QStringLiteral("CLIENTE 77"), 77, {}, {}};
    const ap::ReceiptParty maria{13, QStringLiteral("CLIENTE 78"), 78, {}, {}};
    // Repeats the supplier, history and chart code that addBill() writes by default, and the 80 of
    // bill x, so the posting matches the row; change them together.
    const ap::PaidBill quarry{QStringLiteral("00042"), QStringLiteral("PEDREIRA SUL"), QStringLiteral("COMPRA DE CHAPAS"),
                              QString(), QStringLiteral("5030"), QStringLiteral("NF 9"), QString(), 80.0};
    // The inner lambda captures by value because it runs after receive() has returned. A paid
    // amount of 0 is the reversal: the date becomes null whatever is passed, so the day(12) given
    // below never reaches the row.
    auto receive = [&](int instalment, double paid, const QString& hist, const QDate& when) {
        return [=](db::Transaction& tr) {
            exec(tr, QStringLiteral("UPDATE CONTASR SET VALOR_PG = :PG, HIST_PGTO = :H, DTPGTO = :D WHERE CODIGO = :K"),
                 {{QStringLiteral("PG"), paid}, {QStringLiteral("H"), hist},
                  {QStringLiteral("D"), paid > 0 ? QVariant(when) : QVariant()}, {QStringLiteral("K"), instalment}});
        };
    };
    // PC follows from the amount: 80 gives "1" with date and account, 0 gives "0" and clears both.
    auto settle = [&](int bill, double paid, const QString& conta, const QDate& when) {
        return [=](db::Transaction& tr) {
            exec(tr, QStringLiteral("UPDATE CONTASP SET CREDI = :C, PC = :PC, DTPAG = :D, CONTA = :CONTA WHERE CODIGO = :K"),
                 {{QStringLiteral("C"), paid}, {QStringLiteral("PC"), paid > 0 ? QStringLiteral("1") : QStringLiteral("0")},
                  {QStringLiteral("D"), paid > 0 ? QVariant(when) : QVariant()},
                  {QStringLiteral("CONTA"), paid > 0 ? QVariant(conta) : QVariant()}, {QStringLiteral("K"), bill}});
        };
    };

    post([&](db::Transaction& tr) {
        ap::CashPosting(tr).manualCredit({QStringLiteral("101"), day(0), 1000, QStringLiteral("1020"),
                                          QStringLiteral("APORTE DE CAPITAL"), QStringLiteral("1"), {}});
    });
    post([&](db::Transaction& tr) {
        ap::CashPosting(tr).manualCredit({QStringLiteral("202"), day(0), 500, QStringLiteral("1020"),
                                          QStringLiteral("APORTE DE CAPITAL"), QStringLiteral("2"), {}});
    });
    // 101 falls from 1000 to 879.50; the transfer after it leaves 101 with 679.50 and CX'3 with
    // 200.
    post([&](db::Transaction& tr) {
        ap::CashPosting(tr).manualDebit({QStringLiteral("101"), day(2), 120.50, QStringLiteral("5010"),
                                         QStringLiteral("ENERGIA"), QStringLiteral("CONTA DE LUZ"), QStringLiteral("77"), {}});
    });
    post([&](db::Transaction& tr) {
        ap::CashPosting(tr).transfer({QStringLiteral("101"), kCash, day(5), 200, QStringLiteral("TROCO DO CAIXA"),
                                      QStringLiteral("T1"), {}});
    });
    // 202 rises from 500 to 800, and the reversal two days later brings it back to 500. The
    // instalment and the cash book change in one transaction, so neither can be committed without
    // the other.
    post([&](db::Transaction& tr) {
        receive(a, 300, QStringLiteral("1"), day(10))(tr);
        ap::CashPosting(tr).instalmentReceipt({QStringLiteral("202"), day(10), 300, 77, joao, {}});
    });
    post([&](db::Transaction& tr) {
        receive(a, 0, QStringLiteral("0"), day(12))(tr);
        ap::CashPosting(tr).receiptReversal({QStringLiteral("202"), day(12), 300, 77, joao, {}});
    });
    post([&](db::Transaction& tr) {
        receive(b, 450, QStringLiteral("1"), day(15))(tr);
        ap::CashPosting(tr).instalmentReceipt({QStringLiteral("101"), day(15), 450, 78, maria, {}});
    });
    // CX'3 goes from 200 to 120 here and back to 200 with the reversal, which also reopens bill x.
    post([&](db::Transaction& tr) {
        settle(x, 80, kCash, day(20))(tr);
        ap::CashPosting(tr).billPayment({kCash, day(20), 80, QString(), quarry, ap::PaymentHistory::SupplierWithBillNote, true, {}});
    });
    post([&](db::Transaction& tr) {
        settle(x, 0, kCash, day(25))(tr);
        ap::CashPosting(tr).billPaymentReversal(
            {kCash, day(25), 80, QString(), quarry, ap::PaymentHistory::SupplierWithBillNote, true, {}});
    });
    post([&](db::Transaction& tr) {
        ap::CashPosting(tr).manualCredit({kCash, day(30), 75.25, QStringLiteral("1030"), QStringLiteral("VENDA DE SOBRAS"),
                                          QString(), {}});
    });
    // 202 drops from 500 to 350 and 101 rises from 1129.50 to its final 1279.50; the last debit
    // then leaves 202 with 300.01.
    post([&](db::Transaction& tr) {
        ap::CashPosting(tr).transfer({QStringLiteral("202"), QStringLiteral("101"), day(33), 150,
                                      QStringLiteral("COBERTURA"), QStringLiteral("T2"), {}});
    });
    post([&](db::Transaction& tr) {
        ap::CashPosting(tr).manualDebit({QStringLiteral("202"), day(38), 49.99, QStringLiteral("5020"),
                                         QStringLiteral("TELEFONE"), QStringLiteral("CONTA DE TELEFONE"), QString(), {}});
    });
}

} // namespace cashtest
