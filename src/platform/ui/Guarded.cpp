#include "platform/ui/Guarded.h"

#include "platform/db/Error.h"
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
        Messages::error(e.message());
    } catch (const std::exception& e) {
        Messages::error(QString::fromUtf8(e.what()));
    }
    return false;
}

} // namespace ui
