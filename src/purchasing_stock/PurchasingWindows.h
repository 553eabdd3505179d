#pragma once

namespace purchasing_stock {

// Puts the purchasing and stock windows built here in the place of their stand-ins (the program's start).
void registerWindows();

} // namespace purchasing_stock
