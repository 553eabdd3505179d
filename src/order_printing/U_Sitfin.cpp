/*
 * Takes the customer code from the opener's Edit5 at construction; without an opener it is empty.
 */
#include "order_printing/U_Sitfin.h"

#include "orders_products/U_Vendas.h"
#include "platform/ui/Edit.h"

TF_Sitfin::TF_Sitfin(TF_Vendas* opener)
    : order_printing::FinancialSituation(QStringLiteral("F_Sitfin"), opener ? opener->Edit5()->text() : QString(), opener) {}

#include "moc_U_Sitfin.cpp"
