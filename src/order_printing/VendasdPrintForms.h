#pragma once

namespace order_printing {

// Registers with the slab order window how its printouts are shown (the slab quote, its
// confirmations, the summary, the check list, the delivery manifest and the rules), each built
// from the window's controls and datasets and shown in the modal preview.
void registerVendasdPrintForms();

} // namespace order_printing
