#pragma once

namespace purchasing_stock {

// Puts the purchasing and stock windows built here in the window registry (the program's start).
void registerWindows();

} // namespace purchasing_stock
