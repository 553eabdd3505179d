#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

namespace orders_products {

// What "&Imprimir" decides by: the document's type, the parameter row and the user's right.
struct PrintSettings {
    bool pedido = false;        // "Pedido" chosen
    QString pedidoParam;        // PARAM.PEDIDO: "1" prints the quote or confirmation
    QVariant model;             // PARAM.N_DIAS_LIM: print model 1 to 6
    QString controle;           // PARAM.CONTROLE (position 16: dot-matrix printouts)
    QString conferencia, resumo, checkL, contrato, forma, odProducao;   // "1" switches each on
    QString romaneio;           // PARAM.ROMANEIO: "1" keeps model 4's confirmation off the slab window
    bool right107 = false;      // the user may see the sale summary
    double maoDeObra = 0;       // the document's labour amount
    bool bySets = false;        // the quote by sets instead of model 4
};

// The print forms "&Imprimir" shows, in their order: the documents printed from the rooms of the
// items (after the window's room list is built), then, after MontaResumo, the summary and the
// companion sheets.
struct PrintPlan {
    bool rooms = false;          // the room list is built and the documents printed
    QStringList documents;       // quote or confirmation, conference report
    QStringList companions;      // summary, check list, rules, control sheet, production list
};

PrintPlan printPlan(const PrintSettings& settings);
// The same for the slab order window: the slab quote or one of its confirmations, then the slab
// summary and, for an order with labour, the check list.
PrintPlan slabPrintPlan(const PrintSettings& settings);

// What "&Imprimir" says when the parameters leave it nothing to print, naming the setting that
// would print the document; empty when the plan prints something.
QString nothingToPrint(const PrintSettings& settings, const PrintPlan& plan);

} // namespace orders_products
