/*
 * Ties the names of the product order window's printouts to the functions that build and preview
 * them. registerVendasPrintForms only stores these handlers; the window's controls are read when a
 * handler runs, so a printout shows what they hold at that moment. Quotes, confirmations and
 * companion sheets share one path, printDocument, which passes a PrintedOrder to the form type.
 * The summary, manifest and rules fill headers of their own and read through the window's
 * Transtemp transaction, so they also see rows it has written but not committed.
 */
#include "order_printing/VendasPrintForms.h"

#include "order_printing/CompanionSheets.h"
#include "order_printing/OrderWindowPrinting.h"
#include "order_printing/ConfirmationForms.h"
#include "order_printing/PrintedOrder.h"
#include "order_printing/QuoteForms.h"
#include "order_printing/U_Comparativo.h"
#include "order_printing/U_Impedido_f.h"
#include "order_printing/U_Normas.h"
#include "order_printing/U_Resumo.h"
#include "order_printing/U_Romaneio.h"
#include "orders_products/OrderPrintForms.h"
#include "orders_products/U_Vendas.h"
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

namespace {

void printSummary(TF_Vendas& w) {
    ResumoHeader h = summaryHeaderOf(w);
    // A TipoResumo of "2" clears the full flag; any other value, an empty one included, sets it.
    h.full = orders_products::vendasVariables().TipoResumo != QLatin1String("2");
    TF_Resumo form(h, w.Transtemp());
    form.preview(&w);
}

void printManifest(TF_Vendas& w) {
    // The customer is looked up first, so a code that matches nobody ends in a message before any
    // form is built.
    const std::optional<QVariantMap> customer = romaneioCustomer(w.Transtemp(), w.documentCustomerCode());
    if (!customer) {
        ui::Messages::showMessage(orders_products::kManifestCustomerNotFound);
        return;
    }
    RomaneioHeader h;
    h.pedido = w.RadioButton2()->isChecked();
    h.numero = w.Edit1()->text();
    h.data = w.MaskEdit1()->text();
    h.vendedor = w.DBLookupComboBox1()->keyValue().toString();
    // The key value of this box is the architect's name, which is why it can serve below as the
    // search value for DESCRICAO.
    h.arquiteto = w.DBLookupComboBox2()->keyValue().toString();
    if (!h.arquiteto.isEmpty()) {
        // FIRST 1 keeps the answer to one row when several architects share the name.
        db::Statement st(w.Transtemp(), QStringLiteral("SELECT FIRST 1 CELULAR, TELEFONE FROM ARQUITETO WHERE DESCRICAO = :D"));
        st.bind(QStringLiteral("D"), h.arquiteto);
        st.openCursor();
        // Without a matching row both phone fields stay empty and the manifest is still printed.
        if (st.fetch()) {
            h.arquitetoCelular = st.value(0).toString();
            h.arquitetoTelefone = st.value(1).toString();
        }
        st.closeCursor();
    }
    h.cliente = *customer;
    // The form holds a reference to the transaction, so it must not outlive the window; as a local
    // it is gone when this function returns.
    TF_Romaneio form(h, w.Transtemp());
    form.preview(&w);
}

// Both order windows print the same rules sheet.
void printRules(orders_products::OrderWindowBase& w) {
    TF_Normas form(rulesHeaderOf(w), w.Transtemp());
    form.preview(&w);
}

// The document shown in the window, as the quotes, confirmations and companion sheets print it.
PrintedOrder printedOrder(TF_Vendas& w) { return printedOrderOf(w, w.documentCustomerCode()); }

// A printout of the document: built from the window, previewed modally, released.
template <class Form>
void printDocument(TF_Vendas& w) {
    // Only the form type differs between these printouts, so another one of this kind needs no
    // more than its own registration line.
    previewDocument<Form>(w, printedOrder(w));
}

} // namespace

void registerVendasPrintForms() {
    // The names are keys whose letter case varies, as in TF_Impedido_b and TF_impedido_c; keep
    // each spelling exactly.
    orders_products::registerPrintForm(QStringLiteral("TF_Impedido"), printDocument<TF_Impedido>);
    orders_products::registerPrintForm(QStringLiteral("TF_Impedido_a"), printDocument<TF_Impedido_a>);
    orders_products::registerPrintForm(QStringLiteral("TF_Impedido_b"), printDocument<TF_Impedido_b>);
    orders_products::registerPrintForm(QStringLiteral("TF_impedido_c"), printDocument<TF_impedido_c>);
    orders_products::registerPrintForm(QStringLiteral("TF_impedido_d"), printDocument<TF_impedido_d>);
    orders_products::registerPrintForm(QStringLiteral("TF_Impedido_e"), printDocument<TF_Impedido_e>);
    orders_products::registerPrintForm(QStringLiteral("TF_Impedido_f"), printDocument<TF_Impedido_f>);
    orders_products::registerPrintForm(QStringLiteral("TF_Impedido_im"), printDocument<TF_Impedido_im>);
    orders_products::registerPrintForm(QStringLiteral("TF_Impevenda_a"), printDocument<TF_Impevenda_a>);
    orders_products::registerPrintForm(QStringLiteral("TF_Impevenda_im"), printDocument<TF_Impevenda_im>);
    orders_products::registerPrintForm(QStringLiteral("TF_Conferencia"), printDocument<TF_Conferencia>);
    orders_products::registerPrintForm(QStringLiteral("TF_Check_L"), printDocument<TF_Check_L>);
    orders_products::registerPrintForm(QStringLiteral("TF_Conven"), printDocument<TF_Conven>);
    orders_products::registerPrintForm(QStringLiteral("TF_Contpro"), printDocument<TF_Contpro>);
    orders_products::registerPrintForm(QStringLiteral("TF_Comparativo"), printDocument<TF_Comparativo>);
    orders_products::registerPrintForm(QStringLiteral("TF_Resumo"), printSummary);
    orders_products::registerPrintForm(QStringLiteral("TF_Romaneio"), printManifest);
    // printRules takes the base window type, so the lambda accepts a TF_Vendas and passes it on as
    // its base.
    orders_products::registerPrintForm(QStringLiteral("TF_Normas"), [](TF_Vendas& w) { printRules(w); });
    orders_products::registerWindowPrintForm(QStringLiteral("TF_Normasd"), printRules);
}

} // namespace order_printing
