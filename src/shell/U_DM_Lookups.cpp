/*
 * Runs the supplier and chart-of-accounts search dialogs in the data module's shared transaction
 * and keeps the chosen code and name in its members.
 */
#include "shell/U_DM.h"

#include "shell/untPesqFornecedor.h"
#include "shell/untPesqPlanoContas.h"

#include <QApplication>

int TDM::PesquisaFornecedor() {
    TfrmPesqFornecedor dialog(BcoDadosTransaction(), QApplication::activeWindow());
    dialog.showModal();
    if (const auto& c = dialog.choice()) {
        CodigoFornecedor = c->codigo;
        NomeFornecedor = c->razao;
    }
    // Without a choice this is the code already held.
    return CodigoFornecedor;
}

void TDM::PesquisaPlanoContas() {
    TfrmPesqPlanoContas dialog(BcoDadosTransaction(), QApplication::activeWindow());
    dialog.showModal();
    if (const auto& c = dialog.choice()) {
        CodigoPlanoContas = c->plcon;
        DescricaoPlanoContas = c->descri;
    }
}
