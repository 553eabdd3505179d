/*
 * Ties the names of the slab order window's printouts to the functions that build and preview
 * them. Handlers are registered for the common window type, and a wrapper narrows the window to
 * TF_Vendasd before calling the slab function. Quotes, confirmations and the check list go through
 * printDocument, while the summary and manifest fill their own headers from the controls. Each
 * reads the window when it runs, not when it is registered.
 */
#include "order_printing/VendasdPrintForms.h"

#include "order_printing/CompanionSheets.h"
#include "order_printing/OrderWindowPrinting.h"
#include "order_printing/PrintedOrder.h"
#include "order_printing/QuoteForms.h"
#include "order_printing/SlabCompanionSheets.h"
#include "order_printing/SlabDocumentForms.h"
#include "order_printing/U_Resumo.h"
#include "orders_products/OrderPrintForms.h"
#include "orders_products/U_Vendasd.h"
#include "orders_products/VendasVariables.h"
#include "platform/db/Query.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DbComboBox.h"
#include "platform/ui/Edit.h"
#include "platform/ui/MaskEdit.h"
#include "platform/ui/Messages.h"
#include "shell/TREdit.h"

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>

#include <type_traits>

namespace order_printing {

namespace vendasd_print_forms {

// Surrounding blanks are cut here, in one place, so that the manifest and the other documents look
// up the same code.
QString customerCode(TF_Vendasd& w) { return w.Edit5()->text().trimmed(); }

// The slab document shown in the window, as its quote, confirmations and sheets print it.
PrintedOrder printedOrder(TF_Vendasd& w) { return printedOrderOf(w, customerCode(w)); }

template <class Form>
void printDocument(TF_Vendasd& w) {
    previewDocument<Form>(w, printedOrder(w));
}

void printSummary(TF_Vendasd& w) {
    ResumoHeader h = summaryHeaderOf(w);
    // summaryHeaderOf fills what both order windows have in common; the slab values are added
    // afterwards and must be in place before the form is built from the header.
    h.slab = true;
    h.frete = w.RealEdit23()->Value();
    h.totalRT = orders_products::vendasdVariables().TotalRT;   // TotalRTd
    h.full = orders_products::vendasdVariables().TipoResumo != QLatin1String("2");
    TF_Resumo form(h, w.Transtemp());
    form.preview(&w);
}

void printManifest(TF_Vendasd& w) {
    RomaneiodHeader h;
    h.pedido = w.RadioButton2()->isChecked();
    h.numero = w.Edit1()->text();
    h.data = w.MaskEdit1()->text();
    h.vendedor = w.DBLookupComboBox1()->keyValue().toString();
    h.cliente = readCustomer(w.Transtemp(), customerCode(w));
    // An empty map means that no customer was read for the code; returning here keeps a manifest
    // without customer data from being shown.
    if (h.cliente.isEmpty()) {
        ui::Messages::showMessage(orders_products::kManifestCustomerNotFound);
        return;
    }
    TF_Romaneiod form(h, w.Transtemp());
    form.preview(&w);
}

} // namespace vendasd_print_forms

void registerVendasdPrintForms() {
    namespace f = vendasd_print_forms;
    // Registered for any order window, shown only for the slab window.
    auto registerSlabPrintForm = [](const QString& name, void (*form)(TF_Vendasd&)) {
        // The function pointer is captured by value because the parameter is gone once this helper
        // returns, while the handler runs later.
        orders_products::registerWindowPrintForm(name, [form](orders_products::OrderWindowBase& w) {
            // qobject_cast gives null for a window of another class, and the handler then does
            // nothing.
            if (auto* slab = qobject_cast<TF_Vendasd*>(&w))
                form(*slab);
        });
    };
    registerSlabPrintForm(QStringLiteral("TF_Impedido_dd"), f::printDocument<TF_Impedido_dd>);
    registerSlabPrintForm(QStringLiteral("TF_Impedido_im"), f::printDocument<TF_Impedido_im>);
    registerSlabPrintForm(QStringLiteral("TF_Impevenda_dd"), f::printDocument<TF_Impevenda_dd>);
    registerSlabPrintForm(QStringLiteral("TF_Impevenda_add"), f::printDocument<TF_Impevenda_add>);
    registerSlabPrintForm(QStringLiteral("TF_Impevenda"), f::printDocument<TF_Impevenda>);
    registerSlabPrintForm(QStringLiteral("TF_Check_L"), f::printDocument<TF_Check_L>);
    registerSlabPrintForm(QStringLiteral("TF_Resumod"), f::printSummary);
    registerSlabPrintForm(QStringLiteral("TF_Romaneiod"), f::printManifest);
}

} // namespace order_printing
