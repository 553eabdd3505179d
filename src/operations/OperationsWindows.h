#pragma once

namespace operations {

// Puts the production, delivery and installation windows built here in the window registry (the
// program's start).
void registerWindows();

} // namespace operations
