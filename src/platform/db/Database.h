#pragma once

#include "platform/db/PreparedStatements.h"

#include <QString>

#include <cstdint>
#include <memory>

namespace Firebird { class IAttachment; }

namespace db {

// Where a database lives: a plain path opens the file through the embedded engine; "host:path" and
// "host/port:path" reach a server. A drive letter ("C:\...") is part of a plain path.
struct Location {
    QString host;     // empty for the embedded engine
    QString port;     // empty for the server's default
    QString path;

    static Location parse(const QString& text);
    bool isEmbedded() const { return host.isEmpty(); }
    // The connection string the client library expects.
    QString connectionString() const;
};

struct ConnectOptions {
    QString user = QStringLiteral("SYSDBA");
    QString password;
    // The role whose privileges the attachment acts with; none when empty. A role the user was
    // not granted is ignored by the engine.
    QString role;
    // New databases only: fsync on every commit. Tests turn it off.
    bool forcedWrites = true;
    int pageSize = 8192;
};

// One attachment to a database. Several attachments to one database may live in one process.
class Database {
public:
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    static std::unique_ptr<Database> attach(const QString& location, const ConnectOptions& options = {});
    // Creates a new database in dialect 1 with default character set WIN1252 and attaches to it.
    static std::unique_ptr<Database> create(const QString& location, const ConnectOptions& options = {});
    static bool exists(const QString& location);

    const Location& location() const { return location_; }
    Firebird::IAttachment* handle() const { return attachment_; }

    // Runs one statement with no parameters and no rows in a transaction of its own (DDL, scripts).
    void executeImmediate(const QString& sql);
    // Next value of a generator, drawn outside any caller's transaction.
    std::int64_t genId(const QString& generator, std::int64_t step = 1);

    // The statements kept prepared on this attachment (see Transaction::keepStatementsPrepared).
    PreparedStatements& preparedStatements() { return prepared_; }

    // Attaches again when the attachment is gone (the server restarted, say): called before an
    // operation starts an engine transaction. The loss was told by the error that met it; what the
    // transactions open on the lost attachment had written is gone with it. Only after an error of
    // the process told of a lost connection does it ask the server (one round trip); a failed
    // attempt is tried again at the next operation.
    void reattachIfLost();
    // Counts the attachments made by this object: transactions and statements of an earlier one
    // belong to a lost attachment.
    int attachmentGeneration() const { return generation_; }
    // How many lost connections the process met so far: an operation that lets a loss go without a
    // word (a rollback) can be told from one that met none.
    static unsigned connectionLossesSeen();

    void detach();

private:
    Database(Location location, ConnectOptions options, Firebird::IAttachment* attachment);
    static std::unique_ptr<Database> open(const QString& location, const ConnectOptions& options, bool create);

    Location location_;
    ConnectOptions options_;   // to attach again
    Firebird::IAttachment* attachment_ = nullptr;
    PreparedStatements prepared_;
    unsigned lossesSeen_;
    int generation_ = 0;
};

} // namespace db
