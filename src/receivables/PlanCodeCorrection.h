#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QVariantMap>

#include <functional>

namespace db {
class Transaction;
}

namespace receivables {

// The rows a movement list of the cost-centre correction shows: its table (CAIXA or CONTASP),
// the condition with its bound values, and the order.
struct MovementList {
    QString table;
    QString where;          // empty: the whole table; else "where ..." with :named values
    QVariantMap params;
    QString orderBy;        // a column: PLCON, HIST, HIST1 or DTLAN

    QStringList sql() const;
};

// The ORDER BY term of a column of the lists: the chart code (PLCON) in its numeric order, any
// other column as it is.
QString orderTerm(const QString& column);

// The whole table in an order: PLCON, HIST or HIST1.
MovementList wholeTable(const QString& table, const QString& orderBy);
// The expense movements of a period, by date: codes above 5000, compared as numbers.
MovementList expensesOfPeriod(const QString& table, const QDate& from, const QDate& to);
// The movements whose history holds the text, in any case, by code.
MovementList historyContaining(const QString& table, const QString& typed);

// Rewrites the history (HIST) of every payable of the list from the expense chart: a bill whose
// PLCON has a chart entry takes that entry's description, the first one of `chart` for the code;
// the others stay as they are. One statement per chart code, all in the caller's transaction;
// `progress` is told after each code (done, of). Returns how many bills changed.
int correctBillTitles(db::Transaction& transaction, const MovementList& bills,
                      const QList<QPair<QString, QString>>& chart, const std::function<void(int, int)>& progress);

} // namespace receivables
