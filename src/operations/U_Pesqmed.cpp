/*
 * Describes an order search with the items of each order to the base lookup window, and adds a
 * button that closes it. The layout holds the titles, columns and extra condition; the constructor
 * here only adds the button to the base's row.
 */
#include "operations/U_Pesqmed.h"

#include "registers/SearchWindow.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace {

using operations::lookupColumn;

// A free function, because its result is an argument of the base constructor and is needed before
// the window's own members exist.
operations::OrderLookupLayout workSiteLookup() {
    const QString money = QStringLiteral("##########,0.00");
    operations::OrderLookupLayout l;
    l.objectName = QStringLiteral("F_Pesqmed");
    l.caption = QStringLiteral("Pesquisa de Endereço de Obra para Agenda de Medição");
    // Applies to the search by name: an order whose VALOR is zero, negative or null does not meet
    // it.
    l.nameCondition = QStringLiteral("VALOR > 0");
    l.orderColumns = {lookupColumn("OP", QStringLiteral("PER")), lookupColumn("CODIGO", QStringLiteral("NÚMERO")),
                      lookupColumn("ORC_ORIGEM", QStringLiteral("N. ORIGEM")), lookupColumn("NOMCLI", QStringLiteral("CLIENTE")),
                      lookupColumn("CONTRATO"), registers::withFormat(lookupColumn("VALOR"), money), lookupColumn("OBRA"),
                      lookupColumn("DATA"), lookupColumn("VENDEDOR"), lookupColumn("ENDERECO"), lookupColumn("BAIRRO"),
                      lookupColumn("CIDADE"), lookupColumn("TELEFONE")};
    l.itemColumns = {lookupColumn("COD_PRODUTO", QStringLiteral("CÓDIGO")), lookupColumn("DESCRICAO", QStringLiteral("DESCRIÇÃO")),
                     lookupColumn("QTDE"), lookupColumn("QTDE_M2", QStringLiteral("M2")), lookupColumn("AMBIENTE"),
                     lookupColumn("UM"), registers::withFormat(lookupColumn("TOTAL_VISTA", QStringLiteral("VALOR")), money)};
    return l;
}

} // namespace

TF_Pesqmed::TF_Pesqmed(QWidget* owner) : operations::OrderLookupWindow(workSiteLookup(), owner) {
    return_ = ui::commandButton(this, "BitBtn1", QStringLiteral("&Retornar"));
    buttonRow()->addWidget(return_);
    connectGuarded(return_, &QPushButton::clicked, [this] { close(); });
}

#include "moc_U_Pesqmed.cpp"
