/*
 * Copies what an order window shows into the plain structures the printouts work from. Values come
 * from three places: the window's controls as they stand, the rows of its open document and
 * customer queries, and further rows read through its Transtemp transaction. A query that is
 * closed or has no row gives empty values, so a document not yet stored can still be printed from
 * the controls.
 */
#include "order_printing/OrderWindowPrinting.h"

#include "orders_products/OrderWindowBase.h"
#include "platform/db/Query.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DbComboBox.h"
#include "platform/ui/Edit.h"
#include "platform/ui/MaskEdit.h"
#include "shell/TREdit.h"

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>

namespace order_printing {

namespace order_window_printing {

// The latest quote of a currency table (DOLAR, EURO), as the window shows it in its header.
double latestQuote(db::Transaction& tr, const char* table) {
    // Among quotes of the same date the highest CODIGO wins. The table name goes into the SQL
    // text, so it must be a literal from the code.
    db::Statement st(tr, QStringLiteral("SELECT FIRST 1 VALOR FROM %1 ORDER BY DATA DESC, CODIGO DESC").arg(QLatin1String(table)));
    st.openCursor();
    // A table without quotes gives 0.
    const double value = st.fetch() ? st.value(0).toDouble() : 0;
    st.closeCursor();
    return value;
}

// Returns an invalid QVariant when no document is loaded, which a caller can tell apart from a
// stored zero or empty text.
QVariant storedColumn(orders_products::OrderWindowBase& w, const char* column) {
    db::Query& document = w.QY_MOVIMENTO();
    return document.isActive() && !document.isEmpty() ? document.fieldByName(QString::fromLatin1(column)).value() : QVariant();
}

} // namespace order_window_printing

using namespace order_window_printing;

QString customerText(orders_products::OrderWindowBase& w, const char* column) {
    db::Query& c = w.Qy_Cliente();
    return c.isActive() && !c.isEmpty() ? c.fieldByName(QString::fromLatin1(column)).asString() : QString();
}

// The steps depend on each other: the seller and architect keys are taken from the combo boxes
// before their rows are read, and the stored columns are copied before the payment form is looked
// up.
PrintedOrder printedOrderOf(orders_products::OrderWindowBase& w, const QString& customerCode) {
    db::Transaction& tr = w.Transtemp();
    PrintedOrder o;
    o.pedido = w.RadioButton2()->isChecked();
    o.numero = w.Edit1()->text();
    o.data = w.MaskEdit1()->text();
    o.clienteDigitado = w.Edit2()->text();
    o.vendedor = w.DBLookupComboBox1()->keyValue().toString();
    o.arquiteto = w.DBLookupComboBox2()->keyValue().toString();
    o.modalidade = w.DBLookupComboBox3()->keyValue().toString();
    o.prazoEntrega = w.Edit16()->text();
    o.observacao = w.Memo1()->toPlainText();
    // Copies the whole stored row by column name. Without a loaded document the map stays empty,
    // and later lookups such as TIPO_PGTO give an invalid value.
    db::Query& document = w.QY_MOVIMENTO();
    if (document.isActive() && !document.isEmpty())
        for (int i = 0; i < document.fieldCount(); ++i)
            o.movimento.insert(document.field(i).name(), document.field(i).value());
    o.cliente = readCustomer(tr, customerCode);
    o.vendedorRow = readSeller(tr, o.vendedor);
    o.arquitetoRow = readArchitect(tr, o.arquiteto);
    o.totalVendas = w.RealEdit10()->Value();
    o.desconto = w.RealEdit13()->Value();
    o.ipi = w.RealEdit23()->Value();
    o.totalGeral = w.RealEdit11()->Value();
    // The down payment of the window's payment panel; a window without one prints 0.
    if (const auto* entrada = w.findChild<TRealEdit*>(QStringLiteral("RealEdit15")))
        o.entrada = entrada->Value();
    o.maoDeObra = w.RealEdit12()->Value();
    o.comissao = w.RealEdit8()->Value();
    o.comissaoArquiteto = w.RealEdit16()->Value();
    o.aVista = w.RadioButton3()->isChecked();
    // The payment type comes from the stored document, while cash or not comes from the radio
    // button read just above.
    o.formaPagamento = readPaymentForm(tr, o.movimento.value(QStringLiteral("TIPO_PGTO")), o.aVista);
    o.parcelas = readInstalments(tr);
    o.opcoes.totalPorItem = w.CheckBox19()->isChecked();
    o.opcoes.unidade = w.CheckBox12()->isChecked();
    o.opcoes.m2 = w.CheckBox20()->isChecked();
    o.opcoes.quantidades = w.CheckBox11()->isChecked();
    o.opcoes.valorUnitario = w.CheckBox10()->isChecked();
    o.opcoes.texto = w.CheckBox15()->isChecked();
    o.opcoes.semLogo = w.CheckBox31()->isChecked();
    // Looked up by name because a window may lack this box; the option then keeps its default.
    if (const auto* medidas = w.findChild<QCheckBox*>(QStringLiteral("CheckBox9")))
        o.opcoes.medidas = medidas->isChecked();
    // These two receive the order itself, so they come after the window's values and the customer,
    // seller and architect rows are in it.
    readParameters(tr, o);
    readTexts(tr, o);
    readCompany(tr, o.empresa);
    return o;
}

ResumoHeader summaryHeaderOf(orders_products::OrderWindowBase& w) {
    ResumoHeader h;
    h.pedido = w.RadioButton2()->isChecked();
    h.numero = w.Edit1()->text();
    h.data = w.MaskEdit1()->text();
    h.cliente = w.Edit2()->text();
    // The name above is the text in the box, but the phones belong to the located customer, so a
    // typed name that was not located prints without phones.
    h.telefone = customerText(w, "CLI_TELEFONE");
    h.celular = customerText(w, "CLI_CELULAR");
    h.fax = customerText(w, "CLI_FAX");
    h.arquiteto = w.DBLookupComboBox2()->keyValue().toString();
    h.totalGeral = w.RealEdit11()->Value();
    h.desconto = w.RealEdit13()->Value();
    h.descontoPercent = w.RealEdit9()->Value();
    h.comissao = w.RealEdit8()->Value();
    // The commission and the RT total are passed both as numbers and as the text shown; the
    // total's text is that of Label39, not of the edit that gives its number.
    h.comissaoText = w.RealEdit8()->text();
    h.totalRT = w.RealEdit17()->Value();
    h.totalRTText = w.Label39()->text();
    // Taken from the stored document, so it is invalid when none is loaded.
    h.descontoItens = storedColumn(w, "MAODEOBRAS");
    h.dolar = latestQuote(w.Transtemp(), "DOLAR");
    h.euro = latestQuote(w.Transtemp(), "EURO");
    return h;
}

NormasHeader rulesHeaderOf(orders_products::OrderWindowBase& w) {
    NormasHeader h;
    h.pedido = w.RadioButton2()->isChecked();
    h.numero = w.Edit1()->text();
    h.data = w.MaskEdit1()->text();
    h.cliente = w.Edit2()->text();
    // All three keys are put in the map even with no customer located; their values are then
    // empty.
    for (const char* column : {"CLI_TELEFONE", "CLI_CELULAR", "CLI_END_COB"})
        h.clienteRow.insert(QString::fromLatin1(column), customerText(w, column));
    h.arquiteto = w.DBLookupComboBox2()->keyValue().toString();
    // The seller is the one in the stored row; printedOrderOf takes the combo box's choice
    // instead.
    h.vendedor = storedColumn(w, "VENDEDOR").toString();
    return h;
}

} // namespace order_printing
