#include "accounts_payables/U_Bpagar01.h"

TF_Bpagar01::TF_Bpagar01(QWidget* owner) : SettlementWindow(Model::Bpagar01, owner) {}

#include "moc_U_Bpagar01.cpp"
