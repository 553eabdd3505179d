#pragma once

namespace shell {

// Puts the administration windows built here in the place of their stand-ins (the program's start).
void registerWindows();

} // namespace shell
