/*
 * Sets up the commission analysis window for architects and supplies its two prints, each built
 * afresh on request around the window itself, which it receives by reference.
 */
#include "reports/U_Relarqui.h"

TF_Relarqui::TF_Relarqui(QWidget* owner)
    : reports::CommissionAnalysisWindow(reports::People::Architects,
                                        {"F_Relarqui", QStringLiteral("Movimento de R.T."), QStringLiteral("Imprimir"),
                                         "Gauge1", true, true},
                                        owner) {}

std::unique_ptr<report::PrintForm> TF_Relarqui::ledgerPrint() { return std::make_unique<TF_Relarqui1>(*this); }

std::unique_ptr<report::PrintForm> TF_Relarqui::ordersPrint() { return std::make_unique<TF_Relarqui2>(*this); }
