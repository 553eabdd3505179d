#include "order_printing/VendasPrintForms.h"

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

#include <QLabel>
#include <QRadioButton>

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

QString customerText(TF_Vendas& w, const char* column) {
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

void printRules(TF_Vendas& w) {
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

} // namespace

void registerVendasPrintForms() {
    orders_products::registerPrintForm(QStringLiteral("TF_Resumo"), printSummary);
    orders_products::registerPrintForm(QStringLiteral("TF_Romaneio"), printManifest);
    orders_products::registerPrintForm(QStringLiteral("TF_Normas"), printRules);
}

} // namespace order_printing
