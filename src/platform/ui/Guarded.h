#pragma once

#include <functional>
#include <type_traits>
#include <utility>

namespace ui {

// Runs a handler the way the original platform ran every event: an error escaping it (db::Error,
// std::exception) is shown in the error box and the rest of the handler is abandoned; db::Abort
// ends it silently. Returns true when the handler ran to its end. Qt cannot carry an exception
// through its event loop, so every handler that may fail runs through here.
bool runGuarded(const std::function<void()>& handler);

// Runs what a closing window does to its datasets and transactions as runGuarded does. A rollback
// that finds the connection lost lets its handles go without a word, so the window always closes;
// the loss it met is told here, once.
void runClosing(const std::function<void()>& steps);

// Wraps a handler for QObject::connect: ui::guarded([this] { ... }), or a handler that takes the
// signal's arguments.
template <class F>
auto guarded(F handler) {
    return [handler = std::move(handler)](auto&&... args) {
        runGuarded([&] {
            if constexpr (std::is_invocable_v<const F&, decltype(args)...>)
                handler(std::forward<decltype(args)>(args)...);
            else
                handler();
        });
    };
}

} // namespace ui
