/*
 * Lays out three slab labels on top of SlabLabelSheet, which owns the paper, the detail band and
 * the way items are placed. Each constructor passes its paper size, band height and inner margin
 * to the base, sets the export names and then adds its items. The slab texts are handed over as
 * functions, not as finished strings, so each is worked out from the row the slab query stands on.
 */
#include "purchasing_stock/SlabLabelReports.h"

#include "platform/report/Band.h"
#include "platform/report/Barcode.h"
#include "purchasing_stock/StockReportParts.h"

using namespace purchasing_stock;

// Band height 0 makes the label as high as the paper, 50 mm. The inner margin of 2 is added to
// each position: the description at 24, 6 lands at 26, 8 and, being 72 wide, ends at 98, which
// leaves 2 mm on the right.
RelEtiquetaImp::RelEtiquetaImp(db::Query& Qy_Chapa, const QString& company, const QString& logoFile)
    : SlabLabelSheet(Qy_Chapa, QStringLiteral("Etiquetas de Chapas Mod. 06"), 100, 50, 0, 2) {
    exportsAsLabels();
    logo(QStringLiteral("Logo"), {0, 0, 22, 14}, logoFile);
    fixedText(QStringLiteral("Empresa"), {24, 0, 72, 5}, company, 10, true);
    text(QStringLiteral("Descricao"), {24, 6, 72, 5}, slablabel::description, 10, true);
    barcode(QStringLiteral("CodigoBarras"), {0, 17, 50, 14});
    text(QStringLiteral("Numero"), {0, 31.5, 46.5, 5}, slablabel::number, 10, true, Qt::AlignHCenter);
    text(QStringLiteral("Medidas"), {52, 17, 44, 5}, slablabel::measures, 10);
    text(QStringLiteral("Area"), {52, 23, 44, 5}, slablabel::area, 10, true);
    text(QStringLiteral("Sequencia"), {52, 29, 44, 5}, slablabel::sequence, 10);
    text(QStringLiteral("Lote"), {52, 35, 44, 5}, slablabel::spacedBatch, 10);
}

// Three bands of 100.0 / 3, about 33.33 mm, fill the 100 mm page; whole-number division would give
// 33 and leave a strip over. There is no inner margin, so the positions carry their own 2 mm, and
// the lowest frame ends at 28.5 + 4 = 32.5, still inside the band.
relEtiqMod7::relEtiqMod7(db::Query& Qy_Chapa, const QString& company, const QString& logoFile)
    : SlabLabelSheet(Qy_Chapa, QStringLiteral("Etiquetas de Chapas Mod. 07"), 100, 100, 100.0 / 3) {
    exportsAsLabels();
    band().setCopies(3);
    logo(QStringLiteral("Logo"), {2, 2, 20, 12}, logoFile);
    fixedText(QStringLiteral("Empresa"), {24, 2, 74, 4.5}, company, 9, true);
    text(QStringLiteral("Descricao"), {24, 7, 74, 4.5}, slablabel::description, 9, true);
    auto& bars = barcode(QStringLiteral("CodigoBarras"), {2, 15, 50, 16});
    // The bar code prints its own number here, which is why this layout has no separate "Numero"
    // text.
    bars.setShowText(true);
    bars.setFont(stockFont(8));
    text(QStringLiteral("Medidas"), {56, 15, 42, 4}, slablabel::measures, 9);
    text(QStringLiteral("Area"), {56, 19.5, 42, 4}, slablabel::area, 9, true);
    text(QStringLiteral("Sequencia"), {56, 24, 42, 4}, slablabel::sequence, 9);
    text(QStringLiteral("Lote"), {56, 28.5, 42, 4}, slablabel::spacedBatch, 9);
}

relEtiqueta100x17duasColunas::relEtiqueta100x17duasColunas(db::Query& Qy_Chapa)
    : SlabLabelSheet(Qy_Chapa, QStringLiteral("Etiquetas de Chapas Mod. 08"), 103, 17, 0, 1) {
    exportsAsLabels();
    band().setName(QStringLiteral("relEtiqueta100x17Dados"));
    band().setColumns(2);
    // As many copies as columns, so that one slab fills both halves of the strip. Items must keep
    // to half the width, 51.5 mm: the widest ends at 1 + 49.5 = 50.5.
    band().setCopies(2);
    text(QStringLiteral("Descricao"), {0, 0, 49.5, 3}, slablabel::descriptionWithLocation, 6, true);
    barcode(QStringLiteral("CodigoBarras"), {0, 3.2, 49.5, 6.6});
    text(QStringLiteral("Numero"), {0, 10, 30, 2.6}, slablabel::number, 6, true);
    text(QStringLiteral("Sequencia"), {30, 10, 19.5, 2.6}, slablabel::sequence, 6, false, Qt::AlignRight);
    text(QStringLiteral("Medidas"), {0, 12.6, 22, 2.6}, slablabel::measures, 6);
    text(QStringLiteral("Lote"), {22, 12.6, 12, 2.6}, slablabel::batch, 6);
    text(QStringLiteral("Area"), {34, 12.6, 15.5, 2.6}, slablabel::area, 6, true, Qt::AlignRight);
}
