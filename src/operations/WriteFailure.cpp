/*
 * Reports a failed write to the user, choosing the text by whether the engine raised the error
 * over a live connection.
 */
#include "operations/WriteFailure.h"

#include "platform/db/Error.h"
#include "platform/db/ErrorText.h"
#include "platform/ui/Messages.h"

namespace operations {

void showWriteFailure(const db::Error& error, const QString& failure) {
    if (db::isEngineError(error) && !error.isConnectionLost())
        ui::Messages::error(failure, {}, error.message());
    else
        ui::Messages::error(error.message());
}

} // namespace operations
