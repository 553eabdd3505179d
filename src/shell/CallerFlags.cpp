/*
 * Keeps the one CallerFlags shared program-wide, created on first use.
 */
#include "shell/CallerFlags.h"

namespace shell {

CallerFlags& callerFlags() {
    static CallerFlags flags;
    return flags;
}

void resetCallerFlags() { callerFlags() = CallerFlags{}; }

} // namespace shell
