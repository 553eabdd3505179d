/*
 * Builds the select statements for movement lists and rewrites the HIST of CONTASP bills from a
 * chart of codes. A MovementList keeps its condition apart from its bound values, so
 * correctBillTitles() can put the condition of a displayed list into an update and reach the same
 * bills. Table, condition and order are pasted in as text, while dates and typed text are bound.
 */
#include "receivables/PlanCodeCorrection.h"

#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/text/Format.h"
#include "shell/ChartCodeSql.h"

#include <QDate>
#include <QSet>

namespace receivables {

QStringList MovementList::sql() const {
    QStringList lines{QStringLiteral("Select * from ") + table};
    if (!where.isEmpty())
        lines << where;
    lines << QStringLiteral("Order By ") + orderTerm(orderBy);
    return lines;
}

QString orderTerm(const QString& column) {
    return column == QLatin1String("PLCON") ? shell::chartCodeOrder(column) : column;
}

MovementList wholeTable(const QString& table, const QString& orderBy) { return {table, {}, {}, orderBy}; }

MovementList expensesOfPeriod(const QString& table, const QDate& from, const QDate& to) {
    // Both ends of the period are included.
    return {table, QStringLiteral("where DTLAN >= :D1 and DTLAN <= :D2 and ") + shell::chartCodeAbove(QStringLiteral("PLCON"), 5000),
            {{QStringLiteral("D1"), from}, {QStringLiteral("D2"), to}}, QStringLiteral("DTLAN")};
}

MovementList historyContaining(const QString& table, const QString& typed) {
    return {table, QStringLiteral("where UPPER(HIST) LIKE :N"),
            {{QStringLiteral("N"), QLatin1Char('%') + text::upperAscii(typed) + QLatin1Char('%')}},
            QStringLiteral("PLCON")};
}

int correctBillTitles(db::Transaction& tr, const MovementList& bills, const QList<QPair<QString, QString>>& chart,
                      const std::function<void(int, int)>& progress) {
    // The first entry of each code names it, as the chart lists them.
    QList<QPair<QString, QString>> codes;
    QSet<QString> seen;
    // With entries 5001 "A" and then 5001 "B", only "A" is kept; entries without a code are
    // skipped.
    for (const auto& [plcon, descri] : chart)
        if (!plcon.isEmpty() && !seen.contains(plcon)) {
            seen.insert(plcon);
            codes << qMakePair(plcon, descri);
        }
    // A list without a condition gets one that is true for every row, so the " and PLCON" below
    // can follow in either case.
    QString where = bills.where.isEmpty() ? QStringLiteral("where 1 = 1") : bills.where;
    // Bills that already hold the description are left out, so the count covers real changes only;
    // a null HIST is still compared correctly.
    db::Statement st(tr, QStringLiteral("update CONTASP set HIST = :DESCRI ") + where
                             + QStringLiteral(" and PLCON = :PLCON and HIST is distinct from :DESCRI"));
    int changed = 0;
    int done = 0;
    for (const auto& [plcon, descri] : codes) {
        st.bind(bills.params);
        st.bind(QStringLiteral("PLCON"), plcon);
        // An empty description is written as null, so it clears the history of the bills with that
        // code.
        st.bind(QStringLiteral("DESCRI"), descri.isEmpty() ? QVariant() : QVariant(descri));
        st.execute();
        changed += static_cast<int>(st.affectedRows());
        if (progress)
            progress(++done, codes.size());
    }
    return changed;
}

} // namespace receivables
