/*
 * Sets up the register of categorisation accounts by giving CostCentreRegister its texts and the
 * data module's qrCentroCustoConta; all it adds is the dialog for one row.
 */
#include "accounts_payables/untCentroCustoConta.h"

#include "accounts_payables/untCentroCustoContaDados.h"
#include "shell/U_DM.h"

TfrmCentroCustoConta::TfrmCentroCustoConta(QWidget* owner)
    : CostCentreRegister({QStringLiteral("frmCentroCustoConta"),
                          QStringLiteral("Cadastro de Conta de Categorização - Centro de Custo"), 0,
                          QStringLiteral("Conta de Categorização usada em Lançamento, não é possível Excluir..."),
                          QStringLiteral("Deseja realmente Excluir esse Lançamento?")},
                         *DM()->qrCentroCustoConta, owner) {}

TfrmCentroCustoConta::~TfrmCentroCustoConta() = default;

// The dialog uses the same query as this register, so it works on the row that is current here.
void TfrmCentroCustoConta::showData(bool editable) {
    TfrmCentroCustoContaDados data(editable, this);
    data.showModal();
}

#include "moc_untCentroCustoConta.cpp"
