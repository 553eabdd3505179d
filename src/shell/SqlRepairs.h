#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace db { class Database; }

namespace shell {

// The data repairs of the SQL window. Each runs in one transaction of its own and commits once at
// its end, or rolls back and keeps nothing; what it did is told in the result.
namespace repairs {

struct Result {
    bool kept = false;     // committed
    int changed = 0;       // rows written
    int skipped = 0;       // rows left as they were (texts that are not dates, say)
    QString message;       // what to tell the user
};

using Progress = std::function<void(int done, int total)>;

// Fills LANCRE.PEDIDO from the receipt texts: "PEDIDO Nº <number>- <name>" (the number within
// characters 11 to 16) and "ESTORNO DO RECEBIMENTO DO PEDIDO Nº <number>" (characters 37 to 42);
// only the digits among those characters count.
Result receiptOrderNumbers(db::Database& database, const Progress& progress = {});
// The order number a receipt text holds, or -1 when it holds none.
int receiptOrderNumber(const QString& history);

// Appends a customer per line of the text file: the name in the first field, the telephone in the
// second, fields separated by "@" (see splitFields). Every line is read, the last one too with or
// without its line break; blank lines are passed over. A path that is not a regular file, or a line
// with fewer than two fields, imports nothing.
Result importCustomers(db::Database& database, const QString& path, const Progress& progress = {});
// The fields of an import line: "@" separates them, a blank outside double quotes does too, a
// field in double quotes may hold blanks and "@" ("" stands for a quote); "@@" gives an empty
// field and a final "@" an empty last one.
QStringList splitFields(const QString& line);

// Fills MOVIMENTO.DT_ENTREGA of the orders from the delivery deadline typed as a date (dd/mm/yyyy);
// deadlines that are not dates are left alone and counted.
Result deliveryDates(db::Database& database, const Progress& progress = {});

} // namespace repairs

} // namespace shell
