#pragma once

namespace operations {

// Puts the production, delivery and installation windows built here in the place of their
// stand-ins (the program's start).
void registerWindows();

} // namespace operations
