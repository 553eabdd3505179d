#include "order_printing/VendasPrintForms.h"

#include "order_printing/CompanionSheets.h"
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

// The latest quote of a currency table (DOLAR, EURO), as the window shows it in its header.
double latestQuote(db::Transaction& tr, const char* table) {
    db::Statement st(tr, QStringLiteral("SELECT FIRST 1 VALOR FROM %1 ORDER BY DATA DESC, CODIGO DESC").arg(QLatin1String(table)));
    st.openCursor();
    const double value = st.fetch() ? st.value(0).toDouble() : 0;
    st.closeCursor();
    return value;
}

QString customerText(orders_products::OrderWindowBase& w, const char* column) {
    db::Query& c = w.Qy_Cliente();
    return c.isActive() && !c.isEmpty() ? c.fieldByName(QString::fromLatin1(column)).asString() : QString();
}

void printSummary(TF_Vendas& w) {
    ResumoHeader h;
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
    h.totalRT = w.RealEdit17()->Value();
    h.totalRTText = w.Label39()->text();
    db::Query& document = w.QY_MOVIMENTO();
    if (document.isActive() && !document.isEmpty())
        h.descontoItens = document.fieldByName(QStringLiteral("MAODEOBRAS")).value();
    h.dolar = latestQuote(w.Transtemp(), "DOLAR");
    h.euro = latestQuote(w.Transtemp(), "EURO");
    h.full = orders_products::vendasVariables().TipoResumo != QLatin1String("2");
    TF_Resumo form(h, w.Transtemp());
    form.preview(&w);
}

void printManifest(TF_Vendas& w) {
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
    h.arquiteto = w.DBLookupComboBox2()->keyValue().toString();
    if (!h.arquiteto.isEmpty()) {
        db::Statement st(w.Transtemp(), QStringLiteral("SELECT FIRST 1 CELULAR, TELEFONE FROM ARQUITETO WHERE DESCRICAO = :D"));
        st.bind(QStringLiteral("D"), h.arquiteto);
        st.openCursor();
        if (st.fetch()) {
            h.arquitetoCelular = st.value(0).toString();
            h.arquitetoTelefone = st.value(1).toString();
        }
        st.closeCursor();
    }
    h.cliente = *customer;
    TF_Romaneio form(h, w.Transtemp());
    form.preview(&w);
}

// Both order windows print the same rules sheet.
void printRules(orders_products::OrderWindowBase& w) {
    NormasHeader h;
    h.pedido = w.RadioButton2()->isChecked();
    h.numero = w.Edit1()->text();
    h.data = w.MaskEdit1()->text();
    h.cliente = w.Edit2()->text();
    for (const char* column : {"CLI_TELEFONE", "CLI_CELULAR", "CLI_END_COB"})
        h.clienteRow.insert(QString::fromLatin1(column), customerText(w, column));
    h.arquiteto = w.DBLookupComboBox2()->keyValue().toString();
    db::Query& document = w.QY_MOVIMENTO();
    if (document.isActive() && !document.isEmpty())
        h.vendedor = document.fieldByName(QStringLiteral("VENDEDOR")).asString();
    TF_Normas form(h, w.Transtemp());
    form.preview(&w);
}

// The document shown in the window, as the quotes, confirmations and companion sheets print it.
PrintedOrder printedOrder(TF_Vendas& w) {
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
    o.cliente = readCustomer(tr, w.documentCustomerCode());
    o.vendedorRow = readSeller(tr, o.vendedor);
    o.arquitetoRow = readArchitect(tr, o.arquiteto);
    o.totalVendas = w.RealEdit10()->Value();
    o.desconto = w.RealEdit13()->Value();
    o.ipi = w.RealEdit23()->Value();
    o.totalGeral = w.RealEdit11()->Value();
    o.entrada = w.RealEdit15()->Value();
    o.maoDeObra = w.RealEdit12()->Value();
    o.comissao = w.RealEdit8()->Value();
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
    readParameters(tr, o);
    readTexts(tr, o);
    readCompany(tr, o.empresa);
    return o;
}

// A printout of the document: built from the window, previewed modally, released.
template <class Form>
void printDocument(TF_Vendas& w) {
    if constexpr (std::is_constructible_v<Form, PrintedOrder, db::Transaction&>) {
        Form form(printedOrder(w), w.Transtemp());
        form.preview(&w);
    } else {
        Form form(printedOrder(w));
        form.preview(&w);
    }
}

} // namespace

void registerVendasPrintForms() {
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
    orders_products::registerPrintForm(QStringLiteral("TF_Normas"), [](TF_Vendas& w) { printRules(w); });
    orders_products::registerWindowPrintForm(QStringLiteral("TF_Normasd"), printRules);
}

} // namespace order_printing
