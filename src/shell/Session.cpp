/*
 * Holds the one logged user of the process and answers permission questions about it. The userHas
 * and userIs tests pass its stored texts to the checks of Rights and stay silent. The require
 * versions send the answer through orRefuse, which shows the refusal when it is negative and hands
 * the answer back unchanged.
 */
#include "shell/Session.h"

#include "platform/ui/Messages.h"
#include "shell/Rights.h"

namespace shell {

namespace {
LoggedUser& user() {
    static LoggedUser u;
    return u;
}

bool orRefuse(bool granted) {
    if (!granted)
        refuse();
    return granted;
}
} // namespace

void refuse(const QString& text, const QString& caption) {
    const QString said = text.isEmpty() ? refusal::standard : text;
    if (caption.isEmpty())
        ui::Messages::showMessage(said);
    else
        ui::Messages::warning(said, caption);
}

const LoggedUser& currentUser() { return user(); }
void setCurrentUser(const LoggedUser& u) { user() = u; }
void clearCurrentUser() { user() = LoggedUser{}; }

bool userHasPosition(int position) { return grantsPosition(user().libera, position); }
bool userIsAdministrator() { return isAdministrator(user().master); }
bool userIsAdministratorOrHas(int position) { return administratorOrPosition(user().master, user().libera, position); }

bool requirePosition(int position) { return orRefuse(userHasPosition(position)); }
bool requireAdministrator() { return orRefuse(userIsAdministrator()); }
bool requireAnyPosition(std::initializer_list<int> positions) {
    // An empty list stays refused. The loop asks userHasPosition rather than requirePosition, so
    // several denied positions show a single refusal.
    bool granted = false;
    for (int p : positions)
        granted = granted || userHasPosition(p);
    return orRefuse(granted);
}
bool requireAdministratorOrPosition(int position) { return orRefuse(userIsAdministratorOrHas(position)); }

} // namespace shell
