#pragma once

namespace operations {

// Puts the installers' windows (register, list, recording, scheduling, payment, statement) in the
// place of their stand-ins.
void registerInstallerWindows();

} // namespace operations
