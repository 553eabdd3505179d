/*
 * Turns one order item into the column texts of a printed line and supplies the captions that
 * stand above those columns. printLine() chooses a function by layout, and headings() makes the
 * same choice for the captions, so a column added to or removed from a layout has to be changed in
 * both. A switch that is on takes its text away, and a column nobody fills stays empty and prints
 * nothing. Most layouts get their unit price from unitPrice(), which picks the divisor by the
 * item's unit and leaves the division to ratioText(). Nothing is kept between calls, so lines can
 * be produced in any order.
 */
#include "order_printing/ItemPrintRules.h"

#include "platform/text/Format.h"

#include <cmath>

namespace order_printing {

namespace {

using C = ItemColumn;

// The masks differ in their decimals: two in kQty, kPrice2 and kAmount, three in kMeasure, kPrice3
// and kAmount3. Swapping one for another within a group changes only the number of "#" places.
const QString kQty = QStringLiteral("######,0.00");
const QString kMeasure = QStringLiteral("#######,0.000");
const QString kPrice2 = QStringLiteral("#######,0.00");
const QString kPrice3 = QStringLiteral("#######,0.000");
const QString kAmount = QStringLiteral("#########,0.00");
const QString kAmount3 = QStringLiteral("#########,0.000");

QString fmt(const QString& mask, double v) { return text::formatFloat(mask, v); }

// Product lines compare as text: "2", "3", "4" sort after "1".
bool afterRaw(const QString& linha) { return linha > QLatin1String("1"); }
// True for "3" or "4" but not for "1" or "2". An empty line sorts before both, so neither
// afterRaw() nor this is true for it, and isRawLine() is false as well.
bool afterResale(const QString& linha) { return linha > QLatin1String("2"); }
bool isRawLine(const QString& linha) { return linha == QLatin1String("1"); }
// A piece of exactly 1 by 1 is treated as having no measures of its own, so the callers leave its
// measure columns blank. The comparison is exact: 1.001 by 1 counts as measured.
bool unitPiece(const PrintItem& it) { return it.comprimento == 1 && it.largura == 1; }

// UN wins over UM when it is filled. The tests for "ML", "PC" and "SE" elsewhere read one of the
// two fields directly, so the printed unit may come from a different field than the one that
// decided the quantity.
QString printedUnit(const PrintItem& it) { return it.un.isEmpty() ? it.um : it.un; }

// DESCRICAO + " - " + DESCRICAO1; a description beginning with "." is a subordinate line, printed
// from its third character (at most 60 of them) after the given indent.
QString description(const PrintItem& it, const QString& indent, bool* subItem = nullptr) {
    // With an indent of one space, ".-Borda" and DESCRICAO1 "Polida" give " Borda - Polida": the
    // point and the character after it are dropped. The limit of 60 applies to this case alone; an
    // ordinary description is not cut, and DESCRICAO1 is added whole to both.
    const bool sub = it.descricao.startsWith(QLatin1Char('.'));
    if (subItem)
        *subItem = sub;
    const QString main = sub ? indent + it.descricao.mid(2, 60) : it.descricao;
    return main + QStringLiteral(" - ") + it.descricao1;
}

// The three columns are written together so that the "X" never stands without a number on each
// side.
void setMeasures(PrintLine& l, const PrintItem& it) {
    l[C::Comprimento] = fmt(kMeasure, it.comprimento);
    l[C::X] = QStringLiteral("X");
    l[C::Largura] = fmt(kMeasure, it.largura);
}

// Only an item whose product was found and whose product line is "1" weighs anything: 3 pieces at
// 2.5 give 7.5. The test reads the product's own line, not the line stored on the item.
double rawWeight(const PrintItem& it) {
    return it.produtoEncontrado && it.produtoLinha == QLatin1String("1") ? it.qtde * it.produtoPeso : 0;
}

// The unit, unit price and line total, as the switches leave them.
void setUnitPriceAndTotal(PrintLine& l, const PrintItem& it, const PrintSwitches& s, const QString& unit, const QString& price) {
    // Each switch acts on its own column, so hiding the unit price here leaves the line total in
    // place. The price arrives as finished text and may already be blank because its divisor was
    // zero.
    if (!s.unidade)
        l[C::Unidade] = unit;
    if (!s.valorUnitario)
        l[C::ValorUnitario] = price;
    if (!s.totalPorItem)
        l[C::Total] = fmt(kAmount, it.totalVista);
}

PrintLine quote1(const PrintItem& it, const PrintSwitches& s) {
    PrintLine l;
    if (!s.quantidades && it.um != QLatin1String("SE"))
        l[C::Quantidade] = fmt(kQty, it.qtde);
    // DESCRICAO1 comes first in this model and is joined by a comma; when it is empty, DESCRICAO
    // stands alone with no leading comma.
    l[C::Descricao] = it.descricao1.isEmpty() ? it.descricao : it.descricao1 + QStringLiteral(", ") + it.descricao;
    if (!s.unidade)
        l[C::Unidade] = it.um;
    // The price is always the total over the quantity, whatever the unit: 90.00 for 3 gives 30.00.
    // No switch removes it.
    l[C::ValorUnitario] = ratioText(kPrice2, it.totalVista, it.qtde);
    // The unit-price switch of this model takes the line totals away, not the unit prices.
    if (!s.valorUnitario)
        l[C::Total] = fmt(kAmount, it.totalVista);
    return l;
}

// The unit price of a line of value: per square metre (raw material) or per unit in the first
// mask; per piece (PC, UN) or per linear metre (ML) in the unit mask.
QString unitPrice(const PrintItem& it, double value, const QString& firstMask, const QString& unitMask) {
    // For a value of 600 and 2 pieces of 3 m, "PC" gives 600 / 2 = 300 and "ML" gives 600 / (3 *
    // 2) = 100. In any other unit a raw line with 4 square metres gives 600 / 4 = 150, while other
    // lines divide by the quantity. The test is on UN alone, so an item with an empty UN takes the
    // last way even if its UM is "PC". A zero divisor leaves the price blank.
    if (it.un == QLatin1String("PC") || it.un == QLatin1String("UN"))
        return ratioText(unitMask, value, it.qtde);
    if (it.un == QLatin1String("ML"))
        return ratioText(unitMask, value, it.comprimento * it.qtde);
    return ratioText(firstMask, value, isRawLine(it.linha) ? it.qtdeM2 : it.qtde);
}

PrintLine quote2(const PrintItem& it, const PrintSwitches& s) {
    PrintLine l;
    QString quantity = fmt(kQty, it.qtde);
    l[C::Descricao] = description(it, QStringLiteral(" "));
    // The measures depend on the item alone in this model; the measures switch is not consulted,
    // and headings() gives their captions unconditionally too.
    if (!afterRaw(it.linha) && !unitPiece(it))
        setMeasures(l, it);
    const QString area = it.qtdeM2 > 0 ? fmt(kAmount3, it.qtdeM2) : QString();
    const QString price = unitPrice(it, it.totalVista, kPrice2, kMeasure);
    l[C::Marca] = it.condPgto;
    const QString unit = printedUnit(it);
    // Linear metres replace the piece count: 4 pieces of 2.5 m print as 10 with three decimals,
    // the same length unitPrice() divides by.
    if (it.un == QLatin1String("ML"))
        quantity = fmt(kMeasure, it.comprimento * it.qtde);
    // Quantity or square metres in the one column.
    if (!s.quantidades)
        l[C::Quantidade] = unit == QLatin1String("M2") && it.qtdeM2 > 0 ? area : quantity;
    setUnitPriceAndTotal(l, it, s, unit, price);
    return l;
}

PrintLine quote3(const PrintItem& it, const PrintSwitches& s) {
    PrintLine l;
    // Either switch empties the column, and the heading follows the same condition. The area is
    // preferred whenever it is above zero, without looking at the unit.
    if (!s.quantidades && !s.medidas)
        l[C::Quantidade] = fmt(kAmount, it.qtdeM2 > 0 ? it.qtdeM2 : it.qtde);
    // The description is joined directly here, so a leading "." is printed as it is stored.
    l[C::Descricao] = it.descricao + QStringLiteral(" - ") + it.descricao1;
    if (!s.medidas && !afterRaw(it.linha) && !unitPiece(it))
        setMeasures(l, it);
    l[C::Marca] = it.condPgto;
    // The stored PRECO_UNIT value is printed instead of a price worked out from the total, and the
    // unit is UM even when UN is filled.
    setUnitPriceAndTotal(l, it, s, it.um, fmt(kAmount, it.precoUnit));
    l.peso = rawWeight(it);
    return l;
}

void modelMeasures(PrintLine& l, const PrintItem& it, const PrintSwitches& s) {
    if (!s.medidas && !afterRaw(it.linha) && !unitPiece(it))
        setMeasures(l, it);
}

void modelCommon(PrintLine& l, const PrintItem& it, const PrintSwitches& s, const QString& price) {
    l[C::Descricao] = description(it, QStringLiteral(" "));
    setUnitPriceAndTotal(l, it, s, printedUnit(it), price);
}

PrintLine quote4(const PrintItem& it, const LineRules& r) {
    const PrintSwitches& s = r.switches;
    PrintLine l;
    const bool ml = it.un == QLatin1String("ML");
    // An item whose UM is "SE" prints no quantity, but its quantity still serves as the divisor of
    // the unit price.
    if (!s.quantidades && it.um != QLatin1String("SE"))
        l[C::Quantidade] = ml ? fmt(kAmount, it.qtde * it.comprimento) : fmt(kQty, it.qtde);
    modelMeasures(l, it, s);
    if (!s.m2 && it.qtdeM2 > 0)
        l[C::Area] = fmt(kAmount, it.qtdeM2);
    // duasCasas changes both masks together, so a price per piece or linear metre and a price per
    // square metre keep the same decimals: 10 / 3 prints three decimals without the option and two
    // with it.
    modelCommon(l, it, s, unitPrice(it, it.totalVista, r.duasCasas ? kPrice2 : kPrice3, r.duasCasas ? kAmount : kAmount3));
    return l;
}

PrintLine quote5or6(const PrintItem& it, const LineRules& r) {
    const PrintSwitches& s = r.switches;
    const bool six = r.layout == ItemLayout::Quote6;
    PrintLine l;
    // The piece count stands in a column of its own and is left out for lines after "2".
    if (!s.quantidades && !afterResale(it.linha))
        l[C::Pecas] = fmt(kQty, it.qtde);
    QString qtde;
    // For 4 pieces of 2.5 m sold by "ML", model 5 prints the total length 10 and model 6 the
    // length of one piece, 2.5; the price divides by 10 in both. Without "ML" the area is used,
    // and with no area either, model 5 falls back to the quantity while model 6 stays blank.
    if (it.un == QLatin1String("ML"))
        qtde = fmt(kAmount, six ? it.comprimento : it.qtde * it.comprimento);
    else if (it.qtdeM2 > 0)
        qtde = fmt(kAmount, it.qtdeM2);
    else if (!six)
        qtde = fmt(kAmount, it.qtde);
    if (!s.m2 && !(six && s.medidas))
        l[C::Quantidade] = qtde;
    if (!six)
        modelMeasures(l, it, s);
    modelCommon(l, it, s, unitPrice(it, it.totalVista, kPrice2, kAmount3));
    return l;
}

// The confirmations print a subordinate line indented and smaller.
void confirmationDescription(PrintLine& l, const PrintItem& it) {
    bool sub = false;
    // The flag travels with the line as subItem, since the smaller type cannot be expressed in the
    // text itself.
    l[C::Descricao] = description(it, QStringLiteral("     "), &sub);
    l.subItem = sub;
}

PrintLine confirmation(const PrintItem& it, const PrintSwitches& s) {
    PrintLine l;
    confirmationDescription(l, it);
    l.peso = rawWeight(it);
    const QString unit = printedUnit(it);
    QString quantity = fmt(kQty, it.qtde);
    const QString price = unitPrice(it, it.totalVista, kPrice3, kAmount);
    if (it.un == QLatin1String("ML"))
        quantity = fmt(kAmount, it.qtde * it.comprimento);
    // The area of a measured piece of raw material; one value stands in the "Qtde" column: the
    // area where the line is sold by the square metre, the quantity otherwise.
    const bool areaShown = it.qtdeM2 > 0 && !afterRaw(it.linha) && !unitPiece(it);
    // Both switches have to be off for the shared column to print. An "M2" item without a shown
    // area, such as a 1 by 1 piece, falls back to its quantity.
    if (!s.m2 && !s.quantidades)
        l[C::Quantidade] = areaShown && unit == QLatin1String("M2") ? fmt(kAmount, it.qtdeM2) : quantity;
    setUnitPriceAndTotal(l, it, s, unit, price);
    return l;
}

PrintLine groupedConfirmation(const PrintItem& it, const PrintSwitches& s) {
    PrintLine l;
    confirmationDescription(l, it);
    const bool ml = it.un == QLatin1String("ML");
    const QString unit = printedUnit(it);
    QString quantity;
    if (it.um != QLatin1String("SE"))
        quantity = ml ? fmt(kAmount, it.comprimento * it.qtde) : fmt(kQty, it.qtde);
    QString area;
    // The area is worked out only for lines not after "1" and only while the measures are shown.
    if (!afterRaw(it.linha)) {
        if (!s.medidas && !unitPiece(it))
            setMeasures(l, it);
        if (!s.medidas && it.qtdeM2 > 0)
            area = fmt(kAmount, it.qtdeM2);
    }
    // An "M2" item takes the area text even when it is empty, so its column can stay blank where
    // confirmation() would print the quantity.
    if (!s.quantidades)
        l[C::Quantidade] = unit == QLatin1String("M2") ? area : quantity;
    if (!s.unidade)
        l[C::Unidade] = unit;
    const QString price = unitPrice(it, it.totalVista, kPrice3, kAmount);
    // The unit-price switch takes the line totals away with the prices.
    if (!s.valorUnitario) {
        l[C::ValorUnitario] = price;
        l[C::Total] = fmt(kAmount, it.totalVista);
    }
    return l;
}

// The slab quote: the slab's number before its description, its batch, its measures always, the
// unit price net of the line's IPI (per square metre for raw material) and the IPI beside it.
PrintLine slabQuote(const PrintItem& it, const LineRules& r) {
    const PrintSwitches& s = r.switches;
    PrintLine l;
    const bool ml = it.un == QLatin1String("ML");
    if (!s.quantidades && it.um != QLatin1String("SE"))
        l[C::Quantidade] = ml ? fmt(kAmount, it.qtde * it.comprimento) : fmt(kQty, it.qtde);
    l[C::Descricao] = it.nFabricante + QStringLiteral(" - ") + it.descricao;
    l[C::Lote] = it.lote;
    // Measures are written for every slab, even one of 1 by 1, and no switch is asked.
    setMeasures(l, it);
    if (it.qtdeM2 > 0)
        l[C::Area] = fmt(kAmount, it.qtdeM2);
    l[C::Unidade] = printedUnit(it);
    // icms is taken off before dividing: a total of 1100 with 100 in icms over 4 square metres of
    // raw material gives 1000 / 4 = 250. The Total column still prints the full 1100. The price is
    // governed by semValorUnitario, not by the valorUnitario switch.
    if (!r.semValorUnitario)
        l[C::ValorUnitario] = unitPrice(it, it.totalVista - it.icms, r.duasCasas ? kPrice2 : kPrice3,
                                        r.duasCasas ? kAmount : kAmount3);
    l[C::Ipi] = fmt(kAmount, it.icms);
    if (!s.totalPorItem)
        l[C::Total] = fmt(kAmount, it.totalVista);
    return l;
}

// The slab confirmation in one list: the slab's number before its description, the area in a
// column of its own, the measures of raw material; every line prints its total.
PrintLine slabConfirmation(const PrintItem& it, const LineRules& r) {
    const PrintSwitches& s = r.switches;
    PrintLine l;
    const bool ml = it.un == QLatin1String("ML");
    if (!s.quantidades && it.um != QLatin1String("SE"))
        l[C::Quantidade] = ml ? fmt(kAmount, it.comprimento * it.qtde) : fmt(kQty, it.qtde);
    l[C::Descricao] = it.nFabricante + QStringLiteral(" - ") + it.descricao;
    // The area sits inside the measures condition, so it needs both the measures and the
    // quantities to be shown. A 1 by 1 piece loses its measures but keeps its area.
    if (!s.medidas && !afterRaw(it.linha)) {
        if (!unitPiece(it))
            setMeasures(l, it);
        if (!s.quantidades && it.qtdeM2 > 0)
            l[C::Area] = fmt(kAmount, it.qtdeM2);
    }
    if (!s.unidade)
        l[C::Unidade] = printedUnit(it);
    // The price comes from the whole total, with nothing taken off for icms as slabQuote() does.
    const QString price = unitPrice(it, it.totalVista, kPrice3, kAmount);
    if (!r.semValorUnitario)
        l[C::ValorUnitario] = price;
    l[C::Total] = fmt(kAmount, it.totalVista);
    return l;
}

// The confirmation with a measured line: the confirmation's description, unit and prices, the
// quantity first, then the area and the measures of raw material, each decided for this line.
PrintLine measuredConfirmation(const PrintItem& it, const PrintSwitches& s) {
    // Builds on confirmation(), so a change there to the description, unit, price or total shows
    // here too. The weight is set back to 0, so these lines add nothing to the document's weight.
    PrintLine l = confirmation(it, s);
    l.peso = 0;
    l[C::Quantidade].clear();
    // The shared column may have held the area; here it holds pieces or linear metres only,
    // because the area gets its own column below. Unlike in confirmation(), the m2 switch does not
    // empty it.
    if (!s.quantidades)
        l[C::Quantidade] = it.un == QLatin1String("ML") ? fmt(kAmount, it.qtde * it.comprimento) : fmt(kQty, it.qtde);
    if (!afterRaw(it.linha)) {
        if (!s.medidas && !unitPiece(it))
            setMeasures(l, it);
        if (!s.m2 && !s.quantidades && it.qtdeM2 > 0)
            l[C::Area] = fmt(kAmount, it.qtdeM2);
    }
    return l;
}

} // namespace

QString ratioText(const QString& mask, double a, double b) {
    // The quotient is checked as well as the divisor, because a huge value over a tiny divisor can
    // overflow to infinity and a NaN in a passes through the division. Both print blank.
    if (b == 0 || !std::isfinite(b))
        return {};
    const double v = a / b;
    return std::isfinite(v) ? text::formatFloat(mask, v) : QString();
}

PrintLine printLine(const PrintItem& item, const LineRules& rules) {
    // There is no default case, so compilers that warn about unhandled enumerators can point out a
    // new layout left out here. Layouts given only rules.switches cannot react to duasCasas or
    // semValorUnitario.
    switch (rules.layout) {
    case ItemLayout::Quote1: return quote1(item, rules.switches);
    case ItemLayout::Quote2: return quote2(item, rules.switches);
    case ItemLayout::Quote3: return quote3(item, rules.switches);
    case ItemLayout::Quote4: return quote4(item, rules);
    case ItemLayout::Quote5:
    case ItemLayout::Quote6: return quote5or6(item, rules);
    case ItemLayout::Confirmation: return confirmation(item, rules.switches);
    case ItemLayout::GroupedConfirmation:
    case ItemLayout::SlabRoomConfirmation: return groupedConfirmation(item, rules.switches);
    case ItemLayout::SlabQuote: return slabQuote(item, rules);
    case ItemLayout::SlabConfirmation: return slabConfirmation(item, rules);
    case ItemLayout::MeasuredConfirmation: return measuredConfirmation(item, rules.switches);
    }
    return {};
}

PrintLine headings(const LineRules& rules) {
    const PrintSwitches& s = rules.switches;
    PrintLine h;
    // Captions carry accented letters and are decoded as UTF-8, so the source has to stay in that
    // encoding. A hidden caption leaves its column empty; the X and Marca columns get no caption
    // in any layout.
    auto put = [&h](C column, const char* caption, bool hidden = false) {
        if (!hidden)
            h[column] = QString::fromUtf8(caption);
    };
    switch (rules.layout) {
    case ItemLayout::Quote1:
        put(C::Quantidade, "Qtde.:", s.quantidades);
        put(C::Descricao, "Descrição:");
        put(C::Unidade, "Und.:", s.unidade);
        put(C::ValorUnitario, "Vl. Unit.");
        // The total's caption follows the valorUnitario switch and the price's caption is fixed,
        // matching what quote1() does with the texts.
        put(C::Total, "Vl. Total", s.valorUnitario);
        break;
    case ItemLayout::Quote2:
        put(C::Descricao, "Descrição:");
        put(C::Comprimento, "Comp.:");
        put(C::Largura, "Larg.:");
        put(C::Quantidade, "Qtde.:", s.quantidades);
        put(C::Unidade, "Und.:", s.unidade);
        put(C::ValorUnitario, "Vl.Unit.", s.valorUnitario);
        put(C::Total, "Vl. Total", s.totalPorItem);
        break;
    case ItemLayout::Quote3:
        put(C::Quantidade, "Qtde.:", s.quantidades || s.medidas);
        put(C::Descricao, "Descrição:");
        put(C::Unidade, "Und.:", s.unidade);
        put(C::ValorUnitario, "Vl.Unit.", s.valorUnitario);
        put(C::Total, "Vl. Total", s.totalPorItem);
        break;
    case ItemLayout::Quote4:
        put(C::Quantidade, "Qtde.:", s.quantidades);
        put(C::Descricao, "Descrição:");
        put(C::Comprimento, "Comp.:", s.medidas);
        put(C::Largura, "Larg.:", s.medidas);
        put(C::Area, "M2", s.m2 || s.medidas);
        put(C::Unidade, "Und.:", s.unidade);
        put(C::ValorUnitario, "Vl.Unit.", s.valorUnitario);
        put(C::Total, "Vl. Total", s.totalPorItem);
        break;
    case ItemLayout::Quote5:
    case ItemLayout::Quote6: {
        const bool six = rules.layout == ItemLayout::Quote6;
        put(C::Pecas, "Peças", s.quantidades);
        put(C::Descricao, "Descrição:");
        // Model 6 prints no measures, so their captions are left out whatever the switch says.
        if (!six) {
            put(C::Comprimento, "Comp.:", s.medidas);
            put(C::Largura, "Larg.:", s.medidas);
        }
        put(C::Quantidade, "Qtde", s.m2 || s.medidas);
        put(C::Unidade, "Und.:", s.unidade);
        put(C::ValorUnitario, "Vl.Unit.", s.valorUnitario);
        put(C::Total, "Vl. Total", s.totalPorItem);
        break;
    }
    case ItemLayout::Confirmation:
        put(C::Descricao, "Descrição:");
        put(C::Quantidade, "Qtde", s.m2 || s.quantidades);
        put(C::Unidade, "Und.:", s.unidade);
        put(C::ValorUnitario, "Vlr.Unit.", s.valorUnitario);
        put(C::Total, "Vl. Total", s.totalPorItem);
        break;
    case ItemLayout::GroupedConfirmation:
    case ItemLayout::SlabRoomConfirmation:
        put(C::Descricao, "Descrição:");
        put(C::Quantidade, "Qtde", s.quantidades);
        put(C::Comprimento, "Comp.:", s.medidas);
        put(C::Largura, "Larg.:", s.medidas);
        put(C::Unidade, "Und.:", s.unidade);
        put(C::ValorUnitario, "Vlr.Unit.", s.valorUnitario);
        // Price and total disappear together under one switch, as they do in
        // groupedConfirmation().
        put(C::Total, "Vl. Total", s.valorUnitario);
        break;
    case ItemLayout::SlabQuote:
        put(C::Quantidade, "Qtde.:", s.quantidades);
        put(C::Descricao, "Descrição:");
        put(C::Lote, "Lote");
        put(C::Comprimento, "Comp.:");
        put(C::Largura, "Larg.:");
        put(C::Area, "M2");
        // The unit, area, measure and IPI captions are fixed because slabQuote() consults no
        // switch for those columns.
        put(C::Unidade, "Und.:");
        put(C::ValorUnitario, "Vl.Unit.", rules.semValorUnitario);
        put(C::Ipi, "IPI");
        put(C::Total, "Vl. Total", s.totalPorItem);
        break;
    case ItemLayout::SlabConfirmation:
        put(C::Quantidade, "Qtde.:", s.quantidades);
        put(C::Descricao, "Descrição:");
        put(C::Area, "Qtde", s.quantidades);
        put(C::Comprimento, "Comp.:", s.medidas);
        put(C::Largura, "Larg.:", s.medidas);
        put(C::Unidade, "Und.:", s.unidade);
        put(C::ValorUnitario, "Vlr.Unit.", rules.semValorUnitario);
        put(C::Total, "Vl. Total", s.valorUnitario);
        break;
    case ItemLayout::MeasuredConfirmation:
        put(C::Quantidade, "Qtde.:", s.m2 || s.quantidades);
        put(C::Descricao, "Descrição:", s.quantidades);
        put(C::Area, "M2", s.m2 || s.quantidades);
        put(C::Comprimento, "Comp.:", s.medidas);
        put(C::Largura, "Larg.:", s.medidas);
        put(C::Unidade, "Und.:", s.unidade);
        put(C::ValorUnitario, "Vlr.Unit.", s.valorUnitario);
        put(C::Total, "Vl. Total", s.totalPorItem);
        break;
    }
    return h;
}

} // namespace order_printing
