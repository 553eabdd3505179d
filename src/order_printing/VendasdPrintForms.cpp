#include "order_printing/VendasdPrintForms.h"

#include "order_printing/CompanionSheets.h"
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

double latestQuote(db::Transaction& tr, const char* table) {
    db::Statement st(tr, QStringLiteral("SELECT FIRST 1 VALOR FROM %1 ORDER BY DATA DESC, CODIGO DESC").arg(QLatin1String(table)));
    st.openCursor();
    const double value = st.fetch() ? st.value(0).toDouble() : 0;
    st.closeCursor();
    return value;
}

QString customerCode(TF_Vendasd& w) { return w.Edit5()->text().trimmed(); }

QVariant storedColumn(TF_Vendasd& w, const char* column) {
    db::Query& document = w.QY_MOVIMENTO();
    return document.isActive() && !document.isEmpty() ? document.fieldByName(QString::fromLatin1(column)).value() : QVariant();
}

// The slab document shown in the window, as its quote, confirmations and sheets print it.
PrintedOrder printedOrder(TF_Vendasd& w) {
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
    db::Query& document = w.QY_MOVIMENTO();
    if (document.isActive() && !document.isEmpty())
        for (int i = 0; i < document.fieldCount(); ++i)
            o.movimento.insert(document.field(i).name(), document.field(i).value());
    o.cliente = readCustomer(tr, customerCode(w));
    o.vendedorRow = readSeller(tr, o.vendedor);
    o.arquitetoRow = readArchitect(tr, o.arquiteto);
    o.totalVendas = w.RealEdit10()->Value();
    o.desconto = w.RealEdit13()->Value();
    o.ipi = w.RealEdit23()->Value();   // the freight
    o.totalGeral = w.RealEdit11()->Value();
    // The down payment box belongs to the window's payment panel; none prints 0.
    if (const auto* entrada = w.findChild<TRealEdit*>(QStringLiteral("RealEdit15")))
        o.entrada = entrada->Value();
    o.maoDeObra = w.RealEdit12()->Value();
    o.comissao = w.RealEdit8()->Value();
    o.comissaoArquiteto = w.RealEdit16()->Value();
    o.aVista = w.RadioButton3()->isChecked();
    o.formaPagamento = readPaymentForm(tr, o.movimento.value(QStringLiteral("TIPO_PGTO")), o.aVista);
    o.parcelas = readInstalments(tr);
    o.opcoes.totalPorItem = w.CheckBox19()->isChecked();
    o.opcoes.unidade = w.CheckBox12()->isChecked();
    o.opcoes.m2 = w.CheckBox20()->isChecked();
    o.opcoes.quantidades = w.CheckBox11()->isChecked();
    o.opcoes.valorUnitario = w.CheckBox10()->isChecked();
    o.opcoes.texto = w.CheckBox15()->isChecked();
    o.opcoes.semLogo = w.CheckBox31()->isChecked();
    o.opcoes.medidas = w.CheckBox9()->isChecked();
    readParameters(tr, o);
    readTexts(tr, o);
    readCompany(tr, o.empresa);
    return o;
}

template <class Form>
void printDocument(TF_Vendasd& w) {
    if constexpr (std::is_constructible_v<Form, PrintedOrder, db::Transaction&>) {
        Form form(printedOrder(w), w.Transtemp());
        form.preview(&w);
    } else {
        Form form(printedOrder(w));
        form.preview(&w);
    }
}

QString customerText(TF_Vendasd& w, const char* column) {
    db::Query& c = w.Qy_Cliente();
    return c.isActive() && !c.isEmpty() ? c.fieldByName(QString::fromLatin1(column)).asString() : QString();
}

void printSummary(TF_Vendasd& w) {
    ResumoHeader h;
    h.slab = true;
    h.pedido = w.RadioButton2()->isChecked();
    h.numero = w.Edit1()->text();
    h.data = w.MaskEdit1()->text();
    h.cliente = w.Edit2()->text();
    h.telefone = customerText(w, "CLI_TELEFONE");
    h.celular = customerText(w, "CLI_CELULAR");
    h.fax = customerText(w, "CLI_FAX");
    h.arquiteto = w.DBLookupComboBox2()->keyValue().toString();
    h.totalGeral = w.RealEdit11()->Value();
    h.desconto = w.RealEdit13()->Value();
    h.descontoPercent = w.RealEdit9()->Value();
    h.comissao = w.RealEdit8()->Value();
    h.comissaoText = w.RealEdit8()->text();
    h.totalRT = orders_products::vendasdVariables().TotalRT;
    h.totalRTText = w.Label39()->text();
    h.descontoItens = storedColumn(w, "MAODEOBRAS");
    h.frete = w.RealEdit23()->Value();
    h.dolar = latestQuote(w.Transtemp(), "DOLAR");
    h.euro = latestQuote(w.Transtemp(), "EURO");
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
    if (h.cliente.isEmpty()) {
        ui::Messages::showMessage(orders_products::kManifestCustomerNotFound);
        return;
    }
    TF_Romaneiod form(h, w.Transtemp());
    form.preview(&w);
}

} // namespace vendasd_print_forms

using namespace vendasd_print_forms;

void registerVendasdPrintForms() {
    // Registered for any order window, shown only for the slab window.
    auto registerSlabPrintForm = [](const QString& name, void (*form)(TF_Vendasd&)) {
        orders_products::registerWindowPrintForm(name, [form](orders_products::OrderWindowBase& w) {
            if (auto* slab = qobject_cast<TF_Vendasd*>(&w))
                form(*slab);
        });
    };
    registerSlabPrintForm(QStringLiteral("TF_Impedido_dd"), printDocument<TF_Impedido_dd>);
    registerSlabPrintForm(QStringLiteral("TF_Impedido_im"), printDocument<TF_Impedido_im>);
    registerSlabPrintForm(QStringLiteral("TF_Impevenda_dd"), printDocument<TF_Impevenda_dd>);
    registerSlabPrintForm(QStringLiteral("TF_Impevenda_add"), printDocument<TF_Impevenda_add>);
    registerSlabPrintForm(QStringLiteral("TF_Impevenda"), printDocument<TF_Impevenda>);
    registerSlabPrintForm(QStringLiteral("TF_Check_L"), printDocument<TF_Check_L>);
    registerSlabPrintForm(QStringLiteral("TF_Resumod"), printSummary);
    registerSlabPrintForm(QStringLiteral("TF_Romaneiod"), printManifest);
}

} // namespace order_printing
