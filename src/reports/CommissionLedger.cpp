/*
 * Reads and writes the commission ledgers of sellers and architects, two tables that share the
 * columns used here. Row selections and sums find a person through personCondition, whose
 * placeholders are filled by personValues, so those two have to change together. Day limits are
 * turned into midnights and compared as "from this moment, before that one", so a time of day in a
 * row does not push it out of its last day. The select functions leave their query open on the
 * result for the caller.
 */
#include "reports/CommissionLedger.h"

#include "platform/db/Query.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/text/Format.h"

namespace reports {

namespace {

// The ledgers' date columns are timestamps: a day is every moment from its midnight to the next.
QDateTime dayStart(const QDate& day) { return QDateTime(day, QTime(0, 0)); }

// CODVEN is a text of seven characters; the code is the person's number, once typed with leading
// zeros and stored so ("07"). A person's rows are those whose text is the number with any of them.
constexpr int kCodeWidth = 7;

// Starts with " and" because it is appended to a finished condition. Architects' rows with a zero
// commission are left out, while sellers' zero rows stay in.
QString amountCondition(Ledger ledger) {
    return ledger == Ledger::Architects ? QStringLiteral(" and COMISSAO_ARQ <> 0") : QString();
}

} // namespace

QString personCondition() {
    QStringList params;
    for (int i = 0; i < kCodeWidth; ++i)
        params << QStringLiteral(":C%1").arg(i);
    return QStringLiteral("CODVEN in (%1)").arg(params.join(QStringLiteral(", ")));
}

// Gives the values for :C0 to :C6, one for each possible width. For "07" the number is 7, so they
// run "7", "07", "007" up to "0000007". A longer code repeats itself first: "123" fills C0 to C2
// unchanged and gets its first zero in C3; repeats do no harm inside an IN list. Text that is not
// a number goes into all seven places as it is, trimmed.
QVariantMap personValues(const QString& person) {
    bool isNumber = false;
    const int number = person.trimmed().toInt(&isNumber);
    const QString code = isNumber && number >= 0 ? QString::number(number) : person.trimmed();
    QVariantMap values;
    for (int i = 0; i < kCodeWidth; ++i)
        values.insert(QStringLiteral("C%1").arg(i),
                      isNumber ? code.rightJustified(qMin(kCodeWidth, qMax(code.size(), i + 1)), QLatin1Char('0')) : code);
    return values;
}

void setPersonParams(db::Query& query, const QString& person) {
    const QVariantMap values = personValues(person);
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        query.setParam(it.key(), it.value());
}

QString ledgerTable(Ledger ledger) {
    return ledger == Ledger::Sellers ? QStringLiteral("COMISSOES") : QStringLiteral("COMIARQ");
}

// Only a stored "1" selects the release date; another value, or a PARAM table without rows, means
// the row's own date.
DateBasis dateBasis(db::Transaction& transaction, Ledger ledger) {
    db::Statement st(transaction, ledger == Ledger::Sellers ? QStringLiteral("select first 1 CM_VENDEDOR from PARAM")
                                                            : QStringLiteral("select first 1 CM_ARQUITETO from PARAM"));
    st.openCursor();
    const bool release = st.fetch() && st.value(0).toString() == QLatin1String("1");
    st.closeCursor();
    return release ? DateBasis::Release : DateBasis::RowDate;
}

QString basisColumn(DateBasis basis) {
    return basis == DateBasis::Release ? QStringLiteral("DATA_PGTO") : QStringLiteral("DATA");
}

// Both limits are left out of the sum: after the 10th and before the 20th covers the 11th to the
// 19th. Rows of TIPO '0' count as payments and all others as credits.
LedgerSums sumsBetween(db::Transaction& transaction, Ledger ledger, DateBasis basis, const QString& person,
                       const QDate& after, const QDate& before, bool nonZeroOnly) {
    const QString column = basisColumn(basis);
    db::Statement st(transaction,
                     QStringLiteral("select sum(case when TIPO = '0' then 0 else COMISSAO_ARQ end), "
                                    "sum(case when TIPO = '0' then COMISSAO_ARQ else 0 end) from %1 "
                                    "where %4 and %2 >= :A and %2 < :B%3")
                         .arg(ledgerTable(ledger), column,
                              nonZeroOnly ? QStringLiteral(" and COMISSAO_ARQ <> 0") : QString(), personCondition()));
    st.bind(personValues(person));
    st.bind(QStringLiteral("A"), dayStart(after.addDays(1)));
    st.bind(QStringLiteral("B"), dayStart(before));
    st.openCursor();
    LedgerSums sums;
    if (st.fetch()) {
        sums.credits = st.value(0).toDouble();
        sums.payments = st.value(1).toDouble();
    }
    st.closeCursor();
    return sums;
}

// Adds one row and returns its new CODIGO. The date goes into both DATA and DATA_PGTO, so the
// entry falls on the same day under either basis, and the rounded amount goes into both
// COMISSAO_ARQ and VALOR_PGTO.
int appendEntry(db::Transaction& transaction, Ledger ledger, const LedgerEntry& entry) {
    const QString table = ledgerTable(ledger);
    db::Statement st(transaction,
                     QStringLiteral("insert into %1 (CODIGO, TIPO, CODVEN, VENDEDOR, NOMCLI, DATA, DATA_PGTO, "
                                    "COMISSAO_ARQ, VALOR_PGTO) values (gen_id(GEN_%1_ID, 1), :T, :C, :V, :H, :D, :D, "
                                    ":A, :A) returning CODIGO")
                         .arg(table));
    const double amount = text::roundMoney(entry.amount);
    st.bind(QStringLiteral("T"), entry.credit ? kHandCreditKind : kPaymentKind);
    // Cut to the seven characters CODVEN holds, the width personValues pads to.
    st.bind(QStringLiteral("C"), entry.person.left(7));
    st.bind(QStringLiteral("V"), entry.name.isEmpty() ? QVariant() : QVariant(entry.name.left(30)));
    st.bind(QStringLiteral("H"), entry.history.isEmpty() ? QVariant() : QVariant(entry.history.left(60)));
    st.bind(QStringLiteral("D"), entry.date);
    st.bind(QStringLiteral("A"), amount);
    st.execute();
    return st.value(0).toInt();
}

void selectPeriodRows(db::Query& query, Ledger ledger, DateBasis basis, const QString& person, const QDate& from,
                      const QDate& to) {
    const QString column = basisColumn(basis);
    query.close();
    // DATA_BASE repeats the column that was chosen, so a reader of the rows gets the right date
    // without knowing the basis.
    query.setSql(QStringLiteral("select L.*, L.%2 as DATA_BASE from %1 L where %4 and %2 >= :D1 and %2 < :D2%3 "
                                "order by %2, CODIGO")
                     .arg(ledgerTable(ledger), column, amountCondition(ledger), personCondition()));
    setPersonParams(query, person);
    query.setParam(QStringLiteral("D1"), dayStart(from));
    // The last day counts in full: a period to 31 March takes everything before midnight of 1
    // April.
    query.setParam(QStringLiteral("D2"), dayStart(to.addDays(1)));
    query.open();
}

// Takes no dates: rows with HIST_PGTO = '0' are listed whatever their age, earliest
// DATA_VENCIMENTO first.
void selectPendingRows(db::Query& query, Ledger ledger, const QString& person) {
    query.close();
    query.setSql(QStringLiteral("select * from %1 where %3 and HIST_PGTO = '0'%2 "
                                "order by DATA_VENCIMENTO, CODIGO")
                     .arg(ledgerTable(ledger), amountCondition(ledger), personCondition()));
    setPersonParams(query, person);
    query.open();
}

void selectReleasedLater(db::Query& query, Ledger ledger, const QString& person, const QDate& to) {
    query.close();
    // Architects' rows must be above zero here, whereas sellers' negative rows are listed too.
    query.setSql(QStringLiteral("select * from %1 where %3 and DATA_PGTO >= :D and TIPO <> '0' and %2 "
                                "order by DATA_PGTO, CODIGO")
                     .arg(ledgerTable(ledger),
                          ledger == Ledger::Architects ? QStringLiteral("COMISSAO_ARQ > 0") : QStringLiteral("COMISSAO_ARQ <> 0"),
                          personCondition()));
    setPersonParams(query, person);
    // Starts at the midnight after the period's last day, exactly where selectPeriodRows stops, so
    // on the release basis no row appears in both.
    query.setParam(QStringLiteral("D"), dayStart(to.addDays(1)));
    query.open();
}

} // namespace reports
