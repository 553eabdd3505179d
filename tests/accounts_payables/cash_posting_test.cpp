// The cash posting: every kind of movement writes exactly its rows and columns and moves the
// balance by its amount, all in the caller's one transaction; refused input writes nothing.

#include "CashFixture.h"

#include "accounts_payables/CashPosting.h"
#include "platform/db/Error.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "shell/ActivityLog.h"

#include <QDate>

#include <cmath>
#include <functional>
#include <limits>

namespace cashtest {
namespace {

using accounts_payables::CashPosting;
using accounts_payables::CashPostingRefusal;
using accounts_payables::CashPostingResult;
namespace ap = accounts_payables;

const QDate kDay(2026, 3, 10);

// The bill most payments pay.
ap::PaidBill quarryBill() {
    return {QStringLiteral("00042"), QStringLiteral("PEDREIRA SUL"), QStringLiteral("COMPRA DE CHAPAS"),
            QStringLiteral("LOTE 9"),  QStringLiteral("5030"),        QStringLiteral("NF 881"),
            QStringLiteral("2/3"),     300.0};
}

// What a kind writes: the CAIXA rows and the journal rows with every column that is not null
// (CODIGO aside), and the balances afterwards.
struct Expected {
    QList<QVariantMap> caixa;
    QString journalTable;   // LANCRE, LANDEB or empty
    QList<QVariantMap> journal;
    QVariantMap bill;       // the CONTASP row of a manual debit
    QMap<QString, double> balances;
};

struct KindCase {
    const char* name;
    std::function<CashPostingResult(CashPosting&)> post;
    Expected expected;
};

QVariantMap account101() {
    return {{QStringLiteral("BANCO"), QStringLiteral("341")}, {QStringLiteral("CONTA"), QStringLiteral("101")}};
}
QVariantMap holder101() {
    return {{QStringLiteral("TITUL"), QStringLiteral("MARMORARIA")}, {QStringLiteral("RECUR"), QStringLiteral("PROPRIO")}};
}
QVariantMap operator+(QVariantMap a, const QVariantMap& b) {
    a.insert(b);
    return a;
}
QVariantMap histories(const QString& hist, const QString& hist1) {
    return {{QStringLiteral("HIST"), hist}, {QStringLiteral("HIST1"), hist1}, {QStringLiteral("DTLAN"), kDay}};
}

QList<KindCase> kindCases() {
    const QString quarry = QStringLiteral("PEDREIRA SUL");
    const QVariantMap billPaid = account101() + histories(quarry, QStringLiteral("LOTE 9"))
        + QVariantMap{{QStringLiteral("PLCON"), QStringLiteral("5030")}, {QStringLiteral("NUMD"), QStringLiteral("NF 881")},
                      {QStringLiteral("N_CHEQUE"), QStringLiteral("000123")}};
    const QVariantMap receiptParty{{QStringLiteral("CODFOR"), 12}, {QStringLiteral("NOMFOR"), QStringLiteral("JOAO DA SILVA")},
                                   {QStringLiteral("PEDIDO"), 77}, {QStringLiteral("CODVEN"), 3},
                                   {QStringLiteral("VENDEDOR"), QStringLiteral("CARLOS")}};
    const ap::ReceiptParty party{12, QStringLiteral("JOAO DA SILVA"), 77, 3, QStringLiteral("CARLOS")};
    const QString receiptHist = QStringLiteral("PEDIDO Nº 77- JOAO DA SILVA");
    const QString reversalHist = QStringLiteral("ESTORNO DO RECEBIMENTO DO PEDIDO Nº 77");
    const QString estorno = QStringLiteral("ESTORNO DE LANÇAMENTO");
    const QString several = QStringLiteral("Referente liquidação de vários titulos");
    const QVariantMap personRow = account101() + holder101()
        + QVariantMap{{QStringLiteral("DEBIT"), 120.0}, {QStringLiteral("DTLAN"), kDay},
                      {QStringLiteral("HIST1"), QStringLiteral("COMISSAO MARCO")}, {QStringLiteral("PLCON"), QStringLiteral("5040")},
                      {QStringLiteral("NUMD"), QStringLiteral("99")}};
    const QVariantMap personJournal{{QStringLiteral("N_CHEQUE"), QStringLiteral("99")}, {QStringLiteral("CODFOR"), 0}};
    auto person = [](double amount, const QString& payee) {
        return ap::PersonPayment{QStringLiteral("101"), kDay, amount, QStringLiteral("5040"), payee,
                                 QStringLiteral("COMISSAO MARCO"), QStringLiteral("99"), {}};
    };
    const QVariantMap sellerRow = personRow + QVariantMap{{QStringLiteral("HIST"), QStringLiteral("PAGAMENTO DO VENDEDOR  CARLOS")}};
    const QVariantMap architectRow = personRow + QVariantMap{{QStringLiteral("HIST"), QStringLiteral("PGTO DO ARQUITETO ANA")}};
    const QVariantMap installerRow =
        personRow + QVariantMap{{QStringLiteral("HIST"), QStringLiteral("Pgto mão de obra, conf. pedido n. ")}};
    const QVariantMap negativeRow = sellerRow + QVariantMap{{QStringLiteral("DEBIT"), -50.0}};

    ap::PaidBill plain = quarryBill();   // a bill that names no supplier
    plain.codfor.clear();
    plain.nomfor.clear();
    ap::PaidBill b10 = quarryBill(), b20 = quarryBill(), b30 = quarryBill();
    b10.debit = 10;
    b10.parc = QStringLiteral("1/3");
    b20.debit = 20;
    b20.plcon = QStringLiteral("5090");
    b30.debit = 30.004;   // a bill's amount is paid to the cent
    b30.nomfor.clear();
    b30.codfor = QStringLiteral("ABC");
    const QVariantMap severalJournal = account101() + QVariantMap{{QStringLiteral("DTLAN"), kDay},
        {QStringLiteral("NUMD"), QStringLiteral("555")}, {QStringLiteral("N_CHEQUE"), QStringLiteral("555")}};

    return {
        {"manual credit",
         [](CashPosting& c) {
             return c.manualCredit({QStringLiteral("101"), kDay, 250, QStringLiteral("1020"),
                                    QStringLiteral("VENDA DE SOBRAS"), QStringLiteral("NF 12"), {}});
         },
         {{account101() + histories(QStringLiteral("VENDA DE SOBRAS"), QStringLiteral("VENDA DE SOBRAS"))
           + QVariantMap{{QStringLiteral("CREDI"), 250.0}, {QStringLiteral("PLCON"), QStringLiteral("1020")},
                         {QStringLiteral("NUMD"), QStringLiteral("NF 12")}}},
          QStringLiteral("LANCRE"),
          {account101() + histories(QStringLiteral("VENDA DE SOBRAS"), QStringLiteral("VENDA DE SOBRAS"))
           + QVariantMap{{QStringLiteral("CREDI"), 250.0}, {QStringLiteral("PLCON"), QStringLiteral("1020")},
                         {QStringLiteral("NUMD"), QStringLiteral("NF 12")}, {QStringLiteral("CODFOR"), 0}}},
          {},
          {{QStringLiteral("101"), 1250.0}}}},
        {"manual debit, with its paid bill",
         [](CashPosting& c) {
             return c.manualDebit({QStringLiteral("101"), kDay, 150, QStringLiteral("5010"), QStringLiteral("ENERGIA"),
                                   QStringLiteral("CONTA DE LUZ"), QStringLiteral("778"), {}});
         },
         {{account101() + histories(QStringLiteral("CONTA DE LUZ"), QStringLiteral("CONTA DE LUZ"))
           + QVariantMap{{QStringLiteral("DEBIT"), 150.0}, {QStringLiteral("PLCON"), QStringLiteral("5010")},
                         {QStringLiteral("NUMD"), QStringLiteral("778")}}},
          QStringLiteral("LANDEB"),
          {account101() + histories(QStringLiteral("CONTA DE LUZ"), QStringLiteral("CONTA DE LUZ"))
           + QVariantMap{{QStringLiteral("DEBIT"), 150.0}, {QStringLiteral("PLCON"), QStringLiteral("5010")},
                         {QStringLiteral("NUMD"), QStringLiteral("778")}, {QStringLiteral("N_CHEQUE"), QStringLiteral("778")},
                         {QStringLiteral("CODFOR"), 0}}},
          {{QStringLiteral("CONTA"), QStringLiteral(" ")}, {QStringLiteral("CODFOR"), QStringLiteral("99999")},
           {QStringLiteral("NOMFOR"), QStringLiteral("Fornecedor Não Informado")},
           {QStringLiteral("TITUL"), QStringLiteral("Fornecedor Não Informado")}, {QStringLiteral("RECUR"), QStringLiteral("PROPRIO")},
           {QStringLiteral("PLCON"), QStringLiteral("5010")}, {QStringLiteral("HIST"), QStringLiteral("ENERGIA")},
           {QStringLiteral("HIST1"), QStringLiteral("CONTA DE LUZ")}, {QStringLiteral("DEBIT"), 150.0},
           {QStringLiteral("CREDI"), 150.0}, {QStringLiteral("DTLAN"), kDay}, {QStringLiteral("DTPAG"), kDay},
           {QStringLiteral("PRED"), kDay}, {QStringLiteral("NUMD"), QStringLiteral("778")}, {QStringLiteral("PC"), QStringLiteral("1")}},
          {{QStringLiteral("101"), 850.0}}}},
        {"receipt of an order instalment",
         [party](CashPosting& c) { return c.instalmentReceipt({QStringLiteral("101"), kDay, 505, 77, party, {}}); },
         {{account101() + holder101() + histories(receiptHist, receiptHist)
           + QVariantMap{{QStringLiteral("CREDI"), 505.0}, {QStringLiteral("PLCON"), QStringLiteral("1010")}}},
          QStringLiteral("LANCRE"),
          {account101() + holder101() + histories(receiptHist, receiptHist) + receiptParty
           + QVariantMap{{QStringLiteral("CREDI"), 505.0}, {QStringLiteral("PLCON"), QStringLiteral("1010")}}},
          {},
          {{QStringLiteral("101"), 1505.0}}}},
        {"reversal of a receipt, without the order and seller",
         [](CashPosting& c) {
             return c.receiptReversal({QStringLiteral("101"), kDay, 80, 77, {12, QStringLiteral("JOAO DA SILVA"), {}, {}, {}}, {}});
         },
         {{account101() + holder101() + histories(reversalHist, reversalHist)
           + QVariantMap{{QStringLiteral("DEBIT"), 80.0}, {QStringLiteral("PLCON"), QStringLiteral("1010")}}},
          QStringLiteral("LANCRE"),
          {account101() + holder101() + histories(reversalHist, reversalHist)
           + QVariantMap{{QStringLiteral("CREDI"), -80.0}, {QStringLiteral("PLCON"), QStringLiteral("1010")},
                         {QStringLiteral("CODFOR"), 12}, {QStringLiteral("NOMFOR"), QStringLiteral("JOAO DA SILVA")}}},
          {},
          {{QStringLiteral("101"), 920.0}}}},
        {"payment of one bill",
         [](CashPosting& c) {
             return c.billPayment({QStringLiteral("101"), kDay, 100, QStringLiteral("000123"), quarryBill(),
                                   ap::PaymentHistory::SupplierWithBillNote, true, {}});
         },
         {{billPaid + QVariantMap{{QStringLiteral("DEBIT"), 100.0}, {QStringLiteral("PARC"), QStringLiteral("2/3")}}},
          QStringLiteral("LANDEB"),
          {billPaid + QVariantMap{{QStringLiteral("HIST1"), quarry}, {QStringLiteral("DEBIT"), 100.0},
                                  {QStringLiteral("CODFOR"), 42}, {QStringLiteral("NOMFOR"), quarry},
                                  {QStringLiteral("RECUR"), QStringLiteral("2/3")}}},
          {},
          {{QStringLiteral("101"), 900.0}}}},
        {"payment of a bill naming no supplier, older settlement",
         [plain](CashPosting& c) {
             return c.billPayment({QStringLiteral("101"), kDay, 100, {}, plain, ap::PaymentHistory::SupplierOrBill, false, {}});
         },
         {{account101() + histories(QStringLiteral("COMPRA DE CHAPAS"), QStringLiteral("LOTE 9"))
           + QVariantMap{{QStringLiteral("DEBIT"), 100.0}, {QStringLiteral("PLCON"), QStringLiteral("5030")},
                         {QStringLiteral("NUMD"), QStringLiteral("NF 881")}}},
          QStringLiteral("LANDEB"),
          {account101() + histories(QStringLiteral("COMPRA DE CHAPAS"), QStringLiteral("LOTE 9"))
           + QVariantMap{{QStringLiteral("DEBIT"), 100.0}, {QStringLiteral("PLCON"), QStringLiteral("5030")},
                         {QStringLiteral("NUMD"), QStringLiteral("NF 881")}, {QStringLiteral("CODFOR"), 0}}},
          {},
          {{QStringLiteral("101"), 900.0}}}},
        {"payment of several bills",
         [b10, b20, b30](CashPosting& c) {
             return c.severalBillsPayment({QStringLiteral("101"), kDay, QStringLiteral("555"), {b10, b20, b30}, true, {}});
         },
         {{severalJournal + QVariantMap{{QStringLiteral("HIST"), several}, {QStringLiteral("HIST1"), several},
                                        {QStringLiteral("DEBIT"), 60.0}, {QStringLiteral("PLCON"), QStringLiteral("5030")},
                                        {QStringLiteral("PARC"), QStringLiteral("999")}}},
          QStringLiteral("LANDEB"),
          {severalJournal + QVariantMap{{QStringLiteral("HIST"), quarry}, {QStringLiteral("HIST1"), quarry},
                                        {QStringLiteral("DEBIT"), 10.0}, {QStringLiteral("PLCON"), QStringLiteral("5030")},
                                        {QStringLiteral("CODFOR"), 42}, {QStringLiteral("NOMFOR"), quarry},
                                        {QStringLiteral("RECUR"), QStringLiteral("1/3")}},
           severalJournal + QVariantMap{{QStringLiteral("HIST"), quarry}, {QStringLiteral("HIST1"), quarry},
                                        {QStringLiteral("DEBIT"), 20.0}, {QStringLiteral("PLCON"), QStringLiteral("5090")},
                                        {QStringLiteral("CODFOR"), 42}, {QStringLiteral("NOMFOR"), quarry},
                                        {QStringLiteral("RECUR"), QStringLiteral("2/3")}},
           severalJournal + QVariantMap{{QStringLiteral("HIST"), QStringLiteral("COMPRA DE CHAPAS")},
                                        {QStringLiteral("HIST1"), QStringLiteral("LOTE 9")}, {QStringLiteral("DEBIT"), 30.0},
                                        {QStringLiteral("PLCON"), QStringLiteral("5030")}, {QStringLiteral("CODFOR"), 0},
                                        {QStringLiteral("RECUR"), QStringLiteral("2/3")}}},
          {},
          {{QStringLiteral("101"), 940.0}}}},
        {"reversal of a bill payment",
         [](CashPosting& c) {
             return c.billPaymentReversal({QStringLiteral("101"), kDay, 30, QStringLiteral("000123"), quarryBill(),
                                           ap::PaymentHistory::SupplierWithBillNote, true, {}});
         },
         {{account101() + histories(estorno, estorno)
           + QVariantMap{{QStringLiteral("CREDI"), 30.0}, {QStringLiteral("PLCON"), QStringLiteral("5030")},
                         {QStringLiteral("NUMD"), QStringLiteral("NF 881")}, {QStringLiteral("N_CHEQUE"), QStringLiteral("000123")},
                         {QStringLiteral("PARC"), QStringLiteral("2/3")}}},
          QStringLiteral("LANDEB"),
          {account101() + histories(estorno, estorno)
           + QVariantMap{{QStringLiteral("DEBIT"), -30.0}, {QStringLiteral("PLCON"), QStringLiteral("5030")},
                         {QStringLiteral("NUMD"), QStringLiteral("NF 881")}, {QStringLiteral("N_CHEQUE"), QStringLiteral("000123")},
                         {QStringLiteral("CODFOR"), 42}, {QStringLiteral("NOMFOR"), quarry},
                         {QStringLiteral("RECUR"), QStringLiteral("2/3")}}},
          {},
          {{QStringLiteral("101"), 1030.0}}}},
        {"transfer between accounts",
         [](CashPosting& c) {
             return c.transfer({QStringLiteral("101"), QStringLiteral("205"), kDay, 400,
                                QStringLiteral("Transf. da C/ 101 P/ C/: 205"), QStringLiteral("T1"), {}});
         },
         {{account101() + histories(QStringLiteral("Transf. da C/ 101 P/ C/: 205"), QStringLiteral("Transf. da C/ 101 P/ C/: 205"))
               + QVariantMap{{QStringLiteral("DEBIT"), 400.0}, {QStringLiteral("PLCON"), QStringLiteral("0000")},
                             {QStringLiteral("NUMD"), QStringLiteral("T1")}},
           QVariantMap{{QStringLiteral("BANCO"), QStringLiteral("001")}, {QStringLiteral("CONTA"), QStringLiteral("205")}}
               + histories(QStringLiteral("Transf. da C/ 101 P/ C/: 205"), QStringLiteral("Transf. da C/ 101 P/ C/: 205"))
               + QVariantMap{{QStringLiteral("CREDI"), 400.0}, {QStringLiteral("PLCON"), QStringLiteral("0000")},
                             {QStringLiteral("NUMD"), QStringLiteral("T1")}}},
          {},
          {},
          {},
          {{QStringLiteral("101"), 600.0}, {QStringLiteral("205"), 600.0}}}},
        {"seller commission payment",
         [person](CashPosting& c) { return c.sellerCommissionPayment(person(120, QStringLiteral("CARLOS"))); },
         {{sellerRow}, QStringLiteral("LANDEB"), {sellerRow + personJournal}, {}, {{QStringLiteral("101"), 880.0}}}},
        {"architect commission payment",
         [person](CashPosting& c) { return c.architectCommissionPayment(person(120, QStringLiteral("ANA"))); },
         {{architectRow}, QStringLiteral("LANDEB"), {architectRow + personJournal}, {}, {{QStringLiteral("101"), 880.0}}}},
        {"installer payment, no order named",
         [person](CashPosting& c) { return c.installerPayment(person(120, {})); },
         {{installerRow}, QStringLiteral("LANDEB"), {installerRow + personJournal}, {}, {{QStringLiteral("101"), 880.0}}}},
        {"negative commission payment raises the balance",
         [person](CashPosting& c) { return c.sellerCommissionPayment(person(-50, QStringLiteral("CARLOS"))); },
         {{negativeRow}, QStringLiteral("LANDEB"), {negativeRow + personJournal}, {}, {{QStringLiteral("101"), 1050.0}}}},
    };
}

// Every column of the row other than CODIGO is what the case expects, the others null.
void expectRow(const QVariantMap& actual, const QVariantMap& expected, const QString& where) {
    ASSERT_FALSE(actual.isEmpty()) << where.toStdString();
    for (auto it = actual.cbegin(); it != actual.cend(); ++it) {
        if (it.key() == QLatin1String("CODIGO"))
            continue;
        const QVariant want = expected.value(it.key());
        const std::string what = (where + QLatin1Char('.') + it.key()).toStdString();
        if (!want.isValid()) {
            EXPECT_TRUE(it.value().isNull()) << what << " holds " << it.value().toString().toStdString();
        } else if (want.typeId() == QMetaType::Double) {
            EXPECT_DOUBLE_EQ(it.value().toDouble(), want.toDouble()) << what;
        } else if (want.typeId() == QMetaType::QDate) {
            EXPECT_EQ(it.value().toDate(), want.toDate()) << what;
        } else {
            EXPECT_EQ(it.value().toString(), want.toString()) << what;
        }
    }
    for (auto it = expected.cbegin(); it != expected.cend(); ++it)
        EXPECT_TRUE(actual.contains(it.key())) << (where + QLatin1Char('.') + it.key()).toStdString();
}

class CashPostingTest : public CashFixture {
protected:
    CashPostingTest() {
        freeDates();
        addAccount(QStringLiteral("101"), 1000.0);
        addAccount(QStringLiteral("205"), 200.0, QStringLiteral("001"), {}, {});
    }

    int rowCount() {
        return committedCount(QStringLiteral("CAIXA")) + committedCount(QStringLiteral("LANCRE"))
            + committedCount(QStringLiteral("LANDEB")) + committedCount(QStringLiteral("CONTASP"));
    }
};

TEST_F(CashPostingTest, EveryKindWritesItsRowsAndMovesTheBalance) {
    for (const KindCase& k : kindCases()) {
        SCOPED_TRACE(k.name);
        // Each case starts from the same balances, on rows of its own.
        t.exec(QStringLiteral("update CONTAS set SALDO = case CONTA when '101' then 1000 else 200 end"));
        t.exec(QStringLiteral("delete from CAIXA"));
        t.exec(QStringLiteral("delete from LANCRE"));
        t.exec(QStringLiteral("delete from LANDEB"));
        t.exec(QStringLiteral("delete from CONTASP"));

        CashPostingResult result;
        ap::postInOwnTransaction(dm->IBDatabase1(), [&](db::Transaction& tr) {
            CashPosting cash(tr);
            result = k.post(cash);
        });

        const Expected& e = k.expected;
        ASSERT_EQ(allRows(QStringLiteral("CAIXA")).size(), e.caixa.size());
        const QList<QVariantMap> caixa = rowsByCode(QStringLiteral("CAIXA"), result.caixa);
        for (int i = 0; i < e.caixa.size(); ++i)
            expectRow(caixa.value(i), e.caixa[i], QStringLiteral("CAIXA[%1]").arg(i));
        for (const QString& journal : {QStringLiteral("LANCRE"), QStringLiteral("LANDEB")})
            EXPECT_EQ(allRows(journal).size(), journal == e.journalTable ? e.journal.size() : 0) << journal.toStdString();
        if (!e.journalTable.isEmpty()) {
            const QList<QVariantMap> journal = rowsByCode(e.journalTable, result.journal);
            for (int i = 0; i < e.journal.size(); ++i)
                expectRow(journal.value(i), e.journal[i], QStringLiteral("%1[%2]").arg(e.journalTable).arg(i));
        }
        EXPECT_EQ(committedCount(QStringLiteral("CONTASP")), e.bill.isEmpty() ? 0 : 1);
        if (!e.bill.isEmpty()) {
            ASSERT_TRUE(result.bill);
            expectRow(committedRow(QStringLiteral("CONTASP"), QStringLiteral("CODIGO"), *result.bill), e.bill,
                      QStringLiteral("CONTASP"));
        }
        for (auto it = e.balances.cbegin(); it != e.balances.cend(); ++it) {
            EXPECT_DOUBLE_EQ(balance(it.key()).toDouble(), it.value()) << it.key().toStdString();
            EXPECT_DOUBLE_EQ(result.balances.value(it.key()), it.value()) << it.key().toStdString();
        }
        EXPECT_EQ(result.balances.size(), e.balances.size());
    }
}

TEST_F(CashPostingTest, BalancesStartFromNothingAndStayTheSumOfTheCashBookToTheCent) {
    addAccount(QStringLiteral("300"));   // a new account has no balance
    addAccount(QStringLiteral("301"));
    EXPECT_TRUE(balance(QStringLiteral("300")).isNull());
    ap::postInOwnTransaction(dm->IBDatabase1(), [&](db::Transaction& tr) {
        CashPosting cash(tr);
        cash.manualCredit({QStringLiteral("300"), kDay, 100, QStringLiteral("1010"), {}, {}, {}});
        // Amounts of many cents, which binary fractions do not hold exactly.
        for (int i = 0; i < 30; ++i) {
            cash.manualCredit({QStringLiteral("300"), kDay, 0.1, QStringLiteral("1010"), {}, {}, {}});
            cash.transfer({QStringLiteral("300"), QStringLiteral("301"), kDay, 0.07, {}, {}, {}});
        }
        cash.manualCredit({QStringLiteral("300"), kDay, 0.005, QStringLiteral("1010"), {}, {}, {}});   // half a cent
    });
    EXPECT_DOUBLE_EQ(balance(QStringLiteral("300")).toDouble(), 100.91);
    EXPECT_DOUBLE_EQ(balance(QStringLiteral("301")).toDouble(), 2.1);
    for (const QString& conta : {QStringLiteral("300"), QStringLiteral("301")})
        EXPECT_DOUBLE_EQ(balance(conta).toDouble(), cashBookBalance(conta)) << conta.toStdString();
}

TEST_F(CashPostingTest, RefusedInputWritesNothing) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        const char* name;
        std::function<void(CashPosting&)> post;
        QString refusal;
    } cases[] = {
        {"no account chosen",
         [](CashPosting& c) { c.manualCredit({QStringLiteral("  "), kDay, 10, QStringLiteral("1010"), {}, {}, {}}); },
         ap::refusal::noAccount},
        {"an account that does not exist",
         [](CashPosting& c) { c.manualDebit({QStringLiteral("999"), kDay, 10, {}, {}, {}, {}, {}}); },
         ap::refusal::unknownAccount},
        {"a transfer to an account that does not exist",
         [](CashPosting& c) { c.transfer({QStringLiteral("101"), QStringLiteral("999"), kDay, 10, {}, {}, {}}); },
         ap::refusal::unknownAccount},
        {"an invalid date",
         [](CashPosting& c) { c.billPayment({QStringLiteral("101"), QDate(2026, 2, 30), 10, {}, quarryBill(),
                                      ap::PaymentHistory::SupplierWithBillNote, true, {}});
         },
         ap::refusal::invalidDate},
        {"no date",
         [](CashPosting& c) { c.instalmentReceipt({QStringLiteral("101"), QDate(), 10, 1, {}, {}}); },
         ap::refusal::invalidDate},
        {"an amount that is not a number",
         [nan](CashPosting& c) { c.transfer({QStringLiteral("101"), QStringLiteral("205"), kDay, nan, {}, {}, {}}); },
         ap::refusal::invalidAmount},
        {"an infinite amount",
         [](CashPosting& c) {
             c.receiptReversal({QStringLiteral("101"), kDay, std::numeric_limits<double>::infinity(), 1, {}, {}});
         },
         ap::refusal::invalidAmount},
        {"several bills without a bill",
         [](CashPosting& c) { c.severalBillsPayment({QStringLiteral("101"), kDay, {}, {}, true, {}}); },
         ap::refusal::noBills},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        db::Transaction tr(dm->IBDatabase1(), db::TransactionParams::posting());
        CashPosting cash(tr);
        try {
            k.post(cash);
            ADD_FAILURE() << "accepted";
        } catch (const CashPostingRefusal& r) {
            EXPECT_EQ(r.text(), k.refusal);
        }
        // Nothing was written, not even in the caller's transaction.
        EXPECT_FALSE(tr.isWriting());
        tr.commit();
        EXPECT_EQ(rowCount(), 0);
        EXPECT_DOUBLE_EQ(balance(QStringLiteral("101")).toDouble(), 1000.0);
        EXPECT_DOUBLE_EQ(balance(QStringLiteral("205")).toDouble(), 200.0);
    }
}

TEST_F(CashPostingTest, WithTheDateRightOnlyAnAdministratorPostsOnAnotherDay) {
    grantAll();   // position 134 held, no administrator
    auto credit = [&](const QDate& date) {
        ap::postInOwnTransaction(dm->IBDatabase1(), [&](db::Transaction& tr) {
            CashPosting(tr).manualCredit({QStringLiteral("101"), date, 10, QStringLiteral("1010"), {}, {}, {}});
        });
    };
    try {
        credit(QDate::currentDate().addDays(-1));
        ADD_FAILURE() << "an earlier date was accepted";
    } catch (const CashPostingRefusal& r) {
        EXPECT_EQ(r.text(), ap::refusal::dateLocked);
    }
    EXPECT_EQ(rowCount(), 0);
    credit(QDate::currentDate());
    becomeAdministrator();
    credit(QDate::currentDate().addDays(-1));
    EXPECT_EQ(committedCount(QStringLiteral("CAIXA")), 2);
    EXPECT_DOUBLE_EQ(balance(QStringLiteral("101")).toDouble(), 1020.0);
}

TEST_F(CashPostingTest, AFailureMidwayLeavesNoRowAndTheBalanceAsItWas) {
    failInsertsWhere(QStringLiteral("LANCRE"), QStringLiteral("HIST"), QStringLiteral("FALHA"));
    failInsertsWhere(QStringLiteral("CONTASP"), QStringLiteral("HIST1"), QStringLiteral("FALHA"));
    auto other = t.attachAnother();   // sees the triggers just made
    const QString entry = shell::logEntry(QStringLiteral("FINANCEIRO - TESTE"), QStringLiteral("LANCAMENTO"));
    const struct {
        const char* name;
        std::function<void(db::Transaction&)> operation;
    } cases[] = {
        {"the journal row fails after the cash-book row",
         [&](db::Transaction& tr) {
             CashPosting(tr).manualCredit({QStringLiteral("101"), kDay, 10, QStringLiteral("1010"), QStringLiteral("FALHA"),
                                           {}, entry});
         }},
        {"the paid bill fails after the balance moved",
         [&](db::Transaction& tr) {
             CashPosting(tr).manualDebit({QStringLiteral("101"), kDay, 10, QStringLiteral("5010"), QStringLiteral("ENERGIA"),
                                          QStringLiteral("FALHA"), {}, entry});
         }},
        {"the caller's own write fails after the posting",
         [&](db::Transaction& tr) {
             CashPosting(tr).transfer({QStringLiteral("101"), QStringLiteral("205"), kDay, 10, {}, {}, entry});
             db::Statement(tr, QStringLiteral("insert into CONTAS (CONTA) values ('101')")).execute();
         }},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        EXPECT_THROW(ap::postInOwnTransaction(*other, k.operation), db::Error);
        EXPECT_EQ(rowCount(), 0);
        EXPECT_DOUBLE_EQ(balance(QStringLiteral("101")).toDouble(), 1000.0);
        EXPECT_DOUBLE_EQ(balance(QStringLiteral("205")).toDouble(), 200.0);
        EXPECT_EQ(todaysLog(), QString());
    }
    // The same posting without the failure lands with its log entry.
    ap::postInOwnTransaction(*other, [&](db::Transaction& tr) {
        CashPosting(tr).manualCredit({QStringLiteral("101"), kDay, 10, QStringLiteral("1010"), QStringLiteral("BOM"), {}, entry});
    });
    EXPECT_EQ(committedCount(QStringLiteral("LANCRE")), 1);
    EXPECT_TRUE(todaysLog().contains(QStringLiteral(" - LANCAMENTO")));
}

TEST_F(CashPostingTest, APostingMeetingAnotherWorkstationsOpenPostingWaitsForItOrWritesNothing) {
    auto other = t.attachAnother();
    db::Transaction holding(*other, db::TransactionParams::posting());
    CashPosting(holding).manualCredit({QStringLiteral("101"), kDay, 5, QStringLiteral("1010"), {}, {}, {}});

    auto debit = [&](shell::LockRetry retry) {
        ap::postInOwnTransaction(dm->IBDatabase1(), [&](db::Transaction& tr) {
            CashPosting(tr).transfer({QStringLiteral("205"), QStringLiteral("101"), kDay, 50, {}, {}, {}});
        }, retry);
    };
    try {
        debit({3, 10});
        ADD_FAILURE() << "posted over a row another workstation holds";
    } catch (const db::Error& e) {
        EXPECT_TRUE(e.isLockConflict());
        EXPECT_TRUE(e.message().contains(QStringLiteral("Nada foi gravado")));
    }
    EXPECT_DOUBLE_EQ(balance(QStringLiteral("205")).toDouble(), 200.0);   // the source moved back too

    holding.commit();
    debit({3, 10});
    EXPECT_DOUBLE_EQ(balance(QStringLiteral("101")).toDouble(), 1055.0);
    EXPECT_DOUBLE_EQ(balance(QStringLiteral("205")).toDouble(), 150.0);
}

} // namespace
} // namespace cashtest
