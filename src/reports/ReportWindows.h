#pragma once

namespace reports {

// Puts the report windows built here in the window registry (the program's start).
void registerWindows();

} // namespace reports
