/*
 * Sets up the shared purchase window for the slab kind.
 */
#include "purchasing_stock/U_Entradad.h"

TF_Entradad::TF_Entradad(QWidget* owner) : PurchaseWindow(purchasing_stock::PurchaseKind::Slab, owner) {}

#include "moc_U_Entradad.cpp"
