#pragma once

namespace order_printing {

// Registers with the product order window how its printouts are shown (quotes, confirmations,
// summary, delivery manifest, companion sheets): each built from the window's controls and
// datasets and shown in the modal preview.
void registerVendasPrintForms();

} // namespace order_printing
