#include "shell/CommitOrUndo.h"

#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Messages.h"

namespace shell {

bool commitOrUndo(db::Transaction& transaction, const QString& failure) {
    try {
        transaction.commitRetaining();
        return true;
    } catch (const db::Error&) {
        try {
            transaction.rollbackRetaining();
        } catch (const db::Error&) {
            // The message below is all the user can be told; the change was not kept either way.
        }
        ui::Messages::showMessage(failure);
        return false;
    }
}

bool postAndCommit(db::Query& dataset, db::Transaction& transaction, const QString& failure) {
    try {
        dataset.post();
    } catch (const db::Error&) {
        try {
            transaction.rollbackRetaining();
        } catch (const db::Error&) {
        }
        ui::Messages::showMessage(failure);
        return false;
    }
    return commitOrUndo(transaction, failure);
}

} // namespace shell
