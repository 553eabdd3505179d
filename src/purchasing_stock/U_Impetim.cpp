/*
 * Fits a slab's values on a strip 15 mm high, with the bar code at the left and the measures at
 * the right.
 */
#include "purchasing_stock/U_Impetim.h"

using namespace purchasing_stock;

TF_Impetim::TF_Impetim(db::Query& Qy_Chapa) : SlabLabelSheet(Qy_Chapa, QStringLiteral("Etiquetas de Chapas Mod. 05"), 100, 15) {
    text(QStringLiteral("Descricao"), {2, 0.8, 96, 3.6}, slablabel::descriptionWithLocation, 8, true);
    barcode(QStringLiteral("CodigoBarras"), {2, 4.6, 48, 6});
    // Heights are tight: the bar code ends at 4.6 + 6 = 10.6 and this line at 10.8 + 3.6 = 14.4,
    // just inside the 15 mm.
    text(QStringLiteral("Numero"), {2, 10.8, 46, 3.6}, slablabel::number, 7, true, Qt::AlignHCenter);
    text(QStringLiteral("Comp"), {52, 4.6, 16, 3.6}, slablabel::length, 8, false, Qt::AlignRight);
    fixedText(QStringLiteral("X"), {68, 4.6, 4, 3.6}, QStringLiteral("X"), 8, false, Qt::AlignHCenter);
    text(QStringLiteral("Altura"), {72, 4.6, 26, 3.6}, slablabel::height, 8);
    text(QStringLiteral("Lote"), {52, 8.6, 20, 3.6}, slablabel::batch, 8);
    text(QStringLiteral("Area"), {72, 8.6, 26, 3.6}, slablabel::area, 8, true);
}
