#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace db {

class Database;
struct ConnectOptions;

// Splits a script into statements: ';' ends a statement outside quotes and comments, and
// "SET TERM" changes the terminator for procedure and trigger bodies.
QStringList splitScript(const QString& text);

// Runs the statements of a script in order. Definitions are committed before the first statement
// that writes rows, so those rows can go into tables the same script just made.
// progress, when given, hears the count of statements run so far and the total.
void runScript(Database& database, const QString& text,
               const std::function<void(int done, int total)>& progress = {});

// The .sql files of a folder (also a resource folder such as ":/schema"), in name order.
QStringList scriptFiles(const QString& folder);

// Creates a new database and runs the scripts on it, in order.
void createDatabaseFromScripts(const QString& location, const QStringList& files, const ConnectOptions& options);

} // namespace db
