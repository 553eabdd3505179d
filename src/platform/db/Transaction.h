#pragma once

#include <QList>
#include <QString>

#include <cstdint>

namespace Firebird { class ITransaction; }

namespace db {

class Database;
class Query;

struct TransactionParams {
    enum class Isolation { ReadCommitted, Snapshot };
    Isolation isolation = Isolation::ReadCommitted;
    bool recordVersion = true;   // read committed: read the last committed version, do not wait for it
    bool wait = false;           // wait for a row another transaction holds, or fail at once
    bool readOnly = false;

    // read_committed + rec_version + nowait: what the windows use.
    static TransactionParams readCommitted() { return {}; }
    // The database's default: snapshot + wait.
    static TransactionParams snapshot() { return {Isolation::Snapshot, false, true, false}; }
};

// What happens to a transaction still active when its object goes away.
enum class EndAction { Commit, Rollback };

// One database transaction. Started on demand by the first statement that needs it, or by start().
// A hard commit or rollback closes the datasets that run in it; the retaining forms keep their cursors.
class Transaction {
public:
    explicit Transaction(Database& database, TransactionParams params = TransactionParams::readCommitted(),
                         EndAction endAction = EndAction::Rollback);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    Database& database() const { return *database_; }
    const TransactionParams& params() const { return params_; }
    void setParams(const TransactionParams& params);

    EndAction endAction() const { return endAction_; }
    void setEndAction(EndAction action) { endAction_ = action; }

    // Datasets in an auto-commit transaction commit (retaining) after every post and delete.
    bool autoCommit() const { return autoCommit_; }
    void setAutoCommit(bool on) { autoCommit_ = on; }

    void start();
    bool isActive() const { return handle_ != nullptr; }
    void commit();
    void commitRetaining();
    void rollback();
    void rollbackRetaining();

    // The engine's handle, starting the transaction when it is not active.
    Firebird::ITransaction* handle();

    // Next value of a generator, drawn in this transaction.
    std::int64_t genId(const QString& generator, std::int64_t step = 1);

    // Datasets register themselves so that a hard end closes them.
    void addDataset(Query* query);
    void removeDataset(Query* query);

private:
    void closeDatasets();
    void release();

    Database* database_;
    TransactionParams params_;
    EndAction endAction_;
    bool autoCommit_ = false;
    Firebird::ITransaction* handle_ = nullptr;
    QList<Query*> datasets_;
};

} // namespace db
