#pragma once

namespace receivables {

// Puts the windows of the received cheques in the place of their stand-ins.
void registerChequeWindows();

} // namespace receivables
