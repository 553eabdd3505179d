// Receiving the seeded order's instalments through the receiving window as the cashier does it:
// a row clicked, the amount proposed or typed, "&Baixar" or "Estorno"; afterwards the instalment,
// the cash book, the credits, the commission rows, the activity log and the balance are read back
// as another workstation sees them.

#include "ReceivablesFixture.h"

#include "accounts_payables/CashPosting.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/text/Format.h"
#include "platform/ui/DateEdit.h"
#include "receivables/ReceiptPosting.h"
#include "receivables/U_Recebimento.h"
#include "shell/AmountBox.h"
#include "shell/TREdit.h"

#include <QApplication>
#include <QComboBox>
#include <QToolButton>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include <functional>

#include "support/QStringPrinter.h"

using namespace testsupport;
using ui::Button;
namespace rc = receivables;

namespace receivablestest {
namespace {

class Receipts : public ReceivablesFixture {
protected:
    void SetUp() override {
        freeDates();
        openWindow();
        chooseAccount(conta);
    }

    QString historyOfOrder() const { return QStringLiteral("PEDIDO Nº %1- JOÃO DA OBRA").arg(order.codigo); }
    QString reversalHistory() const { return QStringLiteral("ESTORNO DO RECEBIMENTO DO PEDIDO Nº %1").arg(order.codigo); }
    QVariantMap sellerRow(int k) { return commission(QStringLiteral("COMISSOES"), order.codigo, order.dues[k]); }
    QVariantMap architectRow(int k) { return commission(QStringLiteral("COMIARQ"), order.codigo, order.dues[k]); }
    double amount(const QVariantMap& row, const char* column) { return row.value(QString::fromLatin1(column)).toDouble(); }
    QString text(const QVariantMap& row, const char* column) { return row.value(QString::fromLatin1(column)).toString(); }

    // Every money row and commission as committed: two equal snapshots mean nothing was written.
    QString moneySnapshot() {
        QStringList out;
        for (const char* table : {"CONTASR", "CAIXA", "LANCRE", "CONTAS", "COMISSOES", "COMIARQ", "ARQLOG"}) {
            const QString name = QString::fromLatin1(table);
            for (const QVariantMap& row :
                 allRows(name, name == QLatin1String("CONTAS") ? QStringLiteral("CONTA") : QStringLiteral("CODIGO"))) {
                QStringList cells;
                for (auto it = row.cbegin(); it != row.cend(); ++it)
                    cells << it.key() + QLatin1Char('=') + it.value().toString();
                out << name + QLatin1Char(':') + cells.join(QLatin1Char(';'));
            }
        }
        return out.join(QLatin1Char('\n'));
    }

    // The invariant of every money test: the balance is the sum of the account's cash book.
    void expectBalance(double expected) {
        EXPECT_DOUBLE_EQ(balance(conta).toDouble(), expected);
        EXPECT_DOUBLE_EQ(cashBookBalance(conta), expected);
    }

    // The first instalment (due ten days ago) received in full through the window: 500.00 and
    // 25.00 of interest (0.5 % a day for ten days).
    void receiveFirstInFull() {
        clickInstalment(order.instalments[0]);
        baixar();
        ASSERT_EQ(instalment(order.instalments[0]).value(QStringLiteral("HIST_PGTO")).toString(), QStringLiteral("1"));
    }
};

TEST_F(Receipts, AFullReceiptWithInterestSettlesTheInstalmentPostsTheMoneyAndReleasesItsCommissions) {
    clickInstalment(order.instalments[0]);
    EXPECT_EQ(w().RealEdit2()->text().trimmed(), QStringLiteral("25,00"));    // "Juros"
    EXPECT_EQ(w().RealEdit3()->text().trimmed(), QStringLiteral("525,00"));   // "Vl. Baixa:"
    EXPECT_EQ(w().RealEdit8()->text().trimmed(), QStringLiteral("525,00"));   // "Valor Total"
    EXPECT_TRUE(w().BitBtn1()->isEnabled());
    EXPECT_FALSE(w().BitBtn3()->isEnabled());   // nothing received to reverse
    baixar();

    const QDate today = QDate::currentDate();
    const QVariantMap i = instalment(order.instalments[0]);
    EXPECT_DOUBLE_EQ(amount(i, "VALOR_PG"), 525);
    EXPECT_DOUBLE_EQ(amount(i, "JUROS"), 25);
    EXPECT_EQ(text(i, "HIST_PGTO"), QStringLiteral("1"));
    EXPECT_EQ(text(i, "TIPO"), QStringLiteral("2"));
    EXPECT_EQ(i.value(QStringLiteral("DTPGTO")).toDate(), today);
    EXPECT_EQ(i.value(QStringLiteral("DATAD")).toDate(), today);

    const QList<QVariantMap> caixa = allRows(QStringLiteral("CAIXA"));
    ASSERT_EQ(caixa.size(), 1);
    EXPECT_DOUBLE_EQ(amount(caixa[0], "CREDI"), 525);
    EXPECT_EQ(text(caixa[0], "HIST"), historyOfOrder());
    EXPECT_EQ(text(caixa[0], "HIST1"), historyOfOrder());
    EXPECT_EQ(text(caixa[0], "PLCON"), QStringLiteral("1010"));
    EXPECT_EQ(text(caixa[0], "CONTA"), conta);
    const QList<QVariantMap> lancre = allRows(QStringLiteral("LANCRE"));
    ASSERT_EQ(lancre.size(), 1);
    EXPECT_DOUBLE_EQ(amount(lancre[0], "CREDI"), 525);
    EXPECT_EQ(lancre[0].value(QStringLiteral("CODFOR")).toInt(), customer);
    EXPECT_EQ(text(lancre[0], "NOMFOR"), QStringLiteral("JOÃO DA OBRA"));
    EXPECT_EQ(lancre[0].value(QStringLiteral("PEDIDO")).toInt(), order.codigo);
    EXPECT_EQ(lancre[0].value(QStringLiteral("CODVEN")).toInt(), seller);
    EXPECT_EQ(text(lancre[0], "VENDEDOR"), QStringLiteral("MARIA VENDEDORA"));
    expectBalance(525);

    for (const QVariantMap& row : {sellerRow(0), architectRow(0)}) {
        EXPECT_EQ(text(row, "HIST_PGTO"), QStringLiteral("1"));
        EXPECT_DOUBLE_EQ(amount(row, "VALOR_PGTO"), 525);
        EXPECT_EQ(row.value(QStringLiteral("DATA_PGTO")).toDate(), today);
    }
    EXPECT_EQ(releasedCommissions(), 2);   // the other instalments' rows stay pending
    EXPECT_TRUE(todaysLog().contains(
        QStringLiteral("-FINANCEIRO - RECEBIMENTO\r*OPERADOR - %1").arg(today.toString(QStringLiteral("dd/MM/yyyy")))));
    EXPECT_TRUE(todaysLog().contains(
        QStringLiteral(" - RECEBIMENTO DE CONTAS, SISTEMA PADRÃO  - DATA = %1 - CLIENTE = %2-JOÃO DA OBRA - VENCIMENTO %3 "
                       "PEDIDO = %4 - VALOR RECEBIDO R$     525,00.")
            .arg(today.toString(QStringLiteral("dd/MM/yyyy")))
            .arg(customer)
            .arg(order.dues[0].toString(QStringLiteral("dd/MM/yyyy")))
            .arg(order.codigo)))
        << todaysLog().toStdString();
}

// Every commission row of an order is paid with its own receivable: the rows of a down payment
// and of a cash sale are pending until the receipt that settles that receivable releases them, as
// an instalment's are, and only that receipt releases them.
TEST_F(Receipts, TheCommissionsOfADownPaymentAndOfACashSaleAreReleasedByTheReceiptThatSettlesThem) {
    const QDate today = QDate::currentDate();
    const Order withEntry = postOrder({{today.addDays(30), 500}, {today.addDays(60), 500}}, 1000);
    const Order cashSale = postCashSale(800);
    const struct {
        const char* what;
        int instalment;
    } cases[] = {{"down payment", withEntry.instalments[0]}, {"cash sale", cashSale.instalments[0]}};
    double received = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const QString& table : {QStringLiteral("COMISSOES"), QStringLiteral("COMIARQ")}) {
            const QList<QVariantMap> rows = commissionsOf(table, c.instalment);
            ASSERT_EQ(rows.size(), 1) << table.toStdString();
            EXPECT_EQ(text(rows[0], "HIST_PGTO"), QStringLiteral("0")) << table.toStdString();
            EXPECT_GT(amount(rows[0], "COMISSAO_ARQ"), 0) << table.toStdString();
        }
        clickInstalment(c.instalment);
        baixar();   // the whole of it, with its interest
        const QVariantMap i = instalment(c.instalment);
        ASSERT_EQ(text(i, "HIST_PGTO"), QStringLiteral("1"));
        received += amount(i, "VALOR_PG");
        for (const QString& table : {QStringLiteral("COMISSOES"), QStringLiteral("COMIARQ")}) {
            const QVariantMap row = commissionsOf(table, c.instalment).value(0);
            EXPECT_EQ(text(row, "HIST_PGTO"), QStringLiteral("1")) << table.toStdString();
            EXPECT_DOUBLE_EQ(amount(row, "VALOR_PGTO"), amount(i, "VALOR_PG")) << table.toStdString();
            EXPECT_EQ(row.value(QStringLiteral("DATA_PGTO")).toDate(), today) << table.toStdString();
        }
    }
    // The order's instalments on terms keep theirs pending.
    for (int k : {1, 2})
        for (const QString& table : {QStringLiteral("COMISSOES"), QStringLiteral("COMIARQ")})
            EXPECT_EQ(text(commissionsOf(table, withEntry.instalments[k]).value(0), "HIST_PGTO"), QStringLiteral("0"));
    expectBalance(received);
}

// Commission rows an earlier version wrote name no instalment (the down payment's seller row with no
// state, as that version wrote it). Once a receipt of this version reaches their order and day, the
// rows of that day are matched, in each ledger, to the receivables of the day whose money is in, the
// first row written with the first receivable written, and the matched ones name it; the others are
// pending and name none again. So the down payment's receipt releases the down payment's own rows
// (the seller row with no state included), its reversal takes them back, and the first instalment's
// receipt then releases those same first rows of the day with its own money.
TEST_F(Receipts, RowsNamingNoInstalmentAreReleasedAndTakenBackAsTheFirstOfTheirDay) {
    const QDate orderDay = QDate::currentDate().addDays(-40);
    const Order sameDay = postOrder({{orderDay, 500}, {orderDay.addDays(30), 500}}, 1000);
    const int downPayment = sameDay.instalments[0];
    const int first = sameDay.instalments[1];
    const QStringList ledgers{QStringLiteral("COMISSOES"), QStringLiteral("COMIARQ")};
    QMap<QString, QPair<int, int>> rowKeys;   // the down payment's and the first instalment's row
    for (const QString& table : ledgers)
        rowKeys[table] = {commissionsOf(table, downPayment).value(0).value(QStringLiteral("CODIGO")).toInt(),
                          commissionsOf(table, first).value(0).value(QStringLiteral("CODIGO")).toInt()};
    t.exec(QStringLiteral("update COMISSOES set HIST_PGTO = null where CODCONTASR = %1").arg(downPayment));
    for (const QString& table : ledgers)
        t.exec(QStringLiteral("update %1 set CODCONTASR = null where C_VENDA = %2").arg(table).arg(sameDay.codigo));
    auto row = [&](const QString& table, int key) { return committedRow(table, QStringLiteral("CODIGO"), key); };
    // The state of the down payment's row and of the first instalment's, in each ledger.
    auto states = [&](const QString& table) {
        return QStringList{text(row(table, rowKeys[table].first), "HIST_PGTO"),
                           text(row(table, rowKeys[table].second), "HIST_PGTO")};
    };
    // The first row of the day names the receivable that released it (0: none), the second none.
    auto firstNames = [&](int receivable) {
        for (const QString& table : ledgers) {
            const QVariant firstLink = row(table, rowKeys[table].first).value(QStringLiteral("CODCONTASR"));
            EXPECT_EQ(firstLink.isNull() ? 0 : firstLink.toInt(), receivable) << table.toStdString();
            EXPECT_TRUE(row(table, rowKeys[table].second).value(QStringLiteral("CODCONTASR")).isNull()) << table.toStdString();
        }
    };

    clickInstalment(downPayment);
    baixar();
    const double received = amount(instalment(downPayment), "VALOR_PG");
    ASSERT_EQ(text(instalment(downPayment), "HIST_PGTO"), QStringLiteral("1"));
    EXPECT_EQ(states(QStringLiteral("COMISSOES")), (QStringList{QStringLiteral("1"), QStringLiteral("0")}));
    EXPECT_EQ(states(QStringLiteral("COMIARQ")), (QStringList{QStringLiteral("1"), QStringLiteral("0")}));
    EXPECT_DOUBLE_EQ(amount(row(QStringLiteral("COMISSOES"), rowKeys[QStringLiteral("COMISSOES")].first), "VALOR_PGTO"),
                     received);
    firstNames(downPayment);

    clickInstalment(downPayment);
    typeAmount(w().RealEdit3(), text::formatFloat(QStringLiteral("0.00"), received));
    baixar(rc::message::settledReversalQuestion);
    EXPECT_EQ(states(QStringLiteral("COMISSOES")), (QStringList{QStringLiteral("0"), QStringLiteral("0")}));
    EXPECT_EQ(states(QStringLiteral("COMIARQ")), (QStringList{QStringLiteral("0"), QStringLiteral("0")}));
    firstNames(0);

    clickInstalment(first);
    baixar();
    EXPECT_EQ(states(QStringLiteral("COMISSOES")), (QStringList{QStringLiteral("1"), QStringLiteral("0")}));
    EXPECT_EQ(states(QStringLiteral("COMIARQ")), (QStringList{QStringLiteral("1"), QStringLiteral("0")}));
    EXPECT_DOUBLE_EQ(amount(row(QStringLiteral("COMISSOES"), rowKeys[QStringLiteral("COMISSOES")].first), "VALOR_PGTO"),
                     amount(instalment(first), "VALOR_PG"));
    firstNames(first);
}

TEST_F(Receipts, TheBoxesShowTheInstalmentSelectedAfterANameSearchAndAfterAReceipt) {
    // The first instalment is paid by another form than its order's; the second owes less.
    t.exec(QStringLiteral("update CONTASR set FPGTO = '%1' where CODIGO = %2").arg(duplicata).arg(order.instalments[0]));
    t.exec(QStringLiteral("update CONTASR set VALOR_PA = 300 where CODIGO = %1").arg(order.instalments[1]));
    searchCustomerName(QStringLiteral("da obra"));
    EXPECT_EQ(w().ComboBox1()->currentText(), QStringLiteral("Duplicata"));
    EXPECT_EQ(w().RealEdit1()->text().trimmed(), QStringLiteral("500,00"));

    // The settled instalment leaves the open list and the next one is selected: the boxes follow it.
    clickInstalment(order.instalments[0]);
    baixar();
    ASSERT_EQ(instalment(order.instalments[0]).value(QStringLiteral("HIST_PGTO")).toString(), QStringLiteral("1"));
    ASSERT_EQ(w().currentInstalment()->codigo, order.instalments[1]);
    EXPECT_EQ(w().RealEdit1()->text().trimmed(), QStringLiteral("300,00"));   // "Valor:"
    EXPECT_EQ(w().RealEdit2()->text().trimmed(), QStringLiteral("0,00"));     // "Juros": not due yet
    EXPECT_EQ(w().RealEdit3()->text().trimmed(), QStringLiteral("300,00"));   // "Vl. Baixa:"
    EXPECT_TRUE(w().MaskEdit1()->isBlank());   // "Data:" is emptied by every receipt
    EXPECT_EQ(w().ComboBox1()->currentText(), QStringLiteral("Boleto"));

    // The last open instalment of a list received: no instalment is selected, no box shows one.
    searchOrder(order.codigo);
    for (int k = 1; k < 4; ++k) {
        clickInstalment(order.instalments[k]);
        baixar();
    }
    scripted.messages().expectMessage(QStringLiteral("Nenhum registro encontrado!"));
    click(w().RadioButton2());   // "Abertas", by the name still typed
    EXPECT_FALSE(w().currentInstalment().has_value());
    EXPECT_EQ(w().RealEdit1()->text().trimmed(), QStringLiteral("0,00"));
    EXPECT_EQ(w().RealEdit3()->text().trimmed(), QStringLiteral("0,00"));
    EXPECT_FALSE(w().BitBtn1()->isEnabled());
}

TEST_F(Receipts, APartialReceiptWithInterestLeavesTheInstalmentOpenAndTheRestSettlesIt) {
    clickInstalment(order.instalments[0]);
    typeAmount(w().RealEdit3(), QStringLiteral("300"));
    EXPECT_EQ(w().RealEdit8()->text().trimmed(), QStringLiteral("325,00"));   // the amount and its interest
    baixar();

    QVariantMap i = instalment(order.instalments[0]);
    EXPECT_DOUBLE_EQ(amount(i, "VALOR_PG"), 300);
    EXPECT_DOUBLE_EQ(amount(i, "JUROS"), 25);
    EXPECT_EQ(text(i, "HIST_PGTO"), QStringLiteral("0"));
    EXPECT_EQ(text(i, "TIPO"), QStringLiteral("2"));
    EXPECT_EQ(releasedCommissions(), 0);
    EXPECT_EQ(text(sellerRow(0), "HIST_PGTO"), QStringLiteral("0"));
    expectBalance(300);
    EXPECT_TRUE(w().BitBtn3()->isEnabled());   // "Estorno" follows what was received

    // The rest: 200.00 and its interest for the same ten days.
    clickInstalment(order.instalments[0]);
    EXPECT_EQ(w().RealEdit3()->text().trimmed(), QStringLiteral("210,00"));
    baixar();
    i = instalment(order.instalments[0]);
    EXPECT_DOUBLE_EQ(amount(i, "VALOR_PG"), 510);
    EXPECT_DOUBLE_EQ(amount(i, "JUROS"), 10);
    EXPECT_EQ(text(i, "HIST_PGTO"), QStringLiteral("1"));
    // The commissions are released by the receipt that settles, with its own amount.
    EXPECT_DOUBLE_EQ(amount(sellerRow(0), "VALOR_PGTO"), 210);
    EXPECT_DOUBLE_EQ(amount(architectRow(0), "VALOR_PGTO"), 210);
    EXPECT_EQ(releasedCommissions(), 2);
    EXPECT_EQ(allRows(QStringLiteral("CAIXA")).size(), 2);
    expectBalance(510);
}

TEST_F(Receipts, AReceiptSettlesWithinOneCentAndNoFurther) {
    // Instalments not yet due: no interest, the amount typed is all that is received.
    const struct {
        int instalment;
        const char* typed;
        bool settles;
    } cases[] = {{1, "500,00", true}, {2, "499,99", true}, {3, "499,98", false}};
    double total = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        clickInstalment(order.instalments[c.instalment]);
        EXPECT_EQ(w().RealEdit2()->text().trimmed(), QStringLiteral("0,00"));
        typeAmount(w().RealEdit3(), QString::fromLatin1(c.typed));
        baixar();
        const QVariantMap i = instalment(order.instalments[c.instalment]);
        total += text::parseFloat(QString::fromLatin1(c.typed));
        EXPECT_DOUBLE_EQ(amount(i, "VALOR_PG"), text::parseFloat(QString::fromLatin1(c.typed)));
        EXPECT_EQ(text(i, "HIST_PGTO"), c.settles ? QStringLiteral("1") : QStringLiteral("0"));
        EXPECT_EQ(text(sellerRow(c.instalment), "HIST_PGTO"), c.settles ? QStringLiteral("1") : QStringLiteral("0"));
    }
    EXPECT_EQ(releasedCommissions(), 4);
    expectBalance(total);
}

TEST_F(Receipts, ABalanceWrittenOffByItsDiscountMovesNoMoney) {
    clickInstalment(order.instalments[1]);
    typeAmount(w().RealEdit7(), QStringLiteral("500"));   // "Desconto": "Vl. Baixa:" follows
    EXPECT_EQ(w().RealEdit3()->text().trimmed(), QStringLiteral("0,00"));
    baixar();

    const QVariantMap i = instalment(order.instalments[1]);
    EXPECT_EQ(text(i, "HIST_PGTO"), QStringLiteral("1"));
    EXPECT_DOUBLE_EQ(amount(i, "VALOR_PG"), 0);
    EXPECT_DOUBLE_EQ(amount(i, "CARTORIO"), 500);
    EXPECT_TRUE(allRows(QStringLiteral("CAIXA")).isEmpty());
    EXPECT_TRUE(allRows(QStringLiteral("LANCRE")).isEmpty());
    EXPECT_TRUE(balance(conta).isNull());
    EXPECT_EQ(text(sellerRow(1), "HIST_PGTO"), QStringLiteral("1"));
    EXPECT_DOUBLE_EQ(amount(sellerRow(1), "VALOR_PGTO"), 0);
    EXPECT_TRUE(todaysLog().contains(QStringLiteral(" - SIMPLESMENTE ZERANDO O SALDO A RECEBER COM DESCONTO  - DATA = ")))
        << todaysLog().toStdString();
}

// A write-off made by mistake is taken back: "&Baixar" with nothing to take back reopens the
// instalment and its commissions, and no money moves either way.
TEST_F(Receipts, AWriteOffByItsDiscountIsUndoneWithoutMovingMoneyAndTheInstalmentIsReceivedAfterwards) {
    clickInstalment(order.instalments[1]);
    typeAmount(w().RealEdit7(), QStringLiteral("500"));
    baixar();
    ASSERT_EQ(text(instalment(order.instalments[1]), "HIST_PGTO"), QStringLiteral("1"));

    clickInstalment(order.instalments[1]);
    EXPECT_EQ(w().RealEdit3()->text().trimmed(), QStringLiteral("0,00"));
    baixar(rc::message::settledReversalQuestion);
    const QVariantMap i = instalment(order.instalments[1]);
    EXPECT_EQ(text(i, "HIST_PGTO"), QStringLiteral("0"));
    EXPECT_EQ(text(i, "TIPO"), QStringLiteral("0"));
    EXPECT_DOUBLE_EQ(amount(i, "CARTORIO"), 0);
    EXPECT_DOUBLE_EQ(amount(i, "VALOR_PG"), 0);
    EXPECT_TRUE(i.value(QStringLiteral("DTPGTO")).isNull());
    EXPECT_TRUE(allRows(QStringLiteral("CAIXA")).isEmpty());
    EXPECT_TRUE(allRows(QStringLiteral("LANCRE")).isEmpty());
    EXPECT_TRUE(balance(conta).isNull());
    for (const QVariantMap& row : {sellerRow(1), architectRow(1)}) {
        EXPECT_EQ(text(row, "HIST_PGTO"), QStringLiteral("0"));
        EXPECT_DOUBLE_EQ(amount(row, "VALOR_PGTO"), 0);
        EXPECT_TRUE(row.value(QStringLiteral("DATA_PGTO")).isNull());
    }
    EXPECT_TRUE(todaysLog().contains(QStringLiteral(" - ESTORNO DE RECEBIMENTO  - DATA = "))) << todaysLog().toStdString();

    // Open again, it is received as any other instalment.
    clickInstalment(order.instalments[1]);
    EXPECT_EQ(w().RealEdit3()->text().trimmed(), QStringLiteral("500,00"));
    baixar();
    EXPECT_DOUBLE_EQ(amount(instalment(order.instalments[1]), "VALOR_PG"), 500);
    expectBalance(500);
}

// Settled by money and a discount, the instalment has money to take back: "&Baixar" on the 0,00 it
// proposes is a reversal of nothing and writes nothing; the amount typed reverses it as any other.
TEST_F(Receipts, BaixarOnNothingDoesNotReopenAnInstalmentSettledByMoneyAndADiscount) {
    clickInstalment(order.instalments[1]);
    typeAmount(w().RealEdit7(), QStringLiteral("50"));   // "Desconto"
    EXPECT_EQ(w().RealEdit3()->text().trimmed(), QStringLiteral("450,00"));
    baixar();
    ASSERT_EQ(text(instalment(order.instalments[1]), "HIST_PGTO"), QStringLiteral("1"));
    expectBalance(450);

    clickInstalment(order.instalments[1]);
    EXPECT_EQ(w().RealEdit3()->text().trimmed(), QStringLiteral("0,00"));
    const QString before = moneySnapshot();
    scripted.messages().expectConfirmation(rc::message::settledReversalQuestion, Button::Yes)
        .expectMessage(rc::message::reversalOfNothing);
    click(w().BitBtn1());
    scripted.verify();
    EXPECT_EQ(moneySnapshot(), before);
    EXPECT_FALSE(todaysLog().contains(QStringLiteral("ESTORNO DE RECEBIMENTO"))) << todaysLog().toStdString();

    typeAmount(w().RealEdit3(), QStringLiteral("450"));
    baixar(rc::message::settledReversalQuestion);
    const QVariantMap i = instalment(order.instalments[1]);
    EXPECT_EQ(text(i, "HIST_PGTO"), QStringLiteral("0"));
    EXPECT_DOUBLE_EQ(amount(i, "VALOR_PG"), 0);
    EXPECT_DOUBLE_EQ(amount(i, "CARTORIO"), 0);
    EXPECT_EQ(text(sellerRow(1), "HIST_PGTO"), QStringLiteral("0"));
    expectBalance(0);
}

// Received in two parts, the second releasing the commissions with its own 200.00, then taken back
// whole: the commission rows go back to nothing, not below it.
TEST_F(Receipts, TakingBackTwoPartialReceiptsLeavesTheCommissionRowsAtNothing) {
    for (const char* part : {"300", "200"}) {
        clickInstalment(order.instalments[1]);
        typeAmount(w().RealEdit3(), QString::fromLatin1(part));
        baixar();
    }
    ASSERT_DOUBLE_EQ(amount(sellerRow(1), "VALOR_PGTO"), 200);
    clickInstalment(order.instalments[1]);
    typeAmount(w().RealEdit3(), QStringLiteral("500"));
    baixar(rc::message::settledReversalQuestion);
    for (const QVariantMap& row : {sellerRow(1), architectRow(1)}) {
        EXPECT_EQ(text(row, "HIST_PGTO"), QStringLiteral("0"));
        EXPECT_DOUBLE_EQ(amount(row, "VALOR_PGTO"), 0);
    }
    EXPECT_DOUBLE_EQ(amount(instalment(order.instalments[1]), "VALOR_PG"), 0);
    expectBalance(0);
}

TEST_F(Receipts, BaixarOnASettledInstalmentReversesPartOfItAndTakesTheCommissionsBack) {
    receiveFirstInFull();
    clickInstalment(order.instalments[0]);
    EXPECT_EQ(w().RealEdit3()->text().trimmed(), QStringLiteral("0,00"));   // what is left, with the interest received
    EXPECT_TRUE(w().BitBtn3()->isEnabled());
    typeAmount(w().RealEdit3(), QStringLiteral("200"));
    baixar(rc::message::settledReversalQuestion);

    const QVariantMap i = instalment(order.instalments[0]);
    EXPECT_DOUBLE_EQ(amount(i, "VALOR_PG"), 325);
    EXPECT_EQ(text(i, "HIST_PGTO"), QStringLiteral("0"));
    EXPECT_EQ(text(i, "TIPO"), QStringLiteral("0"));
    EXPECT_EQ(i.value(QStringLiteral("DTPGTO")).toDate(), QDate::currentDate());   // not all of it was taken back
    EXPECT_TRUE(i.value(QStringLiteral("DATAD")).isNull());
    for (const char* column : {"JUROS", "MULTA", "TARIFA", "CARTORIO"})
        EXPECT_DOUBLE_EQ(amount(i, column), 0) << column;

    const QList<QVariantMap> caixa = allRows(QStringLiteral("CAIXA"));
    ASSERT_EQ(caixa.size(), 2);
    EXPECT_DOUBLE_EQ(amount(caixa[1], "DEBIT"), 200);
    EXPECT_EQ(text(caixa[1], "HIST"), reversalHistory());
    EXPECT_EQ(text(caixa[1], "PLCON"), QStringLiteral("1010"));
    const QList<QVariantMap> lancre = allRows(QStringLiteral("LANCRE"));
    ASSERT_EQ(lancre.size(), 2);
    EXPECT_DOUBLE_EQ(amount(lancre[1], "CREDI"), -200);
    EXPECT_EQ(lancre[1].value(QStringLiteral("PEDIDO")).toInt(), order.codigo);
    EXPECT_EQ(lancre[1].value(QStringLiteral("CODVEN")).toInt(), seller);
    expectBalance(325);

    for (const QVariantMap& row : {sellerRow(0), architectRow(0)}) {
        EXPECT_EQ(text(row, "HIST_PGTO"), QStringLiteral("0"));
        EXPECT_DOUBLE_EQ(amount(row, "VALOR_PGTO"), 0);
        EXPECT_TRUE(row.value(QStringLiteral("DATA_PGTO")).isNull());
    }
    EXPECT_EQ(releasedCommissions(), 0);
    EXPECT_TRUE(todaysLog().contains(QStringLiteral(" - ESTORNO DE RECEBIMENTO  - DATA = "))) << todaysLog().toStdString();
}

TEST_F(Receipts, EstornoTakesEverythingBackWithoutTheOrderInTheCreditAndWithoutALogLine) {
    receiveFirstInFull();
    const QString logBefore = todaysLog();
    clickInstalment(order.instalments[0]);
    typeAmount(w().RealEdit3(), QStringLiteral("525"));
    scripted.messages().expectConfirmation(rc::message::reversalQuestion, Button::Yes);
    click(w().BitBtn3());

    const QVariantMap i = instalment(order.instalments[0]);
    EXPECT_DOUBLE_EQ(amount(i, "VALOR_PG"), 0);
    EXPECT_TRUE(i.value(QStringLiteral("DTPGTO")).isNull());
    EXPECT_EQ(text(i, "HIST_PGTO"), QStringLiteral("0"));
    const QList<QVariantMap> lancre = allRows(QStringLiteral("LANCRE"));
    ASSERT_EQ(lancre.size(), 2);
    EXPECT_DOUBLE_EQ(amount(lancre[1], "CREDI"), -525);
    EXPECT_EQ(lancre[1].value(QStringLiteral("CODFOR")).toInt(), customer);
    for (const char* column : {"PEDIDO", "CODVEN", "VENDEDOR"})
        EXPECT_TRUE(lancre[1].value(QString::fromLatin1(column)).isNull()) << column;
    expectBalance(0);
    EXPECT_DOUBLE_EQ(amount(sellerRow(0), "VALOR_PGTO"), 0);
    EXPECT_EQ(releasedCommissions(), 0);
    EXPECT_EQ(todaysLog(), logBefore);
    EXPECT_FALSE(w().BitBtn3()->isEnabled());
}

TEST_F(Receipts, EstornoOfAPartialReceiptLeavesThePendingCommissionsAlone) {
    clickInstalment(order.instalments[0]);
    typeAmount(w().RealEdit3(), QStringLiteral("300"));
    baixar();
    const QVariantMap sellerBefore = sellerRow(0);
    const QVariantMap architectBefore = architectRow(0);

    clickInstalment(order.instalments[0]);
    typeAmount(w().RealEdit3(), QStringLiteral("100"));
    scripted.messages().expectConfirmation(rc::message::reversalQuestion, Button::Yes);
    click(w().BitBtn3());

    EXPECT_DOUBLE_EQ(amount(instalment(order.instalments[0]), "VALOR_PG"), 200);
    EXPECT_EQ(sellerRow(0), sellerBefore);
    EXPECT_EQ(architectRow(0), architectBefore);
    expectBalance(200);
}

TEST_F(Receipts, AFailureMidwayLeavesNothing) {
    receiveFirstInFull();
    // The credit row, written after the instalment, the commissions and the cash-book row, fails.
    failInsertsWhere(QStringLiteral("LANCRE"), QStringLiteral("PLCON"), QStringLiteral("1010"));
    const QString before = moneySnapshot();
    const struct {
        const char* what;
        int instalment;
        const char* typed;   // "Vl. Baixa:", when not the amount proposed
        QPushButton* (TF_Recebimento::*button)() const;
        QString question;
    } cases[] = {
        {"a receipt", 1, nullptr, &TF_Recebimento::BitBtn1, {}},
        {"a reversal through Baixar", 0, "200", &TF_Recebimento::BitBtn1, rc::message::settledReversalQuestion},
        {"Estorno", 0, "525", &TF_Recebimento::BitBtn3, rc::message::reversalQuestion},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        clickInstalment(order.instalments[c.instalment]);
        if (c.typed)
            typeAmount(w().RealEdit3(), QString::fromLatin1(c.typed));
        if (!c.question.isEmpty())
            scripted.messages().expectConfirmation(c.question, Button::Yes);
        scripted.messages().expectMessage(QStringLiteral("Houve erro na gravação!"));
        click((w().*c.button)());
        scripted.verify();
        EXPECT_EQ(moneySnapshot(), before);
        EXPECT_FALSE(w().MaskEdit1()->isBlank());   // what the user typed stays to try again
    }
}

// Each refusal writes nothing; one that names a box leaves the focus there, off the pressed button.
TEST_F(Receipts, RefusalsWriteNothing) {
    receiveFirstInFull();
    const QString before = moneySnapshot();
    auto amountBox = [](TF_Recebimento& r) -> QWidget* { return r.RealEdit3(); };
    const struct {
        const char* what;
        int instalment;
        std::function<void()> prepare;
        QString message;
        QWidget* (*box)(TF_Recebimento&);   // nullptr: the text names no box
    } cases[] = {
        {"more than the balance and its interest", 1,
         [this] { typeAmount(w().RealEdit3(), QStringLiteral("500,02")); }, rc::message::inconsistentAmount, amountBox},
        {"a negative amount", 1,
         [this] {
             typeAmount(w().RealEdit7(), QStringLiteral("600"));
             typeAmount(w().RealEdit3(), QStringLiteral("-100"));
         },
         shell::kNegativeAmount, amountBox},
        {"no receipt date", 1, [this] { w().MaskEdit1()->setDate({}); }, rc::message::noReceiptDate,
         [](TF_Recebimento& r) -> QWidget* { return r.MaskEdit1(); }},
        {"nothing to receive", 1, [this] { typeAmount(w().RealEdit3(), QStringLiteral("0")); },
         rc::message::requiredField, nullptr},
        {"a reversal of more than was received", 0,
         [this] {
             typeAmount(w().RealEdit3(), QStringLiteral("525,01"));
             scripted.messages().expectConfirmation(rc::message::settledReversalQuestion, Button::Yes);
         },
         rc::message::reversalAboveReceived, amountBox},
        {"a reversal of nothing", 0,
         [this] { scripted.messages().expectConfirmation(rc::message::settledReversalQuestion, Button::Yes); },
         rc::message::reversalOfNothing, amountBox},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        clickInstalment(order.instalments[c.instalment]);
        c.prepare();
        scripted.messages().expectMessage(c.message);
        click(w().BitBtn1());
        scripted.verify();
        EXPECT_EQ(moneySnapshot(), before);
        if (c.box)
            EXPECT_EQ(QApplication::focusWidget(), c.box(w()));
    }
}

TEST_F(Receipts, AnIssuedDocumentIsNotReceivedByAUserWithPosition123) {
    t.exec(QStringLiteral("update CONTASR set IE_B = '1' where CODIGO = %1").arg(order.instalments[1]));
    closeWindow();
    openWindow();
    chooseAccount(conta);
    const QString before = moneySnapshot();
    clickInstalment(order.instalments[1]);
    EXPECT_TRUE(w().Label15()->isVisible());   // "Impresso"
    scripted.messages().expectMessage(rc::message::documentIssued);
    baixar();
    EXPECT_EQ(moneySnapshot(), before);

    denyPositions({123});
    clickInstalment(order.instalments[1]);
    baixar();
    EXPECT_EQ(text(instalment(order.instalments[1]), "HIST_PGTO"), QStringLiteral("1"));
}

TEST_F(Receipts, WithoutAnAccountTheReceiptAndTheReversalAreRefused) {
    t.exec(QStringLiteral("update CONTASR set VALOR_PG = 500, HIST_PGTO = '1' where CODIGO = %1").arg(order.instalments[2]));
    closeWindow();
    openWindow();
    clickInstalment(order.instalments[1]);
    scripted.messages().expectMessage(rc::message::requiredField);
    baixar();
    clickInstalment(order.instalments[2]);
    typeAmount(w().RealEdit3(), QStringLiteral("100"));
    scripted.messages().expectConfirmation(rc::message::settledReversalQuestion, Button::Yes);
    scripted.messages().expectMessage(rc::message::reversalWithoutAccount);
    baixar();
    EXPECT_EQ(QApplication::focusWidget(), w().DBLookupComboBox1());   // where the account is chosen
    EXPECT_TRUE(allRows(QStringLiteral("CAIXA")).isEmpty());
    EXPECT_DOUBLE_EQ(amount(instalment(order.instalments[2]), "VALOR_PG"), 500);

    // "OK" beside the empty "Conta:" assigns nothing and sends the cashier there too.
    focus(w().Memo2());
    scripted.messages().expectMessage(accounts_payables::refusal::noAccount);
    click(w().SpeedButton7());
    scripted.verify();
    EXPECT_EQ(QApplication::focusWidget(), w().DBLookupComboBox1());

    // With an account chosen the instalment is received.
    chooseAccount(conta);
    clickInstalment(order.instalments[1]);
    baixar();
    EXPECT_EQ(text(instalment(order.instalments[1]), "HIST_PGTO"), QStringLiteral("1"));
}

TEST_F(Receipts, AnInstalmentReceivedAtAnotherWorkstationSinceTheListWasReadIsNotReceivedAgain) {
    searchOrder(order.codigo);
    clickInstalment(order.instalments[0]);
    // Another workstation receives it meanwhile (its committed receipt).
    t.exec(QStringLiteral("update CONTASR set VALOR_PG = 525, HIST_PGTO = '1', TIPO = '2' where CODIGO = %1")
               .arg(order.instalments[0]));
    const QString before = moneySnapshot();
    scripted.messages().expectMessage(rc::message::changedElsewhere);
    baixar();
    EXPECT_EQ(moneySnapshot(), before);
    // The list shows the instalment as it now stands.
    EXPECT_DOUBLE_EQ(w().currentInstalment().value_or(rc::Instalment{}).valorPg, 525);
}

// The posting itself, given the instalment as the window read it before another workstation
// changed its row: what the window compares refuses the receipt, what it does not compare (or a
// change below a cent) lets it through on the row as stored.
TEST_F(Receipts, AReceiptIsRefusedOnlyWhenTheInstalmentNoLongerHoldsWhatTheWindowShowed) {
    struct Case {
        const char* change;   // SET part, or empty to delete the row
        QString refusal;      // empty: received
    };
    const Case cases[] = {
        {"VALOR_PG = 100", rc::message::changedElsewhere},
        {"VALOR_PA = 600", rc::message::changedElsewhere},
        {"CARTORIO = 10", rc::message::changedElsewhere},
        {"HIST_PGTO = '1'", rc::message::changedElsewhere},
        {"DTVEN = '2001-02-03'", rc::message::changedElsewhere},
        {"C_VENDA = null", rc::message::changedElsewhere},
        {"IE_D = '1'", rc::message::changedElsewhere},
        {"", rc::message::instalmentGone},
        {"VALOR_PG = 0.004, VALOR_PA = 500.0049", QString()},
        {"CLIENTE = 'OUTRO CLIENTE', C_CLIENTE = 77, TIPO = '1'", QString()},
    };
    const int key = order.instalments[1];
    int received = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        t.exec(QStringLiteral("delete from CONTASR where CODIGO = %1").arg(key));
        t.exec(QStringLiteral("insert into CONTASR (CODIGO, C_VENDA, C_CLIENTE, CLIENTE, DTLAN, DTVEN, VALOR_PA, TIPO, "
                              "HIST_PGTO) values (%1, %2, %3, 'JOAO DA OBRA', '%4', '%4', 500, '0', '0')")
                   .arg(key)
                   .arg(order.codigo)
                   .arg(customer)
                   .arg(QDate::currentDate().toString(Qt::ISODate)));
        rc::Instalment shown;
        {
            auto other = t.attachAnother();
            db::Transaction tr(*other);
            db::Statement st(tr, QStringLiteral("select %1 from CONTASR where CODIGO = %2").arg(rc::instalmentColumns()).arg(key));
            st.openCursor();
            ASSERT_TRUE(st.fetch());
            shown = rc::instalmentFrom(st);
        }
        t.exec(*c.change ? QStringLiteral("update CONTASR set %1 where CODIGO = %2").arg(QLatin1String(c.change)).arg(key)
                         : QStringLiteral("delete from CONTASR where CODIGO = %1").arg(key));
        const QString before = moneySnapshot();
        rc::ReceiptEntry e;
        e.date = QDate::currentDate();
        e.dateText = text::dateToStr(e.date);
        e.amount = 500;
        e.amountText = QStringLiteral("500,00");
        e.conta = conta;
        if (!c.refusal.isEmpty()) {
            try {
                rc::ReceiptPosting(t.db()).receive(shown, e);
                ADD_FAILURE() << "received";
            } catch (const rc::ReceiptRefusal& refusal) {
                EXPECT_EQ(refusal.text(), c.refusal);
            }
            EXPECT_EQ(moneySnapshot(), before);
            continue;
        }
        EXPECT_TRUE(rc::ReceiptPosting(t.db()).receive(shown, e).settled);
        ++received;
        const QVariantMap i = instalment(key);
        EXPECT_EQ(text(i, "HIST_PGTO"), QStringLiteral("1"));
        EXPECT_DOUBLE_EQ(amount(i, "VALOR_PG"), 500.0);   // round(0.004 + 500, 2) where it held 0.004
        const QList<QVariantMap> lancre = allRows(QStringLiteral("LANCRE"));
        ASSERT_EQ(lancre.size(), received);
        // The credit row names the customer and the order's seller as stored now.
        EXPECT_EQ(lancre.last().value(QStringLiteral("CODFOR")).toInt(), i.value(QStringLiteral("C_CLIENTE")).toInt());
        EXPECT_EQ(text(lancre.last(), "NOMFOR"), text(i, "CLIENTE"));
        EXPECT_EQ(lancre.last().value(QStringLiteral("PEDIDO")).toInt(), order.codigo);
        EXPECT_EQ(lancre.last().value(QStringLiteral("CODVEN")).toInt(), seller);
        EXPECT_EQ(text(lancre.last(), "VENDEDOR"), QStringLiteral("MARIA VENDEDORA"));
        // A down payment keeps its kind; anything else becomes one with a receipt.
        EXPECT_EQ(text(i, "TIPO"), QString::fromLatin1(c.change).contains(QLatin1String("TIPO = '1'")) ? QStringLiteral("1")
                                                                                                     : QStringLiteral("2"));
    }
    EXPECT_EQ(received, 2);
}

TEST_F(Receipts, ADateOtherThanTodayIsRefusedToAUserWithPosition134) {
    grantAll();   // position 134 again, and no administrator
    closeWindow();
    openWindow();
    chooseAccount(conta);
    EXPECT_FALSE(w().MaskEdit1()->isEnabled());
    clickInstalment(order.instalments[1]);
    EXPECT_EQ(w().MaskEdit1()->date(), QDate::currentDate());
    w().MaskEdit1()->setDate(QDate::currentDate().addDays(-1));   // as an enabled box would let it
    scripted.messages().expectMessage(accounts_payables::refusal::dateLocked);
    baixar();
    EXPECT_TRUE(allRows(QStringLiteral("CAIXA")).isEmpty());

    becomeAdministrator();
    closeWindow();
    openWindow();
    EXPECT_TRUE(w().MaskEdit1()->isEnabled());
}

} // namespace
} // namespace receivablestest
