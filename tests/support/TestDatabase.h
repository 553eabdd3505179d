#pragma once

#include "platform/db/Database.h"

#include <QString>

#include <memory>

namespace testsupport {

// The database every test starts from: made once per run from the schema scripts.
QString templateDatabase();

// A fresh copy of the template database for one test, removed afterwards.
class TestDatabase {
public:
    TestDatabase();
    // A fresh copy of another database file, which a test program made once for its tests.
    explicit TestDatabase(const QString& source);
    ~TestDatabase();
    TestDatabase(const TestDatabase&) = delete;
    TestDatabase& operator=(const TestDatabase&) = delete;

    db::Database& db() { return *database_; }
    const QString& path() const { return path_; }
    // A second attachment to the same database, as another window or workstation would hold.
    std::unique_ptr<db::Database> attachAnother() const;
    // Runs a statement with no parameters in a transaction of its own.
    void exec(const QString& sql) { database_->executeImmediate(sql); }

private:
    QString path_;
    std::unique_ptr<db::Database> database_;
};

// A path for a database file of the run's own, removed when the run ends.
QString scratchDatabasePath();

// Connection settings for databases made by tests: no fsync per commit.
db::ConnectOptions testConnectOptions();

} // namespace testsupport
