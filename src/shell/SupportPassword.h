#pragma once

#include <QString>

#include <functional>

namespace db { class Database; }

namespace shell {

// Slows down guessing: the first three wrong tries cost nothing, each one after that makes the
// next try wait longer (1 s, 2 s, 4 s, ... up to 30 s). A right try starts the count again.
class TryThrottle {
public:
    using Clock = std::function<qint64()>;   // milliseconds of a steady clock
    explicit TryThrottle(Clock clock = {});

    // Milliseconds before the next try may be checked; 0 when it may be now.
    qint64 waitLeft() const;
    void failed();
    void succeeded();
    int failures() const { return failures_; }

    static constexpr int kFreeTries = 3;
    // The wait after that many wrong tries in a row.
    static qint64 delayAfter(int failures);

private:
    Clock clock_;
    int failures_ = 0;
    qint64 allowedAt_ = 0;
};

// The program's throttle of the support login: it outlives each login window.
TryThrottle& supportLoginThrottle();

// Whether the typed text is the support password of the parameter row (PARAM.SENHAMASTER, the first
// row), case and blanks counting. The value is kept as a salted hash like the users' passwords; a
// clear value set in the database matches once and is replaced by its hash at once. An empty
// stored value matches nothing: support mode stays shut until a password is set.
bool supportPasswordMatches(db::Database& database, const QString& typed);

} // namespace shell
