#pragma once

namespace receivables {

// Puts the receivables windows built here in the place of their stand-ins (the program's start).
void registerWindows();

} // namespace receivables
