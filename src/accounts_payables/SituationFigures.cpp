/*
 * Computes what is owed to and by the business, as of a given day, from aggregate queries over
 * CONTASR, CONTASP and CONTAS. The SQL texts are built once and shared; each query returns a
 * single row of counts and sums, which small readers copy into the figure structs by position. A
 * select list and its reader therefore have to change together. The caller supplies the
 * transaction, the day that divides overdue from still to come, and the daily interest rate, which
 * can be read from PARAM. Totals and results are not stored but derived from the figures on
 * request.
 */
#include "accounts_payables/SituationFigures.h"

#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/text/Format.h"

namespace accounts_payables {

namespace {

// Every receivable figure of the instalments a condition selects, in one pass; the interest is
// summed row by row by the database and rounded once.
QString receivablesSql(const QString& where) {
    // Interest is simple, not compound: 200.00 open, 10 days late at 0.1 percent a day gives 200 *
    // 0.1 * 10 / 100 = 2.00. An instalment due on :HOJE itself counts as still to come and bears
    // none. CARTORIO, TARIFA and MULTA are summed over all selected rows, received ones included.
    // Both arguments go into one arg call, so a percent sign inside the first is not taken for a
    // placeholder.
    return QStringLiteral("SELECT "
                          "COUNT(CASE WHEN HIST_PGTO <> '1' THEN 1 END), "
                          "SUM(CASE WHEN HIST_PGTO <> '1' AND DTVEN >= :HOJE THEN %1 END), "
                          "SUM(CASE WHEN HIST_PGTO <> '1' AND DTVEN < :HOJE THEN %1 END), "
                          "SUM(CASE WHEN HIST_PGTO <> '1' AND DTVEN < :HOJE THEN "
                          "(%1) * CAST(:JUROS AS DOUBLE PRECISION) * (CAST(:HOJE AS DATE) - DTVEN) / 100 END), "
                          "COUNT(*), SUM(CARTORIO), SUM(TARIFA), SUM(MULTA), "
                          "COUNT(CASE WHEN HIST_PGTO = '1' THEN 1 END), "
                          "SUM(CASE WHEN HIST_PGTO = '1' THEN VALOR_PG END) "
                          "FROM CONTASR%2")
        .arg(kOpenInstalment, where);
}

// The indexes follow the column order of receivablesSql; a column inserted there shifts every
// later one here.
ReceivableFigures receivableFigures(const std::vector<double>& v) {
    ReceivableFigures f;
    f.openRows = static_cast<int>(v[0]);
    f.toCome = v[1];
    f.overdue = v[2];
    f.interest = v[3];
    f.allRows = static_cast<int>(v[4]);
    f.notaryFees = v[5];
    f.bankFees = v[6];
    f.fines = v[7];
    f.receivedRows = static_cast<int>(v[8]);
    f.received = v[9];
    return f;
}

// The open bills of a selection: those to come and those overdue, with their count.
void openBills(PayableFigures& f, const std::vector<double>& v) {
    f.openRows = static_cast<int>(v[0]);
    f.toCome = v[1];
    f.overdue = v[2];
}

// These three columns must come first in any select that openBills reads, so further columns start
// at index 3.
const QString kOpenBills = QStringLiteral("COUNT(CASE WHEN PC <> '1' THEN 1 END), "
                                          "SUM(CASE WHEN PC <> '1' AND PRED >= :HOJE THEN %1 END), "
                                          "SUM(CASE WHEN PC <> '1' AND PRED < :HOJE THEN %1 END)")
                                .arg(kOpenBill);

} // namespace

double ReceivableFigures::open() const { return text::roundMoney(toCome + overdue); }

// Fines are left out of this sum, though they are read into their own field.
double ReceivableFigures::total() const { return text::roundMoney(toCome + overdue + interest + notaryFees + bankFees); }

double PayableFigures::total() const { return text::roundMoney(toCome + overdue); }

// Only the bills and instalments are limited to the period; the account balances enter in full.
// With 500 and 100 receivable, 300 and 50 payable and 1000 in the accounts, the result is 1250.
// Interest and fees do not enter.
double SituationFigures::resultOfPeriod() const {
    return text::roundMoney(receivablesOfPeriod.toCome + receivablesOfPeriod.overdue - payablesOfPeriod.toCome -
                            payablesOfPeriod.overdue + accounts);
}

double SituationFigures::result() const {
    return text::roundMoney(receivables.toCome + receivables.overdue - payables.toCome - payables.overdue + accounts);
}

const SituationStatements& situationStatements() {
    // Built on the first call and reused afterwards. The initializers are matched to the struct's
    // members by position, so their order matters.
    static const SituationStatements statements{
        receivablesSql(QStringLiteral(" WHERE DTVEN >= :D1 AND DTVEN <= :D2")),
        receivablesSql(QString()),
        QStringLiteral("SELECT %1 FROM CONTASP WHERE PRED >= :D1 AND PRED <= :D2").arg(kOpenBills),
        QStringLiteral("SELECT COUNT(*), SUM(CREDI) FROM CONTASP WHERE DTPAG >= :D1 AND DTPAG <= :D2 AND PC = '1'"),
        QStringLiteral("SELECT %1, COUNT(CASE WHEN PC = '1' THEN 1 END), SUM(CASE WHEN PC = '1' THEN CREDI END) "
                       "FROM CONTASP")
            .arg(kOpenBills),
        QStringLiteral("SELECT COUNT(*), SUM(SALDO) FROM CONTAS"),
    };
    return statements;
}

// The queries run one after another in the caller's transaction, so how well the figures agree
// with each other under concurrent postings depends on its isolation.
SituationFigures situationFigures(db::Transaction& transaction, const Period& period, const QDate& today,
                                  double dailyInterestPercent) {
    const SituationStatements& sql = situationStatements();
    const QVariant from = period.from, to = period.to, hoje = today;
    const QVariant rate = dailyInterestPercent;
    SituationFigures s;
    s.receivablesOfPeriod = receivableFigures(sumsOf(
        transaction, sql.receivablesOfPeriod,
        {{QStringLiteral("D1"), from}, {QStringLiteral("D2"), to}, {QStringLiteral("HOJE"), hoje}, {QStringLiteral("JUROS"), rate}}));
    s.receivables = receivableFigures(
        sumsOf(transaction, sql.receivables, {{QStringLiteral("HOJE"), hoje}, {QStringLiteral("JUROS"), rate}}));

    openBills(s.payablesOfPeriod, sumsOf(transaction, sql.payablesOfPeriod,
                                         {{QStringLiteral("D1"), from}, {QStringLiteral("D2"), to}, {QStringLiteral("HOJE"), hoje}}));
    // Paid bills are chosen by payment date, open ones by PRED: a bill due on 28 March and paid on
    // 2 April counts as paid in April.
    const auto paid = sumsOf(transaction, sql.paidInPeriod, {{QStringLiteral("D1"), from}, {QStringLiteral("D2"), to}});
    s.payablesOfPeriod.paidRows = static_cast<int>(paid[0]);
    s.payablesOfPeriod.paid = paid[1];

    const auto all = sumsOf(transaction, sql.payables, {{QStringLiteral("HOJE"), hoje}});
    openBills(s.payables, all);
    // Indexes 0 to 2 were taken by openBills; the paid count and sum follow them in the same row.
    s.payables.paidRows = static_cast<int>(all[3]);
    s.payables.paid = all[4];

    const auto accounts = sumsOf(transaction, sql.accounts, {});
    s.accountRows = static_cast<int>(accounts[0]);
    s.accounts = accounts[1];
    return s;
}

ReceivableFigures receivableFiguresOf(db::Transaction& transaction, const std::optional<Period>& period,
                                      const QDate& today, double dailyInterestPercent) {
    const SituationStatements& sql = situationStatements();
    QVariantMap values{{QStringLiteral("HOJE"), today}, {QStringLiteral("JUROS"), dailyInterestPercent}};
    // D1 and D2 are bound only with a period, because the statement without one has no such
    // parameters.
    if (!period)
        return receivableFigures(sumsOf(transaction, sql.receivables, values));
    values.insert(QStringLiteral("D1"), period->from);
    values.insert(QStringLiteral("D2"), period->to);
    return receivableFigures(sumsOf(transaction, sql.receivablesOfPeriod, values));
}

double dailyInterestPercent(db::Transaction& transaction) {
    db::Statement st(transaction, QStringLiteral("SELECT FIRST 1 JUROS FROM PARAM"));
    st.openCursor();
    // An empty PARAM gives a rate of 0, which makes the interest 0 while the other figures stay
    // the same.
    const double rate = st.fetch() ? st.value(0).toDouble() : 0.0;
    st.closeCursor();
    return rate;
}

} // namespace accounts_payables
