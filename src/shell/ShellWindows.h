#pragma once

namespace shell {

// Puts the administration windows built here in the window registry (the program's start).
void registerWindows();

} // namespace shell
