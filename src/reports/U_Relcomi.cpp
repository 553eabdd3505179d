/*
 * The sellers' counterpart of the commission analysis: the constructor picks the people and
 * captions, and the two overrides make a new print on each call, tied to this window by reference.
 */
#include "reports/U_Relcomi.h"

TF_Relcomi::TF_Relcomi(QWidget* owner)
    : reports::CommissionAnalysisWindow(reports::People::Sellers,
                                        {"F_Relcomi", QStringLiteral("Comissão Sobre Vendas"),
                                         QStringLiteral("Imprimir"), "Gauge1", true, true},
                                        owner) {}

std::unique_ptr<report::PrintForm> TF_Relcomi::ledgerPrint() { return std::make_unique<TF_Relcomi1>(*this); }

std::unique_ptr<report::PrintForm> TF_Relcomi::ordersPrint() { return std::make_unique<TF_Relcomi2>(*this); }
