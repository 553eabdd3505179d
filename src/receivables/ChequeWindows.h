#pragma once

namespace receivables {

// Puts the windows of the received cheques in the window registry.
void registerChequeWindows();

} // namespace receivables
