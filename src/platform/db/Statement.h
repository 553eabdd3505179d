#pragma once

#include "platform/db/Column.h"
#include "platform/db/NamedParams.h"

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <QVector>

#include <memory>

namespace Firebird {
class IStatus;
class IStatement;
class IResultSet;
class IMessageMetadata;
}

namespace db {

class InputMessage;
class PreparedStatements;
class Transaction;

// A prepared statement with named parameters (":NAME"), run in a transaction.
// Prepared once; run as often as needed with new values.
class Statement {
public:
    Statement(Transaction& transaction, const QString& sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Transaction& transaction() const { return *transaction_; }
    // Statements run in the transaction given here from now on (same attachment).
    void setTransaction(Transaction& transaction);
    const QString& sql() const { return sql_; }

    const QStringList& paramNames() const { return names_; }
    bool hasParam(const QString& name) const { return paramIndex(name) >= 0; }
    // Index of a name in paramNames(), -1 when the text does not use it.
    int paramIndex(const QString& name) const;
    // Binds every occurrence of the name. Unknown names are an error.
    void bind(const QString& name, const QVariant& value);
    // Binds each value to the parameter of its name.
    void bind(const QVariantMap& values);
    void bindAt(int paramIndex, const QVariant& value);
    void clearBindings();

    // True when running the statement gives rows (a select).
    bool hasCursor() const { return hasCursor_; }
    // Prepared on the database's attachment of now, not on one that was lost since.
    bool onCurrentAttachment() const;
    // A plain select, which runs on the transaction's reading side; everything else writes.
    bool onlyReads() const { return onlyReads_; }
    // The open cursor runs in the transaction's write transaction (it ends with it).
    bool isCursorInWriteTransaction() const { return cursor_ != nullptr && cursorTicket_ >= 0; }

    // Runs a statement that gives no rows; a single returned row (RETURNING, EXECUTE PROCEDURE)
    // can be read with value().
    void execute();
    quint64 affectedRows() const;
    // How the engine runs the statement ("PLAN (CLIENTES ORDER ...)"), to check that an index is used.
    QString plan() const;

    void openCursor();
    bool fetch();
    void closeCursor();
    bool isCursorOpen() const { return cursor_ != nullptr; }
    // The last fetched row, each column's value by the column's name.
    QVariantMap rowValues() const;
    // Runs the select and gives its first row, each column's value by the column's name; empty
    // when it gives no row.
    QVariantMap firstRow();

    const QVector<Column>& columns() const { return columns_; }
    // The raw message of the last fetched row.
    const QByteArray& rowBuffer() const { return outBuffer_; }
    // A column of the last fetched row; blobs are read in the statement's transaction.
    QVariant value(int column) const;
    QVariant value(const QString& column) const;
    int columnIndex(const QString& name) const;

private:
    Transaction* transaction_;
    QString sql_;
    NamedParams params_;
    QStringList names_;                   // distinct parameter names
    QVector<QVector<int>> positionsOf_;   // "?" positions of each name
    QVector<QVariant> values_;            // per "?" position
    Firebird::IStatement* statement_ = nullptr;
    Firebird::IMessageMetadata* outMetadata_ = nullptr;
    Firebird::IResultSet* cursor_ = nullptr;
    Firebird::IStatus* fetchStatus_ = nullptr;   // kept for the calls made once per row
    std::unique_ptr<InputMessage> input_;
    PreparedStatements* keptIn_ = nullptr;   // where the statement goes back when done; null: freed
    QByteArray keptText_;
    int keptGeneration_ = 0;
    int attachmentGeneration_ = 0;
    bool changesSchema_ = false;
    QVector<Column> columns_;
    QByteArray outBuffer_;
    bool hasCursor_ = false;
    bool onlyReads_ = false;
    int cursorTicket_ = -1;   // from Transaction::cursorOpened
};

} // namespace db
