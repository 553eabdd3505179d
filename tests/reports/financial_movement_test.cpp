// The financial movement of March: the orders closed with their instalments, the amounts
// received, the amounts paid per expense code and the balances of the accounts, as the user's rows
// and on the landscape print.

#include "ShopYearFixture.h"

#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/report/PageModel.h"
#include "platform/text/Format.h"
#include "reports/U_Movdia.h"
#include "support/FirstValue.h"

#include <QCheckBox>
#include <QPushButton>

#include <algorithm>

#include "support/QStringPrinter.h"

using namespace testsupport;

namespace {

// One row of X_MOVDIA as the tests compare it, every column already turned to text by rows(). An
// empty string stands for a null column, so a missing amount and an amount of zero ("0,00") stay
// different.
struct Row {
    QString date, account, text, credit, debit, balance;
};

// Puts count spaces before the text. The listing centres and indents its lines with spaces inside
// HISTORICO, and the comparison is exact to the space, so the padding is written here as a number.
// The text goes through fromUtf8 because the headings carry accents.
QString b(int count, const char* text) { return QString(count, QLatin1Char(' ')) + QString::fromUtf8(text); }
const QString kRule(107, QLatin1Char('='));

class FinancialMovement : public reportstest::ShopYearFixture {
protected:
    // The year is seeded before the window is created, so anything the window reads while opening
    // already finds its data.
    void SetUp() override {
        seedYear();
        w = std::make_unique<TF_Movdia>();
        activate(w.get());
    }
    // Lists March through the window as a user would. It may be called again in the same test:
    // expectRows compares the number of rows too, so a second run must replace the rows of the
    // first and not add to them.
    void run() {
        w->MaskEdit1()->setText(QStringLiteral("01/03/2024"));
        w->MaskEdit2()->setText(QStringLiteral("31/03/2024"));
        click(w->BitBtn2());
    }
    // Reads back what the run left for user 1. The order by CODIGO is the order of the listing,
    // which lets the rows be compared by position.
    std::vector<Row> rows() {
        db::Transaction tr(t.db());
        db::Query q(tr, QStringLiteral("SELECT DATA, PLCON, HISTORICO, CREDITO, DEBITO, SALDO FROM X_MOVDIA "
                                       "WHERE USUARIO = 1 ORDER BY CODIGO"));
        q.open();
        // Null gives an empty string and zero gives "0,00". Headings and blank lines have no
        // amount at all, while order 107 is worth zero and must show it.
        auto amount = [&](const char* field) {
            const db::Field& f = q.fieldByName(QString::fromLatin1(field));
            return f.isNull() ? QString() : text::formatFloat(QStringLiteral("#########,0.00"), f.asFloat());
        };
        std::vector<Row> out;
        for (; !q.eof(); q.next())
            out.push_back({q.fieldByName(QStringLiteral("DATA")).isNull()
                               ? QString()
                               : text::dateToStr(q.fieldByName(QStringLiteral("DATA")).asDate()),
                           q.fieldByName(QStringLiteral("PLCON")).asString(),
                           q.fieldByName(QStringLiteral("HISTORICO")).asString(), amount("CREDITO"), amount("DEBITO"),
                           amount("SALDO")});
        return out;
    }
    std::unique_ptr<TF_Movdia> w;
};

// The whole listing of March, row by row; {} is a blank row. The totals follow from the rows:
// orders 1000 + 500 + 2000 + 800 + 0 = 4300; receipts -80 + 600 + 1000 + 70 - 100 = 1490, where
// the last two rows show 100,00 and 0,00 but count as 70 and -100; payments 9605,55; difference
// 1490 - 9605,55 = -8115,55. A changed amount in the seeded year therefore changes its row, its
// section's total and the difference.
std::vector<Row> expectedMarch(bool accounts) {
    std::vector<Row> rows = {
        {{}, {}, b(25, "*** R E L A Ç Ã O     D E     P E D I D O S     F E C H A D O S     N O     P E R Í O D O *** "), {}, {}, {}},
        {},
        {"05/03/2024", {}, "Pedido: 101  -  1-MARIA", "1.000,00", {}, {}},
        {{}, {}, b(18, "- Parc: 0    Vcto: 05/03/2024    Valor: R$ 300,00        Forma Pgto = ENTRADA"), {}, {}, {}},
        {{}, {}, b(18, "- Parc: 1    Vcto: 05/04/2024    Valor: R$ 700,00      Forma Pgto = Boleto"), {}, {}, {}},
        {},
        {"05/03/2024", {}, "Pedido: 102  -  2-JOSE", "500,00", {}, {}},
        {},
        {"12/03/2024", {}, "Pedido: 103  -  3-PEDRO", "2.000,00", {}, {}},
        {},
        {"20/03/2024", {}, "Pedido: 104  -  999-CLIENTE SEM CADASTRO", "800,00", {}, {}},
        {},
        {"28/03/2024", {}, "Pedido: 107  -  1-MARIA", "0,00", {}, {}},
        {},
        {{}, {}, b(38, "VALOR TOTAL DOS PEDIDOS DO PERÍODO.................: R$"), {}, {}, "4.300,00"},
        {}, {{}, {}, kRule, {}, {}, {}}, {},
        {{}, {}, b(25, "*** R E L A Ç Ã O     D E     V A L O R E S      R E C E B I D O S     N O     P E R Í O D O *** "), {}, {}, {}},
        {},
        {"06/03/2024", {}, "CONTA:  001  -  FRETE", "-80,00", {}, {}},
        {"15/03/2024", {}, "CONTA:  001  -  RECEBIMENTO PEDIDO 101", "600,00", {}, {}},
        {"20/03/2024", {}, "CONTA:  002  -  RECEBIMENTO PEDIDO 102", "1.000,00", {}, {}},
        {"22/03/2024", {}, "CONTA:  001  -  RECEBIMENTO COM TAXA", "100,00", {}, {}},   // adds 70
        {"25/03/2024", {}, "CONTA:  001  -  ESTORNO", "0,00", {}, {}},                  // takes 100 off
        {{}, {}, b(38, "VALOR TOTAL DOS RECEBIMENTOS...........................: R$"), {}, {}, "1.490,00"},
        {}, {{}, {}, kRule, {}, {}, {}}, {},
        {{}, {}, b(29, "*** R E L A Ç Ã O     D E     V A L O R E S      P A G O S     N O     P E R Í O D O *** "), {}, {}, {}},
        {},
        {{}, "5100", "DESP.:MATERIAL DE PRODUCAO", {}, "400,00", {}},
        {{}, "5200", "DESP.:ENERGIA", {}, "300,00", {}},
        {{}, "5300", "DESP.:IMPOSTO SIMPLES", {}, "240,00", {}},
        {{}, "6100", "DESP.:ALUGUEL", {}, "1.500,00", {}},
        {{}, "6200", "DESP.:MATERIAL ESCRITORIO", {}, "120,55", {}},
        {{}, "6300", "DESP.:RETIRADA SOCIOS", {}, "5.000,00", {}},
        {{}, "6400", "DESP.:SALARIOS", {}, "2.000,00", {}},
        {{}, "7000", "DESP.:", {}, "45,00", {}},   // a code of no account names none
        {{}, {}, b(38, "VALOR TOTAL DOS PAGAMENTOS....................................: R$"), {}, {}, "9.605,55"},
        {}, {{}, {}, kRule, {}, {}, {}}, {},
        {{}, {}, b(38, "DIFERENÇA ENTRE RECEBIDO E PAGO............................: R$"), {}, {}, "-8.115,55"},
        {}, {{}, {}, kRule, {}, {}, {}}};
    // The balances come after the last rule of the listing and close with a rule of their own.
    // Each account's balance stands in the debit column and only their sum, 1000 + 2500,50 =
    // 3500,50, in the balance column.
    if (accounts) {
        const std::vector<Row> balances = {
            {}, {{}, {}, b(38, "SALDO DAS CONTAS"), {}, {}, {}}, {},
            {{}, {}, "CONTA:  001  -  CAIXA", {}, "1.000,00", {}},
            {{}, {}, "CONTA:  002  -  BANCO", {}, "2.500,50", {}},
            {},
            {{}, {}, b(38, "VALOR TOTAL DOS SALDO DAS CONTAS........................: R$"), {}, {}, "3.500,50"},
            {}, {{}, {}, kRule, {}, {}, {}}};
        rows.insert(rows.end(), balances.begin(), balances.end());
    }
    return rows;
}

void expectRows(const std::vector<Row>& got, const std::vector<Row>& expected) {
    // A different number of rows ends this helper before the loop indexes past the shorter list.
    // It returns from the helper alone: the calling test is marked as failed but goes on. The
    // index after each check tells which row differs.
    ASSERT_EQ(got.size(), expected.size());
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].date, expected[i].date) << i;
        EXPECT_EQ(got[i].account, expected[i].account) << i;
        EXPECT_EQ(got[i].text, expected[i].text) << i;
        EXPECT_EQ(got[i].credit, expected[i].credit) << i;
        EXPECT_EQ(got[i].debit, expected[i].debit) << i;
        EXPECT_EQ(got[i].balance, expected[i].balance) << i;
    }
}

} // namespace

TEST_F(FinancialMovement, TheFourSectionsOfMarch) {
    // A row of another user, put in before the run. The count after it proves that a run clears
    // and fills the rows of its own user only.
    insert(QStringLiteral("X_MOVDIA"), {{QStringLiteral("CODIGO"), 9000}, {QStringLiteral("USUARIO"), 2}});
    run();
    expectRows(rows(), expectedMarch(true));
    EXPECT_EQ(firstValue(t.db(), QStringLiteral("SELECT COUNT(*) FROM X_MOVDIA WHERE USUARIO = 2")).toInt(), 1);

    click(w->CheckBox1());   // "Não Listar as Contas": the listing ends with the difference
    run();
    expectRows(rows(), expectedMarch(false));
}

// The expense chart goes on past 9990 to 10000: a payment on 10000 is money paid, listed after 7000,
// and not a receipt of minus its amount.
TEST_F(FinancialMovement, AnExpenseCodedPast9990IsListedAmongThePayments) {
    addAccountPast9990();
    std::vector<Row> expected = expectedMarch(false);
    // The payment of 500 moves two figures besides adding its row: the payments become 9605,55 +
    // 500 = 10105,55 and the difference 1490 - 10105,55 = -8615,55. The receipts stay as they
    // were.
    for (Row& r : expected) {
        if (r.text.contains(QStringLiteral("TOTAL DOS PAGAMENTOS")))
            r.balance = QStringLiteral("10.105,55");
        if (r.text.contains(QStringLiteral("DIFERENÇA ENTRE")))
            r.balance = QStringLiteral("-8.615,55");
    }
    // The row of 7000 is part of expectedMarch, so the search finds it and last + 1 is a valid
    // place. As a number 10000 follows 7000; compared as text it would come before 5100.
    const auto last = std::find_if(expected.begin(), expected.end(), [](const Row& r) { return r.account == QLatin1String("7000"); });
    expected.insert(last + 1, Row{{}, QStringLiteral("10000"), QStringLiteral("DESP.:PEDRAS NOVAS"), {}, QStringLiteral("500,00"), {}});
    click(w->CheckBox1());
    run();
    expectRows(rows(), expected);
}

// With no orders the total follows the heading and its blank line directly, in row 2. The size is
// asserted first because the rows are then read by index.
TEST_F(FinancialMovement, APeriodWithoutOrdersStillHasItsHeadingAndTotal) {
    w->MaskEdit1()->setText(QStringLiteral("01/01/2021"));
    w->MaskEdit2()->setText(QStringLiteral("31/01/2021"));
    click(w->BitBtn2());
    const std::vector<Row> got = rows();
    ASSERT_GE(got.size(), 6u);
    EXPECT_TRUE(got[0].text.contains(QStringLiteral("P E D I D O S")));
    EXPECT_TRUE(got[1].text.isEmpty());
    EXPECT_EQ(got[2].balance, QStringLiteral("0,00"));
}

TEST_F(FinancialMovement, ThePrintIsLandscapeWithALineForEachRow) {
    run();
    const report::Document doc = printed(w->BitBtn3());
    ASSERT_GE(doc.pageCount(), 1);
    EXPECT_GT(doc.pages[0].size.width(), doc.pages[0].size.height());
    for (const char* caption : {"Data", "PL.CTA", "Histórico", "Crédito", "Débito", "Saldo"})
        EXPECT_TRUE(doc.pages[0].containsText(QString::fromUtf8(caption))) << caption;
    const std::vector<Row> expected = expectedMarch(true);
    int printedTexts = 0, printedCredits = 0;
    for (const Row& r : expected) {
        // Adds one for each row with a text, and the next line one for each with a credit. Zero
        // counts as a credit since "0,00" is not empty: five orders and five receipts give ten.
        printedTexts += !r.text.isEmpty();
        printedCredits += !r.credit.isEmpty();
    }
    // Empty amounts and texts print nothing.
    EXPECT_EQ(column(doc, "HISTORICO").size(), printedTexts);
    EXPECT_EQ(column(doc, "CREDITO").size(), printedCredits);
    EXPECT_EQ(column(doc, "CREDITO")[0], QStringLiteral("1.000,00"));
    EXPECT_EQ(column(doc, "SALDO").filter(QStringLiteral("-8.115,55")).size(), 1);
    // The heading and the blank row before order 101 have no date, so the first date printed is
    // that of the third row.
    EXPECT_EQ(column(doc, "DATA")[0], QStringLiteral("05/03/2024"));
}
