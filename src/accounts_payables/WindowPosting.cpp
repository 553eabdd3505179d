/*
 * Runs one posting for a window and turns its outcome into a message and a bool, so the caller
 * only has to ask whether to go on.
 */
#include "accounts_payables/WindowPosting.h"

#include "platform/db/Error.h"
#include "platform/ui/Messages.h"

namespace accounts_payables {

bool postFromWindow(db::Database& database, const shell::PostingName& name, const QString& lookUp,
                    const std::function<CashPostingResult(db::Transaction&)>& operation, const QString& failure,
                    const std::function<void(const QString&)>& show) {
    const auto tell = [&](const QString& text) { show ? show(text) : ui::Messages::showMessage(text); };
    QString storedDespiteLoss;
    try {
        storedDespiteLoss = postTellingLoss(database, operation, name, lookUp);
    } catch (const CashPostingRefusal& refusal) {
        tell(refusal.text());
        return false;
    } catch (const db::Error& e) {
        tell(e.isLockConflict() || e.isConnectionLost() ? e.message() : failure);
        return false;
    }
    // An ordinary commit leaves this text empty and the user hears nothing. When it is filled, it
    // goes through Messages::information and not `show`, and the result is still true.
    if (!storedDespiteLoss.isEmpty())
        ui::Messages::information(storedDespiteLoss);
    return true;
}

} // namespace accounts_payables
