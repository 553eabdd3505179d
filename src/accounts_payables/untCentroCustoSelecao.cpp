/*
 * Ties the dialog's picker to a choice held in memory.
 */
#include "accounts_payables/untCentroCustoSelecao.h"

using accounts_payables::CostCentre;

TfrmCentroCustoSelecao::TfrmCentroCustoSelecao(QWidget* owner)
    : CostCentreChoiceDialog(QStringLiteral("frmCentroCustoSelecao"), owner) {
    // Each change goes straight into choice_, so choice() is current at any moment and closing the
    // dialog has nothing to copy.
    picker->setSource({[this] { return choice_.centres(); }, [this](const CostCentre& c) { choice_.add(c); },
                       [this](const CostCentre& c) { choice_.remove(c.code); }});
}

TfrmCentroCustoSelecao::~TfrmCentroCustoSelecao() = default;

#include "moc_untCentroCustoSelecao.cpp"
