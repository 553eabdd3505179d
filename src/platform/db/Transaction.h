#pragma once

#include <QList>
#include <QString>

#include <cstdint>
#include <functional>

namespace Firebird { class ITransaction; }
namespace db::fb { class Status; }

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
    // One operation that reads what decides its writes and writes them (a posting): read
    // committed reading only the last committed version of a row, no wait, reads and writes in
    // one engine transaction. A row another transaction is changing is a lock conflict at once,
    // never passed over for an older version, so no read misses a row that exists.
    static TransactionParams posting() { return {Isolation::ReadCommitted, false, false, false}; }
    // The database's default: snapshot + wait.
    static TransactionParams snapshot() { return {Isolation::Snapshot, false, true, false}; }
};

// What happens to a transaction still active when its object goes away.
enum class EndAction { Commit, Rollback };

// A window's transaction. Started on demand by the first statement that needs it, or by start().
//
// A read-committed, read-write transaction is two on the engine, so that a window open all day
// never holds back the engine's garbage collection:
// - reading (the datasets' cursors, selects, generators) runs in a read-only read-committed
//   transaction, which the engine counts as committed from its start; it may live with the window;
// - writing runs in a read-write transaction started by the first write and ended by the next
//   commit or rollback. The retaining forms end it too (a hard commit or rollback): the datasets'
//   cursors live on the reading side and keep fetching. While a write transaction is open, reads
//   run in it, so they see what it wrote; a dataset opened then is opened again on the reading
//   side when it ends, on the same row. Only while a bare statement's cursor is still open in it
//   does a retaining end keep it going, as the engine's retaining forms do.
// A snapshot or read-only transaction is one on the engine, and so is a posting (below).
//
// Why a read that decides a write never runs on the reading side: the engine counts a read-only
// read-committed transaction as committed from its start and so keeps no older row version for
// it. A read that meets a row another transaction is changing goes back to the version before;
// when that writer commits and the next one's garbage collection removes that older version
// meanwhile, the read returns no row for a row that exists (seen on a server with several
// workstations moving one balance: about one read in 30,000). A read-committed read that takes
// record versions, read-only or not, is exposed to it; one that reads only the last committed
// version is not. Lists and lookups that decide nothing read on the reading side; a posting reads
// and writes in a posting transaction.
// A hard commit or rollback closes the datasets that run in the transaction.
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

    // Statements made in this transaction are taken from those kept prepared on the attachment
    // and kept there for the next use when they go (what a posting run again and again wants).
    bool keepsStatementsPrepared() const { return keepsStatementsPrepared_; }
    void keepStatementsPrepared() { keepsStatementsPrepared_ = true; }
    // Once per transaction, before its first statement is taken: frees the kept statements when
    // another attachment has changed a table since they were kept (a statement prepared before goes
    // on storing and checking the table as it was).
    void checkKeptStatementsCurrent();

    // Datasets in an auto-commit transaction commit after every post and delete.
    bool autoCommit() const { return autoCommit_; }
    void setAutoCommit(bool on) { autoCommit_ = on; }

    void start();
    bool isActive() const { return reader_ != nullptr || writer_ != nullptr; }
    // Reading and writing run in separate engine transactions (read committed, read-write).
    bool splitsWrites() const { return splits(); }
    // Its reads run where it writes, in a mode in which no read misses a row committed before
    // it: what a posting, whose reads decide its writes, needs (TransactionParams::posting()).
    bool cannotMissCommittedRows() const;
    // A write transaction of a split transaction is open: something was written and not yet
    // committed or rolled back.
    bool isWriting() const { return writer_ != nullptr && splits(); }
    // A commit whose answer the lost connection took is told as such (Error::isOutcomeUnknown):
    // what it wrote may be stored.
    void commit();
    void commitRetaining();
    // A rollback never fails for a lost connection: the handles are let go and the server ends
    // what they held.
    void rollback();
    void rollbackRetaining();
    // Rolls back every transaction of the process that is still active (the program stopping
    // without questions: what was not committed is given up). Failures are ignored.
    static void rollbackEveryActive();

    // The engine transaction reads run in, and the one writes run in, started when needed.
    Firebird::ITransaction* readHandle();
    Firebird::ITransaction* writeHandle();
    Firebird::ITransaction* handle() { return writeHandle(); }

    // Next value of a generator, drawn in this transaction.
    std::int64_t genId(const QString& generator, std::int64_t step = 1);

    // A named point inside the write transaction that a failed step goes back to.
    void savepoint(const QString& name);
    void rollbackToSavepoint(const QString& name);

    // Datasets register themselves so that a hard end closes them.
    void addDataset(Query* query);
    void removeDataset(Query* query);

    // Statements report the cursors they open in the write transaction, which then cannot end
    // without closing them. The returned ticket is given back on closing.
    int cursorOpened(Firebird::ITransaction* handle);
    void cursorClosed(int ticket);

private:
    // Read committed with record versions and read-write: reading and writing run in separate
    // engine transactions.
    bool splits() const;
    Firebird::ITransaction* startEngine(bool readOnly);
    void endWrite(bool commit);
    void retain(bool commit);
    Firebird::ITransaction* startedWriter();
    // The handles were started on an attachment that was lost and replaced since.
    bool onLostAttachment() const;
    void endEngine(Firebird::ITransaction*& handle, bool commit);
    // Runs an end of the engine transaction; whether the engine answered. When the connection is
    // lost the handles are let go, and a commit of what was written is told as a result not known.
    bool endOnEngine(bool commit, bool writes, const std::function<void(fb::Status&)>& end);
    void closeDatasets();
    void release();
    // Before the engine transactions are used: attaches again when the attachment was lost and lets
    // go the handles started on the lost one.
    void leaveLostAttachment();

    Database* database_;
    TransactionParams params_;
    EndAction endAction_;
    bool autoCommit_ = false;
    bool keepsStatementsPrepared_ = false;
    bool keptStatementsChecked_ = false;
    Firebird::ITransaction* reader_ = nullptr;   // reading side of a split transaction
    Firebird::ITransaction* writer_ = nullptr;   // writing side, or the only one
    int writerGeneration_ = 0;                   // counts the write transactions started
    int writeCursors_ = 0;                       // cursors open in the current one
    int attachmentGeneration_ = 0;               // of the attachment the handles were started on
    // What it wrote went with a lost attachment: no more is written nor committed in it until it
    // is rolled back, so what follows is never committed without what went before.
    bool writesLost_ = false;
    // A statement that writes ran in the write transaction since it started.
    bool wrote_ = false;
    QList<Query*> datasets_;
};

} // namespace db
