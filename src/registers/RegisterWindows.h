#pragma once

namespace registers {

// Lets the main menu open the registers built here through the window registry.
void registerWindows();

} // namespace registers
