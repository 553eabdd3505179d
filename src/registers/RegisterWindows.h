#pragma once

namespace registers {

// Lets the main menu open the registers built here instead of their stand-ins.
void registerWindows();

} // namespace registers
