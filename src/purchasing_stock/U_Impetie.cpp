/*
 * Draws one label layout twice across the sheet, the second copy shifted by half the width.
 */
#include "purchasing_stock/U_Impetie.h"

#include "platform/report/TextItems.h"

using namespace purchasing_stock;

TF_Impetie::TF_Impetie(db::Query& Qy_Chapa) : SlabLabelSheet(Qy_Chapa, QStringLiteral("Etiquetas de Chapas Mod. 02"), 98, 60) {
    for (int copy = 0; copy < 2; ++copy) {
        // The origins are 0 and 49 mm, half of the 98 mm width. The widest item, the bar code,
        // ends at 1.5 + 46.5 = 48 mm, so the left copy does not reach the right one.
        setOrigin({copy * 49.0, 0});
        text(QStringLiteral("Descricao"), {1.5, 3, 46, 8.5}, slablabel::description, 9, true).setWordWrap(true);
        barcode(QStringLiteral("CodigoBarras"), {1.5, 13, 46.5, 14});
        text(QStringLiteral("Numero"), {1.5, 28, 46, 5}, slablabel::number, 10, true, Qt::AlignHCenter);
        text(QStringLiteral("Comp"), {1.5, 35, 19, 4.5}, slablabel::length, 9, false, Qt::AlignRight);
        fixedText(QStringLiteral("X"), {20.5, 35, 5, 4.5}, QStringLiteral("X"), 9, false, Qt::AlignHCenter);
        text(QStringLiteral("Altura"), {25.5, 35, 21, 4.5}, slablabel::height, 9);
        text(QStringLiteral("Lote"), {1.5, 42, 46, 4.5}, slablabel::batch, 9);
        text(QStringLiteral("Area"), {1.5, 49, 46, 4.5}, slablabel::area, 9, true);
    }
}
