#include "accounts_payables/U_Bpagar.h"

TF_Bpagar::TF_Bpagar(QWidget* owner) : SettlementWindow(Model::Bpagar, owner) {}

#include "moc_U_Bpagar.cpp"
