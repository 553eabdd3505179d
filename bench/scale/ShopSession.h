#pragma once

#include "platform/db/Database.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Modal.h"
#include "platform/ui/ScriptedMessages.h"
#include "platform/ui/ScriptedModal.h"
#include "scale/ShopData.h"
#include "shell/Session.h"
#include "shell/U_DM.h"

#include <memory>

namespace scale {

// The program as the window benchmarks run it on the shop's data: the data module attached to the
// generated database, a user with every right logged in, and the scripted message and modal hosts.
struct ShopSession {
    std::unique_ptr<TDM> dm;
    ui::ScriptedMessages messages;
    ui::ScriptedModal modal;

    explicit ShopSession(const ShopSizes& sizes) : ShopSession(shopDatabase(sizes)) {}
    // The program on another file of the shop's data (a copy).
    explicit ShopSession(const QString& path) {
        dm = std::make_unique<TDM>(path, db::ConnectOptions{});
        setDM(dm.get());
        shell::setCurrentUser({QStringLiteral("00001"), QStringLiteral("OPERADOR"), QString(140, QLatin1Char('S')),
                               QStringLiteral("N")});
        ui::Messages::setHost(&messages);
        ui::setModalHost(&modal);
    }
};

// The one session of a benchmark process that needs nothing more, on the shop of those sizes, made
// at its first use; and the database it works on.
inline ShopSession& sharedSession(const ShopSizes& sizes) {
    static ShopSession session(sizes);
    return session;
}
inline db::Database& sharedDatabase(const ShopSizes& sizes) { return sharedSession(sizes).dm->IBDatabase1(); }

} // namespace scale
