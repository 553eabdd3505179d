/*
 * Ends database work in one of two ways: committed, or rolled back with a message shown, and the
 * returned bool says which. The variants do their own step first, then hand over to commitOrUndo;
 * a db::Error on the way goes to undo. Other exceptions pass through with no rollback here.
 * writeOneRow stands apart, with a transaction of its own.
 */
#include "shell/CommitOrUndo.h"

#include "platform/db/Error.h"
#include "platform/db/Statement.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Messages.h"

namespace shell {

namespace {

// Returns false in every case, so callers can return its result directly. The retaining rollback
// drops the changes but keeps the transaction going for the datasets that use it.
bool undo(db::Transaction& transaction, const QString& failure) {
    try {
        transaction.rollbackRetaining();
    } catch (const db::Error&) {
        // The message below is all the user can be told; the change was not kept either way.
    }
    ui::Messages::showMessage(failure);
    return false;
}

} // namespace

bool commitOrUndo(db::Transaction& transaction, const QString& failure) {
    try {
        transaction.commitRetaining();
        return true;
    } catch (const db::Error&) {
        return undo(transaction, failure);
    }
}

bool commitOrTell(db::Transaction& transaction, const PostingName& name,
                  const std::function<std::optional<DrawnRow>()>& drawn, const QString& lookUp,
                  const QString& failure) {
    QString storedDespiteLoss;
    try {
        storedDespiteLoss = commitTellingLoss([&] { transaction.commitRetaining(); }, transaction.database(), name,
                                              drawn, lookUp);
    } catch (const db::Error& e) {
        // A lost connection shows its own message in place of the general one.
        return undo(transaction, e.isConnectionLost() ? e.message() : failure);
    }
    // A text here means the commit went through although the connection was lost, so the user is
    // informed and the result is still true.
    if (!storedDespiteLoss.isEmpty())
        ui::Messages::information(storedDespiteLoss);
    return true;
}

bool postAndCommit(db::Query& dataset, db::Transaction& transaction, const QString& failure) {
    return postAndCommit(dataset, transaction, failure, failure);
}

bool postAndCommit(db::Query& dataset, db::Transaction& transaction, const QString& failure, const QString& conflict) {
    try {
        dataset.post();
    } catch (const db::Error& e) {
        // A lock or update conflict comes from another transaction on the same row, so it can have
        // its own text.
        return undo(transaction, e.isLockConflict() || e.isUpdateConflict() ? conflict : failure);
    }
    return commitOrUndo(transaction, failure);
}

bool removeAndCommit(db::Query& dataset, db::Transaction& transaction, const QString& failure) {
    try {
        dataset.remove();
    } catch (const db::Error&) {
        return undo(transaction, failure);
    }
    return commitOrUndo(transaction, failure);
}

void deleting(const std::function<void()>& step) {
    try {
        step();
    } catch (const DeleteFailed&) {
        // Passed on as it is, so nested calls do not wrap it twice.
        throw;
    } catch (const db::Error& e) {
        throw DeleteFailed(e);
    }
}

bool runAndCommit(db::Transaction& transaction, const std::function<void()>& work, const QString& failure) {
    try {
        work();
    } catch (const DeleteFailed&) {
        // A failed deletion has a fixed text, which takes the place of the caller's.
        return undo(transaction, kDeleteFailed);
    } catch (const db::Error&) {
        return undo(transaction, failure);
    }
    return commitOrUndo(transaction, failure);
}

bool writeOneRow(db::Database& database, const QString& sql, const QVariantMap& values, const QString& failure) {
    db::Transaction transaction(database);
    try {
        db::Statement statement(transaction, sql);
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            statement.bind(it.key(), it.value());
        statement.execute();
        // Exactly one row must change: with none or with several, control falls to the rollback
        // and the failure message.
        if (statement.affectedRows() == 1) {
            transaction.commit();
            return true;
        }
    } catch (const db::Error&) {
        // Told below, as the failure the user can act on.
    }
    try {
        if (transaction.isActive())
            transaction.rollback();
    } catch (const db::Error&) {
        // Nothing was kept either way.
    }
    ui::Messages::showMessage(failure);
    return false;
}

} // namespace shell
