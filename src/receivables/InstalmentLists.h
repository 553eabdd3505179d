#pragma once

#include "receivables/Instalment.h"

#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <optional>

namespace db { class Transaction; }

namespace receivables {

// The lists of instalments the receiving window shows. Every value the user typed is bound; a
// list sorted by a grid column takes the column from a fixed list.

// "Todas", "Abertas", "Recebidas".
enum class ListFilter { All, Open, Received };

struct InstalmentList {
    QString condition;   // the where clause, empty for none, with its :parameters
    QString orderBy;     // a column of sortableColumns()
    QVariantMap params;

    QString select() const;
    // The list's "Total:" and "Saldo:", summed by the database rather than by walking the rows.
    QString totalsSelect() const;
};

// Every instalment still open, by due date (the window's opening).
InstalmentList openInstalments();
// The instalments whose customer name holds the text, whatever its case.
InstalmentList byCustomerName(const QString& typed, ListFilter filter);
// The same, in the order of one of the grid's columns; nullopt for a column not in the list.
std::optional<InstalmentList> byCustomerNameSortedBy(const QString& typed, ListFilter filter, const QString& column);
// Every instalment of an order, or of a customer, by due date.
InstalmentList byOrder(int order);
InstalmentList byCustomer(int customer);

// The columns the grid shows, which are the ones it may sort by.
const QStringList& sortableColumns();

// A typed number of an order or a customer: digits only, blanks around allowed; nullopt otherwise.
std::optional<int> typedNumber(const QString& text);

ListTotals listTotals(db::Transaction& transaction, const InstalmentList& list);

} // namespace receivables
