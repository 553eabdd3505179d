#pragma once

namespace receivables {

// Puts the receivables windows built here in the window registry (the program's start).
void registerWindows();

} // namespace receivables
