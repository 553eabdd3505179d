#pragma once

namespace order_printing {

// Puts the order search and printout windows built here in the place of their stand-ins (the program's start).
void registerWindows();

} // namespace order_printing
