#pragma once

namespace order_printing {

// Registers with the product order window how its summary and its delivery manifest are printed:
// each built from the window's controls and datasets and shown in the modal preview.
void registerVendasPrintForms();

} // namespace order_printing
