/*
 * Draws the same label three times down a 100 mm sheet by moving the origin before each copy; both
 * classes share this layout and differ in the title and the name passed in.
 */
#include "purchasing_stock/U_Impeti.h"

using namespace purchasing_stock;

TF_Impeti::TF_Impeti(db::Query& Qy_Chapa, const QString& company)
    : TF_Impeti(Qy_Chapa, company, QStringLiteral("Etiquetas de Chapas Mod. 01")) {}

// Holds the layout, so that a derived class can give its own title.
TF_Impeti::TF_Impeti(db::Query& Qy_Chapa, const QString& company, const QString& title)
    : SlabLabelSheet(Qy_Chapa, title, 100, 100) {
    // 100.0 keeps the division in floating point: the copies start at 0, 33.33 and 66.67 mm. The
    // lowest row ends at 26.5 + 4.5 = 31 mm, so a label stays inside its third.
    const double labelHeight = 100.0 / 3;
    for (int copy = 0; copy < 3; ++copy) {
        setOrigin({0, copy * labelHeight});
        fixedText(QStringLiteral("Empresa"), {3, 1.5, 94, 4.5}, company, 9, true);
        text(QStringLiteral("Descricao"), {3, 6, 94, 4.5}, slablabel::description, 9, true);
        barcode(QStringLiteral("CodigoBarras"), {3, 11.5, 50, 10});
        text(QStringLiteral("Numero"), {3, 22, 47, 4.5}, slablabel::number, 9, true, Qt::AlignHCenter);
        text(QStringLiteral("Comp"), {56, 11.5, 17, 4.5}, slablabel::length, 9, false, Qt::AlignRight);
        fixedText(QStringLiteral("X"), {73, 11.5, 4, 4.5}, QStringLiteral("X"), 9, false, Qt::AlignHCenter);
        text(QStringLiteral("Altura"), {77, 11.5, 20, 4.5}, slablabel::height, 9);
        text(QStringLiteral("Lote"), {56, 16.5, 41, 4.5}, slablabel::batch, 9);
        text(QStringLiteral("Area"), {56, 21.5, 41, 4.5}, slablabel::area, 9, true);
        text(QStringLiteral("Sequencia"), {56, 26.5, 41, 4.5}, slablabel::sequence, 9);
    }
}

TF_Impetin::TF_Impetin(db::Query& Qy_Chapa, const QString& companySecondName)
    : TF_Impeti(Qy_Chapa, companySecondName, QStringLiteral("Etiquetas de Chapas Mod. 03")) {}
