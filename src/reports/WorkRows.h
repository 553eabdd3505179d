#pragma once

#include <QString>
#include <QVariantMap>

#include <optional>

namespace db {
class Statement;
class Transaction;
}

namespace reports {

struct Period;

// The logged user's code as the work tables of the reports hold it (USUARIO, an integer).
int userCode();

// Runs a statement of the reports with its values bound; returns the rows it changed.
quint64 execute(db::Transaction& transaction, const QString& sql, const QVariantMap& values = {});
// Binds the values the statement's text names.
void bindValues(db::Statement& statement, const QVariantMap& values);
// The first column of the first row of a select, null when there is none.
QVariant selectValue(db::Transaction& transaction, const QString& sql, const QVariantMap& values = {});
// The values :D1 and :D2 of the period and :USUARIO of the user, with others added.
QVariantMap periodValues(const Period& period, const QVariantMap& more = {});
QVariantMap userValues(const QVariantMap& more = {});

// Removes the user's rows of a work table (a table name of the reports, never a typed text); a
// refusal comes out as shell::DeleteFailed, which shell::runAndCommit tells as a failed deletion.
void deleteUserRows(db::Transaction& transaction, const char* table);
// Removes the rows of a work table that belong to no user, likewise.
void deleteRowsWithoutUser(db::Transaction& transaction, const char* table);

// The whole number a text column holds (a customer's number in MOVIMENTO.CODCLI, a product's code
// in COD_PRODUTO): the number when the text is one, null otherwise, so that a join with the
// register's integer key never fails on a code that is not a number.
QString wholeNumberOf(const QString& column);

// Whether the item (of that alias of MOVIMENTO1) is of one of the period's orders (:D1 to :D2): its
// own TIPO '2' is not enough, since a slab order returned to reservation is a quote again while its
// items keep it.
QString itemOfPeriodsOrders(const QString& item);

// A work row's column left empty (null) for a missing amount or an empty text.
QVariant valueOrNull(const std::optional<double>& value);
QVariant textOrNull(const QString& text);
// A line's text after the blanks that indent it on the reports.
QString indented(int blanks, const QString& text);

} // namespace reports
