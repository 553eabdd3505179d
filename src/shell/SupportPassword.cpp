#include "shell/SupportPassword.h"

#include "platform/db/Error.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "shell/PasswordHash.h"

#include <QElapsedTimer>

#include <algorithm>

namespace shell {

namespace {

qint64 steadyNow() {
    static QElapsedTimer started = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return started.elapsed();
}

} // namespace

TryThrottle::TryThrottle(Clock clock) : clock_(clock ? std::move(clock) : Clock(steadyNow)) {}

qint64 TryThrottle::delayAfter(int failures) {
    if (failures <= kFreeTries)
        return 0;
    const int doublings = std::min(failures - kFreeTries - 1, 5);
    return std::min<qint64>(1000LL << doublings, 30000);
}

qint64 TryThrottle::waitLeft() const { return std::max<qint64>(0, allowedAt_ - clock_()); }

void TryThrottle::failed() {
    ++failures_;
    allowedAt_ = clock_() + delayAfter(failures_);
}

void TryThrottle::succeeded() {
    failures_ = 0;
    allowedAt_ = 0;
}

TryThrottle& supportLoginThrottle() {
    static TryThrottle throttle;
    return throttle;
}

bool supportPasswordMatches(db::Database& database, const QString& typed) {
    db::Transaction tr(database, db::TransactionParams::readCommitted(), db::EndAction::Rollback);
    db::Statement read(tr, QStringLiteral("select first 1 CODIGO, SENHAMASTER from PARAM order by CODIGO"));
    read.openCursor();
    if (!read.fetch())
        return false;
    const QVariant codigo = read.value(0);
    const QString stored = read.value(1).toString();
    read.closeCursor();
    if (stored.isEmpty() || !passwordMatches(typed, stored))
        return false;
    if (!isPasswordHash(stored)) {
        // Set in clear by hand: kept as a hash from its first use on. Only the value just read is
        // replaced, so a password changed meanwhile is left as it is.
        try {
            db::Statement update(tr, QStringLiteral("update PARAM set SENHAMASTER = :SENHA "
                                                    "where CODIGO = :CODIGO and SENHAMASTER = :ANTERIOR"));
            update.bind(QStringLiteral("SENHA"), hashPassword(typed));
            update.bind(QStringLiteral("CODIGO"), codigo);
            update.bind(QStringLiteral("ANTERIOR"), stored);
            update.execute();
            tr.commit();
        } catch (const db::Error&) {
            // Left in clear (the row is being written elsewhere); the next use tries again.
        }
    }
    return true;
}

} // namespace shell
