// "&Imprimir" of the order window: the work rows rebuilt, then one after another the quote or
// confirmation the parameters choose and the companion sheets they switch on, each in its modal
// preview; the grid and the button come back however the command ends.

#include "orders_products/U_Vendas.h"

#include "orders_products/OrderPrintForms.h"
#include "orders_products/PrintDispatch.h"
#include "orders_products/PrintWorkTables.h"
#include "platform/db/Query.h"

void TF_Vendas::BitBtn6Click() {
    runPrint([this] {
        orders_products::PrintSettings s = printSettings();
        s.conferencia = param("CONFERENCIA").toString();
        s.contrato = param("CONTRATO").toString();
        s.forma = param("FORMA").toString();
        s.odProducao = param("OD_PRODUCAO").toString();
        const orders_products::PrintPlan plan = orders_products::printPlan(s);
        printPlanned(s, plan, {
            .buildRooms = [&plan](orders_products::PrintWorkTables& tables) {
                tables.MontaAmbientes();
                if (plan.documents.contains(QStringLiteral("TF_Impedido_f")))
                    tables.printLinesBySet();
            },
            // The printouts read the document's own customer.
            .locateCustomer = [this] {
                bool ok = false;
                const int number = documentCustomerCode().toInt(&ok);
                Qy_Cliente_->close();
                Qy_Cliente_->setParam(QStringLiteral("CLI_NUMERO"), ok ? number : -1);
                Qy_Cliente_->open();
            },
            .show = [this](const QString& form) { orders_products::showPrintForm(form, *this); },
        });
    });
}
