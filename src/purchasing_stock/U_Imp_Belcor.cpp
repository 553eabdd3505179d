/*
 * Places the texts of one slab label at fixed positions in millimetres, with the company's name as
 * given by the caller.
 */
#include "purchasing_stock/U_Imp_Belcor.h"

#include "platform/report/TextItems.h"

using namespace purchasing_stock;

TF_Imp_Belcor::TF_Imp_Belcor(db::Query& Qy_Chapa, const QString& company)
    : SlabLabelSheet(Qy_Chapa, QStringLiteral("Etiquetas de Chapas"), 90, 50) {
    fixedText(QStringLiteral("Empresa"), {3, 3, 84, 6}, company, 12, true, Qt::AlignHCenter);
    text(QStringLiteral("Descricao"), {3, 11, 84, 9}, slablabel::descriptionWithLocation, 10, true).setWordWrap(true);
    text(QStringLiteral("Numero"), {3, 21, 84, 7.5}, slablabel::number, 16, true, Qt::AlignHCenter);
    // The measures share one line: the length ends at 3 + 36 = 39, where the X starts, and the X
    // ends at 39 + 6 = 45, where the height starts.
    text(QStringLiteral("Comp"), {3, 30, 36, 5}, slablabel::length, 11, false, Qt::AlignRight);
    fixedText(QStringLiteral("X"), {39, 30, 6, 5}, QStringLiteral("X"), 11, false, Qt::AlignHCenter);
    text(QStringLiteral("Altura"), {45, 30, 42, 5}, slablabel::height, 11);
    text(QStringLiteral("Lote"), {3, 38, 40, 5}, slablabel::batch, 11);
    text(QStringLiteral("Area"), {45, 38, 42, 5}, slablabel::area, 11, true, Qt::AlignRight);
}
