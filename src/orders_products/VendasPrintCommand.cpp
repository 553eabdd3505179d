// "&Imprimir" of the order window: the work rows rebuilt, then one after another the quote or
// confirmation the parameters choose and the companion sheets they switch on, each in its modal
// preview; the grid and the button come back however the command ends.

#include "orders_products/U_Vendas.h"

#include "orders_products/OrderPrintForms.h"
#include "orders_products/PrintDispatch.h"
#include "orders_products/PrintWorkTables.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DbGrid.h"
#include "shell/CommitOrUndo.h"
#include "shell/Session.h"
#include "shell/TREdit.h"

#include <QPushButton>
#include <QRadioButton>

void TF_Vendas::BitBtn6Click() {
    runPrint([this] {
        orders_products::PrintSettings s;
        s.pedido = RadioButton2_->isChecked();
        s.pedidoParam = param("PEDIDO").toString();
        s.model = param("N_DIAS_LIM");
        s.controle = controle();
        s.conferencia = param("CONFERENCIA").toString();
        s.resumo = param("RESUMO").toString();
        s.checkL = param("CHECK_L").toString();
        s.contrato = param("CONTRATO").toString();
        s.forma = param("FORMA").toString();
        s.odProducao = param("OD_PRODUCAO").toString();
        s.right107 = shell::userHasPosition(107);
        s.maoDeObra = RealEdit12_->Value();
        const orders_products::PrintPlan plan = orders_products::printPlan(s);

        // The printouts read the document's own customer.
        auto locateCustomer = [this] {
            bool ok = false;
            const int number = documentCustomerCode().toInt(&ok);
            Qy_Cliente_->close();
            Qy_Cliente_->setParam(QStringLiteral("CLI_NUMERO"), ok ? number : -1);
            Qy_Cliente_->open();
        };
        orders_products::PrintWorkTables tables(*Transtemp_);
        if (plan.rooms) {
            tables.MontaAmbientes();
            if (plan.documents.contains(QStringLiteral("TF_Impedido_f")))
                tables.printLinesBySet();
            if (!shell::commitOrUndo(*Transtemp_))
                return;
            locateCustomer();
            for (const QString& form : plan.documents)
                orders_products::showPrintForm(form, *this);
        }
        tables.MontaResumo();
        if (!shell::commitOrUndo(*Transtemp_))
            return;
        locateCustomer();
        for (const QString& form : plan.companions)
            orders_products::showPrintForm(form, *this);
    });
}
