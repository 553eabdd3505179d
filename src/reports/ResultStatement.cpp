/*
 * Builds a result statement for a period as a list of text lines with figures, and gives the
 * colours such lines are shown in. A Builder reads orders, cash book, accounts, items and groups
 * into rounded sums, and only then writes the lines from top to bottom. The reading order matters,
 * since accounts take their figures from the cash sums and the net result takes off the order
 * discounts. Costs switched off by the options stay zero in the totals.
 */
#include "reports/ResultStatement.h"

#include "platform/db/Statement.h"
#include "platform/text/Format.h"
#include "reports/PeriodReport.h"
#include "reports/WorkRows.h"
#include "shell/ChartCodeSql.h"

#include <QHash>
#include <QVariantMap>

#include <array>
#include <cmath>

namespace reports {

namespace {

// A sum kept rounded to cents after each addition, as the shop's statement always added.
struct Sum {
    double value = 0;
    void add(double amount) { value = text::roundMoney(value + amount); }
};

// The cash book of the period per chart code: the signed sum (a credit counts minus its credit, any
// other row plus its debit) and the plain sum of the debits. The rows are amounts in cents, so
// summing them in the database and rounding once gives what adding them one by one rounded gives.
const QString kCashByCode = QStringLiteral(
    "SELECT PLCON, SUM(CASE WHEN CREDI > 0 THEN -CREDI ELSE COALESCE(DEBIT, 0) END), SUM(COALESCE(DEBIT, 0)), "
    "MAX(CASE WHEN %1 THEN 1 ELSE 0 END) "
    "FROM CAIXA WHERE DTLAN >= :D1 AND DTLAN <= :D2 AND PLCON IS NOT NULL GROUP BY PLCON")
                                .arg(shell::chartCodeAbove(QStringLiteral("PLCON"), 5000));

// The items of the period's orders with their order and their product (when it is registered; an
// item without it has no product figures). An item whose order is not among the period's orders (a
// slab order returned to reservation keeps its items' TIPO '2') was sold in none of them.
QString itemsOfPeriod() {
    // readItems() takes these columns by position, 0 to 7, so a new one belongs at the end. The
    // left join leaves ICMS_D null for an unregistered product; numberAt() reads that as 0, and
    // the item adds no tax.
    return QStringLiteral(
               "SELECT I.TIPO_ITEM, I.TOTAL_VISTA, I.QTDE, I.QTDE_M2, I.PR_CUSTO, M.VALOR, M.VALOR_PGTO, P.ICMS_D "
               "FROM MOVIMENTO1 I "
               "JOIN MOVIMENTO M ON M.CODIGO = I.N_VENDAS AND M.TIPO = '2' AND M.DATA >= :D1 AND M.DATA <= :D2 "
               "LEFT JOIN PRODUTOS P ON P.CODIGO = %1 "
               "WHERE I.TIPO = '2' AND I.DATA >= :D1 AND I.DATA <= :D2 ORDER BY I.DATA, I.I_VENDAS")
        .arg(wholeNumberOf(QStringLiteral("I.COD_PRODUTO")));
}

// The type and dates are those of the order join in itemsOfPeriod(), so that discounts and
// commissions come from the same orders as the items; change both together.
const QString kOrdersOfPeriod = QStringLiteral(
    "SELECT DESCONTO, COMISSAO_VEN, COMISSAO_ARQ FROM MOVIMENTO WHERE TIPO = '2' AND DATA >= :D1 AND DATA <= :D2");

const QString kAccounts = QStringLiteral("SELECT DESCRI, PLCON, CL, RT, EADRE, COD_GRU FROM TABDES ORDER BY CODIGO");
const QString kGroups = QStringLiteral("SELECT CODIGO, DESCRICAO, DA FROM TABDES_GRU ORDER BY CODIGO");

// CL null makes an account variable, "X" fixed, and another value neither. RT sets taxMark
// whenever it is not null, but only "X" makes a sales tax. An account with left set is none of the
// three and is printed in no section.
struct Account {
    QString name, code;
    bool fixed = false, variable = false, salesTax = false, taxMark = false, left = false;
    int group = 0;
};

// da places the group: "0" in section 3, "X" in section 4. With another value neither section
// prints it or its accounts.
struct Group {
    int code = 0;
    QString name;
    QString da;
};

// The zero defaults are what an account without cash rows in the period gets, since cash_.value()
// returns a default entry for a code it lacks.
struct CashSums {
    double signedSum = 0, debits = 0;
    bool above5000 = false;
};

double numberAt(const db::Statement& st, int column) { return st.value(column).toDouble(); }
bool isSet(const QVariant& value) { return !value.isNull(); }


// Good for a single build(): the sums are never reset, and the finished lines are moved out.
class Builder {
public:
    Builder(db::Transaction& transaction, const Period& period, const ResultOptions& options)
        : transaction_(transaction), values_(periodValues(period)), options_(options) {}

    // step, when given, is called four times: after the orders, after cash and accounts, after the
    // items and after the writing. A gauge for this run has to count those four.
    std::vector<StatementLine> build(const std::function<void()>& step) {
        auto stepped = [&] {
            if (step)
                step();
        };
        readOrders();
        stepped();
        readCash();
        readAccounts();
        stepped();
        readItems();
        stepped();
        readGroups();
        writeLines();
        stepped();
        return std::move(lines_);
    }

private:
    // With an option off its sum stays 0, so its deduction line is skipped and the direct costs
    // are not raised. The discounts are read whatever the options.
    void readOrders() {
        db::Statement st(transaction_, kOrdersOfPeriod);
        bind(st);
        st.openCursor();
        while (st.fetch()) {
            orderDiscounts_.add(numberAt(st, 0));
            if (options_.commissions)
                commissions_.add(numberAt(st, 1));
            if (options_.rt)
                rt_.add(numberAt(st, 2));
        }
        st.closeCursor();
    }

    // For a code with one row of debit 100 and one of credit 30, the signed sum is 70 and the
    // debit sum 100.
    void readCash() {
        db::Statement st(transaction_, kCashByCode);
        bind(st);
        st.openCursor();
        while (st.fetch())
            cash_.insert(st.value(0).toString(),
                         {text::roundMoney(numberAt(st, 1)), text::roundMoney(numberAt(st, 2)), st.value(3).toInt() == 1});
        st.closeCursor();
    }

    // The expense accounts in the order of their keys, as the groups list them.
    void readAccounts() {
        db::Statement st(transaction_, kAccounts);
        st.openCursor();
        while (st.fetch()) {
            Account a;
            a.name = st.value(0).toString();
            a.code = st.value(1).toString();
            const QVariant cl = st.value(2), rtMark = st.value(3), out = st.value(4);
            a.left = isSet(out);
            a.taxMark = isSet(rtMark);
            a.salesTax = rtMark.toString() == QLatin1String("X") && !a.left;
            a.fixed = cl.toString() == QLatin1String("X") && !a.left;
            a.variable = !isSet(cl) && !a.left;
            a.group = st.value(5).toInt();
            accounts_.push_back(a);
        }
        st.closeCursor();
        for (const Account& a : accounts_) {
            // Sales taxes take the plain debits, the two cost sums the signed figure. The tests
            // are separate, so an account marked "X" in both RT and CL counts in the taxes and in
            // the fixed cost.
            const CashSums sums = cash_.value(a.code);
            if (a.salesTax)
                salesTaxes_.add(sums.debits);
            if (a.fixed)
                fixedCost_.add(sums.signedSum);
            if (a.variable)
                variableCost_.add(sums.signedSum);
        }
    }

    void readItems() {
        db::Statement st(transaction_, itemsOfPeriod());
        bind(st);
        st.openCursor();
        const bool costMode = options_.costOfGoods;
        while (st.fetch()) {
            const QString kind = st.value(0).toString();
            const double total = numberAt(st, 1);
            const double orderValue = numberAt(st, 5);
            const double paymentShare = numberAt(st, 6);
            if (costMode) {
                // paymentShare works as a percentage of the item's total: with 200 and 5 the net
                // is 190, and a tax of 18 adds 34.20. An order without a positive value gives net
                // 0 and so no tax.
                const double net = orderValue > 0 ? total - paymentShare * total / 100 : 0;
                const double tax = numberAt(st, 7);
                if (tax > 0)
                    itemTaxes_.add(net * tax / 100);
            }
            // Kinds "1" to "4" become indexes 0 to 3; an empty, longer or other text falls
            // outside, and the item is left out of revenue and cost.
            const int t = kind.size() == 1 ? kind.at(0).unicode() - '1' : -1;
            if (t < 0 || t > 3)
                continue;
            gross_[t].add(total);
            if (paymentShare > 0 && orderValue > 0)
                discount_[t].add(paymentShare * total / 100);
            if (costMode) {
                // Kind "1" is costed by QTDE_M2 and the others by QTDE. A QTDE_M2 of 1.23456 at a
                // cost of 50 becomes 1.2346 and adds 61.73.
                const double quantity = t == 0 ? text::roundHalfAwayFromZero(numberAt(st, 3), 4) : numberAt(st, 2);
                costOfGoods_.add(quantity * numberAt(st, 4));
            }
        }
        st.closeCursor();
        for (int t = 0; t < 4; ++t) {
            revenue_[t] = text::roundMoney(gross_[t].value - discount_[t].value);
            totalRevenue_.add(revenue_[t]);
        }
        // Base of the indicators, apart from the net revenue printed in the statement: it takes
        // off the order discounts but not commissions or taxes. readOrders() must have run before.
        netResult_ = text::roundMoney(totalRevenue_.value - costOfGoods_.value - orderDiscounts_.value);
    }

    void readGroups() {
        db::Statement st(transaction_, kGroups);
        st.openCursor();
        while (st.fetch())
            groups_.push_back({st.value(0).toInt(), st.value(1).toString(), st.value(2).toString()});
        st.closeCursor();
    }

    // A missing value is kept apart from 0: headings and spacers carry none, while an account
    // without movement carries 0.
    void add(const QString& text, const QString& kind = {}, std::optional<double> value = {}, const QString& stripe = {}) {
        lines_.push_back({text, value, {}, {}, kind, stripe});
    }
    void spacer() { add({}); }
    QString stripeOfMark() const { return mark_ == QLatin1Char('0') ? QStringLiteral("X") : QStringLiteral("Y"); }

    // Section 3 (costs of sales) or 4 (administrative expenses): each group with its accounts and
    // subtotal; returns the section's sum.
    double writeSection(const QString& da, bool costsOfSales) {
        Sum section;
        for (const Group& g : groups_) {
            if (g.da != da)
                continue;
            add(indented(7, g.name), QStringLiteral("S"));
            Sum group;
            for (const Account& a : accounts_) {
                if (a.group != g.code || a.left || (costsOfSales && a.taxMark))
                    continue;
                const CashSums sums = cash_.value(a.code);
                // In section 3 an account whose code is not above 5000 is still listed, with 0,
                // and adds nothing to the subtotal.
                const double value = costsOfSales ? (sums.above5000 ? sums.signedSum : 0) : sums.signedSum;
                group.add(value);
                // The mark is not reset between groups or sections, so the alternation runs on.
                // Coming from the revenue lines it is '0' or '1', which makes the first account
                // white and the next one tinted.
                const bool tinted = mark_ == QLatin1Char('X');
                add(indented(20, a.name), {}, value, tinted ? QStringLiteral("X") : QStringLiteral("Y"));
                mark_ = tinted ? QLatin1Char('Y') : QLatin1Char('X');
            }
            add(indented(49, QStringLiteral("SUB TOTAL")), QStringLiteral("A"), group.value);
            section.add(group.value);
        }
        return section.value;
    }

    void writeLines() {
        add(QStringLiteral("1.0 - RECEITA BRUTA"), QStringLiteral("X"));
        const char* revenueTexts[] = {"1.1 - MATERIA PRIMA ", "1.2 - PRODUTO DE REVENDA ", "1.3 - SERVIÇOS ",
                                      "1.4 - COLOCAÇÃO "};
        for (int t = 0; t < 4; ++t) {
            // A kind without positive revenue gets no line, but its figure is in the total
            // already.
            if (revenue_[t] <= 0)
                continue;
            lines_.push_back({indented(7, QString::fromUtf8(revenueTexts[t])), revenue_[t], gross_[t].value,
                              discount_[t].value, {}, stripeOfMark()});
            // The mark follows the number of the kind, not the line before: with all four printed
            // the stripes run X, Y, X, Y.
            mark_ = t % 2 == 0 ? QLatin1Char('1') : QLatin1Char('0');
        }
        const double directCosts =
            text::roundMoney(costOfGoods_.value + commissions_.value + rt_.value + itemTaxes_.value);
        if (totalRevenue_.value > 0) {
            add(indented(46, QStringLiteral("- TOTAL DA RECEITA")), QStringLiteral("S"), totalRevenue_.value);
            const struct { const char* text; double value; } deductions[] = {
                {"-  TOTAL DO C.M.V.", costOfGoods_.value}, {"-  TOTAL DE COMISSÕES", commissions_.value},
                {"-  TOTAL DE R.T.", rt_.value}, {"-  TOTAL DE IMPOSTOS", itemTaxes_.value}};
            for (const auto& d : deductions)
                if (d.value > 0)
                    add(indented(42, QString::fromUtf8(d.text)), QStringLiteral("D"), d.value);
            if (options_.costOfGoods)
                add(indented(41, QStringLiteral("TOTAL DA DESPESA DIRETA")), QStringLiteral("Y"), directCosts, stripeOfMark());
        }
        add(QStringLiteral("2.0 - DEDUÇÕES DA RECEITA BRUTA"), QStringLiteral("X"));
        add(indented(11, QStringLiteral("2.1 - IMPOSTOS E CONTRIBUIÇÕES INCIDENTES SOBRE VENDAS")), {}, salesTaxes_.value,
            stripeOfMark());
        spacer();
        // With the cost of goods on, the direct costs, item taxes included, take the place of the
        // cash book's sales taxes. From a revenue of 1000, direct costs of 600 leave 400; with the
        // option off, sales taxes of 80 leave 920.
        const double netRevenue = options_.costOfGoods ? text::roundMoney(totalRevenue_.value - directCosts)
                                                       : text::roundMoney(totalRevenue_.value - salesTaxes_.value);
        add(indented(49, QStringLiteral("RECEITA LIQUIDA")), QStringLiteral("T"), netRevenue);
        spacer();
        add(QStringLiteral("3.0 - CUSTOS DAS VENDAS/SERVIÇOS"), QStringLiteral("X"));
        const double costsOfSales = writeSection(QStringLiteral("0"), true);
        spacer();
        add(indented(41, QStringLiteral("CUSTOS DAS VENDAS/SERVIÇOS")), QStringLiteral("Y"), costsOfSales);
        spacer();
        add(QStringLiteral("4.0 - DESPESAS ADMINISTRATIVAS"), QStringLiteral("X"));
        const double administrative = writeSection(QStringLiteral("X"), false);
        spacer();
        add(indented(41, QStringLiteral("TOTAL DAS DESPESAS ADMINISTRATIVAS")), QStringLiteral("Y"),
            text::roundMoney(administrative + salesTaxes_.value));
        spacer();
        spacer();
        const double totalExpenses = text::roundMoney(costsOfSales + administrative + salesTaxes_.value);
        add(indented(41, QStringLiteral("TOTAL DAS DESPESAS")), QStringLiteral("T"), totalExpenses);
        spacer();
        writeIndicators(totalExpenses);
    }

    // With a net result of 1000, fixed cost 400, variable cost 200 and total expenses 800, the
    // contribution base is 800, the break-even 50 percent or 500, the fixed share 50 percent, the
    // markup 100 / 50 = 2, the contribution margin 80 percent and the net profit 400.
    void writeIndicators(double totalExpenses) {
        const QString t = QStringLiteral("T"), f = QStringLiteral("F");
        const double fixed = fixedCost_.value, variable = variableCost_.value, net = netResult_;
        // A share whose divisor is zero is shown as 0, as the shares whose condition fails are.
        const double contributionBase = net - variable;
        const double q = contributionBase != 0 ? fixed / contributionBase : 0;
        const double breakEven = q > 0 ? q * 100 : 0;
        add(indented(41, QStringLiteral("PONTO DE EQUILIBRIO (%)")), t, breakEven);
        add(indented(41, QStringLiteral("PONTO DE EQUILIBRIO (R$)")), t, net * breakEven / 100);
        spacer();
        const bool fixedShare = fixed > 0 && totalExpenses > 0;
        add(indented(41, QStringLiteral("CUSTO FIXO (%)")), t, fixedShare ? fixed / totalExpenses * 100 : 0);
        add(indented(41, QStringLiteral("CUSTO FIXO (R$)")), t, fixed);
        spacer();
        // A failed condition gives no value here, where the fixed share gives 0; the contribution
        // margin and the net profit below do the same.
        add(indented(41, QStringLiteral("CUSTO VARIAVEL (%)")), t,
            variable > 0 && totalExpenses > 0 ? std::optional<double>(variable / totalExpenses * 100) : std::nullopt);
        add(indented(41, QStringLiteral("CUSTO VARIAVEL (R$)")), t, variable);
        spacer();
        const double markupRate = fixedShare ? 100 - fixed / totalExpenses * 100 : 0;
        add(indented(39, QStringLiteral("TAXA DE MARCAÇÃO (R$)")), t, markupRate);
        spacer();
        add(indented(54, QStringLiteral("MARKUP")), t, markupRate != 0 ? 100 / markupRate : 0);
        spacer();
        add(indented(17, QStringLiteral("LUCRO BRUTO")), f, contributionBase);
        spacer();
        add(indented(17, QStringLiteral("IMC - MARGEM DE CONTRIBUIÇÃO:")), f,
            variable > 0 && net > 0 ? std::optional<double>(contributionBase / net * 100) : std::nullopt);
        spacer();
        add(indented(18, QStringLiteral("LUCRO LIQUIDO:")), f,
            fixed > 0 && variable > 0 && net > 0 ? std::optional<double>(net - variable - fixed) : std::nullopt);
    }

    void bind(db::Statement& st) const { bindValues(st, values_); }

    db::Transaction& transaction_;
    QVariantMap values_;
    ResultOptions options_;
    QHash<QString, CashSums> cash_;
    std::vector<Account> accounts_;
    std::vector<Group> groups_;
    Sum orderDiscounts_, commissions_, rt_, salesTaxes_, fixedCost_, variableCost_, itemTaxes_, costOfGoods_,
        totalRevenue_;
    std::array<Sum, 4> gross_, discount_;
    std::array<double, 4> revenue_{};
    double netResult_ = 0;
    QChar mark_ = QLatin1Char('0');
    std::vector<StatementLine> lines_;
};

} // namespace

std::vector<StatementLine> resultStatement(db::Transaction& transaction, const Period& period,
                                           const ResultOptions& options, const std::function<void()>& step) {
    return Builder(transaction, period, options).build(step);
}

// The same texts the builder runs, in the order it runs them.
QStringList resultStatementSelects() { return {kOrdersOfPeriod, kCashByCode, kAccounts, itemsOfPeriod(), kGroups}; }

// Each kind has one pair of colours for the screen and one for print: "Y" is white on dark green
// on the screen and black on cream in print. Without a known kind or stripe the defaults of
// LineColours stay. The direct cost total carries kind "Y" and a stripe, so it gets the stripe's
// colours.
LineColours lineColours(const QString& kind, const QString& stripe) {
    LineColours c;
    const QColor white(Qt::white), black(Qt::black), cream(255, 255, 202);
    const struct { const char* mark; QColor screen, screenText, print, printText; } kinds[] = {
        {"X", QColor(64, 128, 128), white, QColor(64, 128, 128), white},
        {"S", QColor(169, 169, 84), white, QColor(169, 169, 84), white},
        {"D", QColor(Qt::yellow), black, cream, black},
        {"Y", QColor(0, 64, 0), white, cream, black},
        {"T", QColor(0, 64, 64), white, QColor(0, 64, 64), white},
        {"A", QColor(128, 128, 64), white, QColor(0, 128, 0), white},
        {"F", QColor(0, 0, 160), white, QColor(0, 0, 160), white}};
    for (const auto& k : kinds)
        if (kind == QLatin1String(k.mark))
            c = {k.screen, k.screenText, k.print, k.printText};
    // The stripe is applied after the kind and wins where both are set.
    if (stripe == QLatin1String("X"))
        c = {QColor(226, 226, 197), black, QColor(226, 226, 197), black};
    else if (stripe == QLatin1String("Y"))
        c = {white, black, white, black};
    return c;
}

} // namespace reports
