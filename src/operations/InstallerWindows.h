#pragma once

namespace operations {

// Puts the installers' windows (register, list, recording, scheduling, payment, statement) in the
// window registry.
void registerInstallerWindows();

} // namespace operations
