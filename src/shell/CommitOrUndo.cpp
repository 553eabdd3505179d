#include "shell/CommitOrUndo.h"

#include "platform/db/Error.h"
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

} // namespace shell
