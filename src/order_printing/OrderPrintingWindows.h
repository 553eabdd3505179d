#pragma once

namespace order_printing {

// Puts the order search and printout windows built here in the window registry (the program's start).
void registerWindows();

} // namespace order_printing
