/*
 * Connects the dialog's picker to the stored cost centres of one bill: the list is read from the
 * database, and each change is handed to runWrite as it is made.
 */
#include "accounts_payables/untCentroCustoEscolha.h"

#include "accounts_payables/NewerWindowParts.h"
#include "shell/U_DM.h"

using namespace accounts_payables;

TfrmCentroCustoEscolha::TfrmCentroCustoEscolha(int bill, QWidget* owner)
    : CostCentreChoiceDialog(QStringLiteral("frmCentroCustoEscolha"), owner), bill_(bill) {
    // bill_ is read when a function runs, not when it is set. Adding needs the whole cost centre,
    // removing only its code.
    picker->setSource({[this] { return billCostCentres(DM()->BcoDadosTransaction(), bill_); },
                       [this](const CostCentre& c) {
                           runWrite([&](db::Transaction& tr) { addBillCostCentre(tr, bill_, c); });
                       },
                       [this](const CostCentre& c) {
                           runWrite([&](db::Transaction& tr) { removeBillCostCentre(tr, bill_, c.code); });
                       }});
}

TfrmCentroCustoEscolha::~TfrmCentroCustoEscolha() = default;

#include "moc_untCentroCustoEscolha.cpp"
