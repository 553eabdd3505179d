/*
 * Sets up the shared data dialog over qrCentroCusto, the query its register searches, so both work
 * on the same current row.
 */
#include "accounts_payables/untCentroCustoDados.h"

#include "shell/U_DM.h"

TfrmCentroCustoDados::TfrmCentroCustoDados(bool editable, QWidget* owner)
    : CostCentreDataDialog(QStringLiteral("frmCentroCustoDados"), QStringLiteral("Dados do Centro de Custo"),
                           *DM()->qrCentroCusto, true, editable, owner) {}

TfrmCentroCustoDados::~TfrmCentroCustoDados() = default;

#include "moc_untCentroCustoDados.cpp"
