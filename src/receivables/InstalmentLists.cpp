/*
 * Builds the SQL text and bound values for lists of CONTASR instalments and works out the totals
 * of such a list. The builder functions fill an InstalmentList; select() and totalsSelect() put
 * its one condition into both statements, so the totals cover the same rows as the list.
 * listTotals() runs the second in the caller's transaction. Typed text and numbers travel as
 * parameters, while the sort column becomes part of the statement's text.
 */
#include "receivables/InstalmentLists.h"

#include "platform/db/Statement.h"
#include "platform/text/Format.h"
#include "receivables/Instalment.h"

#include <QRegularExpression>

namespace receivables {

namespace {

const QString kByDueDate = QStringLiteral("DTVEN");

// Each fragment starts with " and ", so it can only follow a condition that is already there.
QString filterCondition(ListFilter filter) {
    switch (filter) {
    case ListFilter::Open:
        return QStringLiteral(" and HIST_PGTO <> '1'");
    case ListFilter::Received:
        return QStringLiteral(" and HIST_PGTO = '1'");
    case ListFilter::All:
        break;
    }
    return {};
}

} // namespace

QString InstalmentList::select() const {
    QString sql = QStringLiteral("select * from CONTASR");
    if (!condition.isEmpty())
        sql += QStringLiteral(" where ") + condition;
    return sql + QStringLiteral(" order by ") + orderBy;
}

QString InstalmentList::totalsSelect() const {
    // An empty amount counts as nothing in a row, as the window reads it.
    QString sql = QStringLiteral(
        "select sum(coalesce(VALOR_PA, 0)), "
        "sum(coalesce(VALOR_PG, 0) + coalesce(CARTORIO, 0) - coalesce(JUROS, 0)) from CONTASR");
    if (!condition.isEmpty())
        sql += QStringLiteral(" where ") + condition;
    return sql;
}

InstalmentList openInstalments() { return {QStringLiteral("HIST_PGTO <> '1'"), kByDueDate, {}}; }

InstalmentList byCustomerName(const QString& typed, ListFilter filter) {
    return {QStringLiteral("upper(CLIENTE) like :N") + filterCondition(filter), kByDueDate,
            {{QStringLiteral("N"), QStringLiteral("%") + text::upperAsDatabase(typed) + QStringLiteral("%")}}};
}

std::optional<InstalmentList> byCustomerNameSortedBy(const QString& typed, ListFilter filter, const QString& column) {
    // A column name cannot be bound as a parameter, so this exact match against the fixed list
    // keeps other text out of the order by.
    if (!sortableColumns().contains(column))
        return std::nullopt;
    InstalmentList list = byCustomerName(typed, filter);
    list.orderBy = column;
    return list;
}

InstalmentList byOrder(int order) {
    return {QStringLiteral("C_VENDA = :V"), kByDueDate, {{QStringLiteral("V"), order}}};
}

InstalmentList byCustomer(int customer) {
    return {QStringLiteral("C_CLIENTE = :C"), kByDueDate, {{QStringLiteral("C"), customer}}};
}

const QStringList& sortableColumns() {
    static const QStringList columns{QStringLiteral("C_VENDA"),  QStringLiteral("SEQU"),     QStringLiteral("CLIENTE"),
                                     QStringLiteral("DTLAN"),    QStringLiteral("DTVEN"),    QStringLiteral("VALOR_PA"),
                                     QStringLiteral("VALOR_PG"), QStringLiteral("CARTORIO"), QStringLiteral("DTPGTO"),
                                     QStringLiteral("C_CLIENTE"), QStringLiteral("CODIGO")};
    return columns;
}

std::optional<int> typedNumber(const QString& text) {
    // Nine digits reach 999999999 at most, which fits an int, so toInt() below cannot overflow. A
    // sign or an inner blank gives nullopt.
    static const QRegularExpression digits(QStringLiteral("^\\d{1,9}$"));
    const QString t = text.trimmed();
    if (!digits.match(t).hasMatch())
        return std::nullopt;
    return t.toInt();
}

ListTotals listTotals(db::Transaction& transaction, const InstalmentList& list) {
    db::Statement st(transaction, list.totalsSelect());
    for (auto it = list.params.cbegin(); it != list.params.cend(); ++it)
        st.bind(it.key(), it.value());
    st.openCursor();
    ListTotals totals;
    // A sum without grouping returns one row even for an empty list, with nulls that read as 0.
    if (st.fetch()) {
        totals.total = text::roundMoney(st.value(0).toDouble());
        // With VALOR_PA 100, VALOR_PG 40, CARTORIO 5 and JUROS 3 the second sum is 42, so total is
        // 100 and saldo 58.
        totals.saldo = text::roundMoney(totals.total - st.value(1).toDouble());
    }
    st.closeCursor();
    return totals;
}

} // namespace receivables
