#pragma once

// What one item of an order prints in each layout of the quotes and confirmations: the texts of
// its columns, decided afresh for every line from the line alone (nothing is left over from the
// line before), and the column headings of the room above the items.

#include "order_printing/PrintedOrder.h"

#include <QString>

#include <array>

namespace order_printing {

// An item row as the printouts read it (X_MOVITEMP), with its product's line and weight when the
// product is in the register.
struct PrintItem {
    QString codProduto, descricao, descricao1, um, un, linha, condPgto;
    QString nFabricante, lote;   // a slab's number and its batch (ITEM_SERV)
    double qtde = 0, qtdeM2 = 0, comprimento = 0, largura = 0, totalVista = 0, precoUnit = 0;
    double icms = 0;             // the line's IPI amount on a slab document
    bool produtoEncontrado = false;
    QString produtoLinha;
    double produtoPeso = 0;
};

// The item layouts of the order printouts.
enum class ItemLayout {
    Quote1,                // quote, model 1: quantity, description, unit, unit price, total
    Quote2,                // quote, model 2: measures, quantity or area, unit-dependent prices
    Quote3,                // quote, model 3: one quantity column, catalogue price, stock mark, weight
    Quote4,                // quote, model 4 (and the dot-matrix quote): measures and square metres
    Quote5,                // quote, model 5: model 4 with "Peças" and "Qtde"
    Quote6,                // quote, model 6: model 5 without measures
    Confirmation,          // order confirmation: quantity or area, unit, prices, weight
    GroupedConfirmation,   // the dot-matrix order confirmation: measures beside the shared "Qtde"
    SlabQuote,             // the slab quote: slab number, batch, measures, m2, price per m2 net of IPI, IPI
    SlabConfirmation,      // the slab confirmation in one list: slab number, area, measures, unit, prices
    SlabRoomConfirmation,  // the slab confirmation by room: the dot-matrix confirmation's line on A4
    MeasuredConfirmation,  // the confirmation with a measured line: quantity, M2, length "X" width
};

// The columns of an item line, left to right as they may stand.
enum class ItemColumn {
    Pecas, Quantidade, Descricao, Lote, Comprimento, X, Largura, Area, Unidade, Marca, ValorUnitario, Ipi, Total, Count
};
inline constexpr int kItemColumns = static_cast<int>(ItemColumn::Count);

// The texts of one line (or the captions of the heading); an empty text prints nothing.
struct PrintLine {
    std::array<QString, kItemColumns> text;
    bool subItem = false;   // a subordinate line (description beginning with "."): smaller type
    double peso = 0;        // what the line adds to the document's weight

    QString& operator[](ItemColumn c) { return text[static_cast<size_t>(c)]; }
    const QString& operator[](ItemColumn c) const { return text[static_cast<size_t>(c)]; }
};

struct LineRules {
    ItemLayout layout = ItemLayout::Quote4;
    PrintSwitches switches;
    bool duasCasas = false;   // option 9: unit prices with two decimals (model 4, the slab quote)
    bool semValorUnitario = false;   // an architect's commission takes the unit prices away (slab forms)
};

PrintLine printLine(const PrintItem& item, const LineRules& rules);
// The column headings of a room, as the switches leave them.
PrintLine headings(const LineRules& rules);

// a / b, or nothing when b is 0: a zero divisor prints blank, never infinity.
QString ratioText(const QString& mask, double a, double b);

} // namespace order_printing
