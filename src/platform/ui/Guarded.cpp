/*
 * Turns exceptions that escape a handler into message boxes and a plain true or false, and makes
 * closing steps report a lost connection that raised no error.
 */
#include "platform/ui/Guarded.h"

#include "platform/db/Error.h"
#include "platform/db/ErrorText.h"
#include "platform/db/Database.h"
#include "platform/ui/Messages.h"

#include <exception>

namespace ui {

bool runGuarded(const std::function<void()>& handler) {
    try {
        handler();
        return true;
    } catch (const db::Abort&) {
        return false;
    } catch (const db::Error& e) {
        // The engine's text is no message for a user: it stays behind the message, for support.
        if (!db::isEngineError(e))
            Messages::error(e.message());
        else
            Messages::error(db::userMessage(e), {}, e.message());
    } catch (const std::exception& e) {
        Messages::error(QString::fromUtf8(e.what()));
    }
    return false;
}

void runClosing(const std::function<void()>& steps) {
    const unsigned lossesBefore = db::Database::connectionLossesSeen();
    // False means the steps already ended in an error or an abort, so the loss is told only after
    // a full run; throwing it reuses the reporting above.
    if (runGuarded(steps) && db::Database::connectionLossesSeen() != lossesBefore)
        runGuarded([] { throw db::Error::connectionLost(); });
}

} // namespace ui
