/*
 * Carries out a print job for the order window. runPrint wraps a job so that the button and grid
 * come back afterwards, printSettings gathers the planner's inputs, and printPlanned builds the
 * work rows and shows the planned forms. The rows are committed before each group of forms is
 * shown.
 */
#include "orders_products/OrderWindowBase.h"

#include "orders_products/PrintDispatch.h"
#include "orders_products/PrintWorkTables.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/Messages.h"
#include "shell/CommitOrUndo.h"
#include "shell/Session.h"
#include "shell/TREdit.h"

#include <QPushButton>
#include <QRadioButton>

namespace orders_products {

void OrderWindowBase::runPrint(const std::function<void()>& print) {
    BitBtn6_->setEnabled(false);
    DBGrid1_->setQuery(nullptr);   // the grid shows nothing while its rows are rebuilt
    auto restore = [this] {
        BitBtn6_->setEnabled(true);
        reopenItems();
        DBGrid1_->setQuery(tMovitemp_.get());
    };
    try {
        print();
    } catch (...) {
        // A failed rebuild leaves none of its rows behind; the window comes back all the same.
        if (Transtemp_->isActive())
            Transtemp_->rollbackRetaining();
        // Comes after the rollback, so the items are reopened on what it left; the exception then
        // goes on to the caller.
        restore();
        throw;
    }
    restore();
}

// Fields not set here, such as conferencia, contrato and bySets, keep their defaults and count as
// off unless the caller fills them in.
PrintSettings OrderWindowBase::printSettings() const {
    PrintSettings s;
    s.pedido = RadioButton2_->isChecked();
    s.pedidoParam = param("PEDIDO").toString();
    s.model = param("N_DIAS_LIM");
    s.controle = controle();
    s.resumo = param("RESUMO").toString();
    s.checkL = param("CHECK_L").toString();
    s.right107 = shell::userHasPosition(107);
    s.maoDeObra = RealEdit12_->Value();
    return s;
}

void OrderWindowBase::printPlanned(const PrintSettings& settings, const PrintPlan& plan, const PrintSteps& steps) {
    if (const QString nothing = nothingToPrint(settings, plan); !nothing.isEmpty()) {
        ui::Messages::showMessage(nothing);
        return;
    }
    PrintWorkTables tables(*Transtemp_);
    if (plan.rooms) {
        steps.buildRooms(tables);
        if (!shell::commitOrUndo(*Transtemp_))
            return;
        steps.locateCustomer();
        for (const QString& form : plan.documents)
            steps.show(form);
    }
    // MontaResumo empties X_AMBIENTE and refills it with product lines, so it must wait until the
    // documents that print by room have been shown.
    tables.MontaResumo();
    if (!shell::commitOrUndo(*Transtemp_))
        return;
    steps.locateCustomer();
    for (const QString& form : plan.companions)
        steps.show(form);
}

} // namespace orders_products
