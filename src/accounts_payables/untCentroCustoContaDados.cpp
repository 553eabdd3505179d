/*
 * Sets up the shared data dialog over qrCentroCustoConta, the query its register also uses, so
 * both work on the same current row.
 */
#include "accounts_payables/untCentroCustoContaDados.h"

#include "shell/U_DM.h"

TfrmCentroCustoContaDados::TfrmCentroCustoContaDados(bool editable, QWidget* owner)
    : CostCentreDataDialog(QStringLiteral("frmCentroCustoContaDados"), QStringLiteral("Dados da Conta de Categorização"),
                           *DM()->qrCentroCustoConta, false, editable, owner) {}

TfrmCentroCustoContaDados::~TfrmCentroCustoContaDados() = default;

#include "moc_untCentroCustoContaDados.cpp"
