#pragma once

// What the printouts of both order windows take from the window alike: the document as shown,
// the summary's and the rules sheet's headers, the latest currency quotes.

#include "order_printing/PrintedOrder.h"
#include "order_printing/U_Normas.h"
#include "order_printing/U_Resumo.h"

#include <type_traits>
#include <utility>

namespace orders_products {
class OrderWindowBase;
}

namespace order_printing {

// The document shown in the window; the customer is the one of that code.
PrintedOrder printedOrderOf(orders_products::OrderWindowBase& window, const QString& customerCode);
// The summary's header and the rules sheet's, from the window's controls and rows.
ResumoHeader summaryHeaderOf(orders_products::OrderWindowBase& window);
NormasHeader rulesHeaderOf(orders_products::OrderWindowBase& window);
// A column of the located customer's row, empty when none is located.
QString customerText(orders_products::OrderWindowBase& window, const char* column);

// A quote, confirmation or sheet of the document built and previewed modally over the window.
template <class Form, class Window>
void previewDocument(Window& window, PrintedOrder order) {
    if constexpr (std::is_constructible_v<Form, PrintedOrder, db::Transaction&>) {
        Form form(std::move(order), window.Transtemp());
        form.preview(&window);
    } else {
        Form form(std::move(order));
        form.preview(&window);
    }
}

} // namespace order_printing
