#pragma once

// The one place that talks to the engine's entry points. Internal to the data layer.

#include <firebird/Interface.h>

#include <QString>

namespace db::fb {

// Character sets as the engine numbers them.
constexpr unsigned kCharSetOctets = 1;
constexpr unsigned kCharSetUtf8 = 4;
constexpr unsigned kCharSetUnicodeFss = 3;

Firebird::IMaster* master();
Firebird::IUtil* util();
Firebird::IProvider* provider();

// Status holder for one call sequence: errors become db::Error. The status object itself is made
// once per thread and reused: an engine call that fails throws at once, so holders never overlap
// in a way that matters, and a fresh allocation per call was a measurable share of fetching.
class Status {
public:
    Status();
    // Uses a status object the caller keeps (one per statement, for its per-row calls).
    explicit Status(Firebird::IStatus* status);
    ~Status() = default;
    Status(const Status&) = delete;
    Status& operator=(const Status&) = delete;

    Firebird::ThrowStatusWrapper* operator&() { return &wrapper_; }
    Firebird::ThrowStatusWrapper* get() { return &wrapper_; }

private:
    Firebird::IStatus* status_;
    Firebird::ThrowStatusWrapper wrapper_;
};

// Converts the engine's exception into db::Error and throws it. A lost connection is told in the
// program's words and counted.
[[noreturn]] void rethrow(const Firebird::FbException& e);

// How many errors of the process told of a lost connection: an attachment looks whether it is still
// there only when this moved since it last looked.
unsigned connectionLossesSeen();

// Runs f, translating the engine's exceptions.
template <typename F>
auto call(F&& f) -> decltype(f()) {
    try {
        return f();
    } catch (const Firebird::FbException& e) {
        rethrow(e);
    }
}

} // namespace db::fb
