#pragma once

namespace program {

// Every window of the system put in the registry the main menu and toolbar open them from: what
// the program does at its start, and what a test of the whole program does before it.
void registerAllWindows();

} // namespace program
