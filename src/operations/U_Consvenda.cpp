/*
 * Describes the sales lookup to the shared order lookup window: its captions, its conditions and
 * the columns of the order and item grids. The constructor passes that layout to the base class,
 * then adds a disabled number field to the name row.
 */
#include "operations/U_Consvenda.h"

#include "registers/SearchWindow.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace {

using operations::lookupColumn;

operations::OrderLookupLayout salesLookup() {
    const QString money = QStringLiteral("##########,0.00");
    // Wraps lookupColumn() with the money mask, so amounts show two decimals. It holds the mask by
    // reference, which works because it is used just within this function; it must not be kept in
    // the layout.
    auto m = [&money](const char* field, const QString& title = {}) { return registers::withFormat(lookupColumn(field, title), money); };
    operations::OrderLookupLayout l;
    l.objectName = QStringLiteral("F_Consvenda");
    l.caption = QStringLiteral("Consulta de Vendas");
    // The same condition is given twice, once for the list and once for the search by name. Both
    // must change together, or the two would show different kinds of order.
    l.listCondition = QStringLiteral("TIPO = '2'");
    l.nameCondition = QStringLiteral("TIPO = '2'");
    l.orderColumns = {lookupColumn("CODIGO"), lookupColumn("TIPO"), lookupColumn("NOMCLI"), lookupColumn("DATA"),
                      lookupColumn("VENDEDOR"), m("VALOR"), lookupColumn("REP_COM"), lookupColumn("ARQUITETO"),
                      lookupColumn("TIPO_ATEND"), lookupColumn("ENTREGA"), lookupColumn("OBS"), m("DESCONTO"),
                      m("MAODEOBRA"), m("COMISSAO_ARQ"), m("COMISSAO_VEN"), lookupColumn("DATA_PGTO"), m("VALOR_PGTO"),
                      lookupColumn("HIST_PGTO")};
    l.itemColumns = {lookupColumn("N_VENDAS", QStringLiteral("NUMERO")), lookupColumn("TIPO"), lookupColumn("COD_PRODUTO"),
                     lookupColumn("DESCRICAO"), lookupColumn("COND_PGTO"), lookupColumn("N_FABRICANTE"), lookupColumn("MARCA"),
                     lookupColumn("QTDE"), lookupColumn("QTDE_M2"), lookupColumn("DATA"), lookupColumn("UM"),
                     lookupColumn("VENDEDOR"), lookupColumn("ICMS"), m("TOTAL_ICMS"), m("PRECO_UNIT"), m("PRECO_VISTA"),
                     m("PRECO_PRAZO"), m("DESCONTO"), m("TOTAL_VISTA"), m("TOTAL_PRAZO"), m("COMISSAO_VISTA"),
                     m("COMISSAO_PRAZO"), lookupColumn("COMPRIMENTO"), lookupColumn("LARGURA"), lookupColumn("AMBIENTE"),
                     m("MAODEOBRA"), lookupColumn("GRUPO"), lookupColumn("TIPO_ITEM"), lookupColumn("I_VENDAS"),
                     lookupColumn("CODCLI", QStringLiteral("COD. CLIENTE"))};
    return l;
}

} // namespace

TF_Consvenda::TF_Consvenda(QWidget* owner) : operations::OrderLookupWindow(salesLookup(), owner) {
    number_ = new QLineEdit(this);
    number_->setObjectName(QStringLiteral("Edit2"));
    number_->setEnabled(false);
    // The label goes in before the field so that it stands in front of it in the row.
    nameRow()->addWidget(new QLabel(QStringLiteral("Numero:"), this));
    nameRow()->addWidget(number_);
}

#include "moc_U_Consvenda.cpp"
