#pragma once

namespace db { class Transaction; }

namespace orders_products {

// The work rows the printouts of the order window read, built from the logged user's items
// (X_MOVITEMP) in the caller's transaction, which commits: nothing of another user is read,
// changed or removed.
class PrintWorkTables {
public:
    explicit PrintWorkTables(db::Transaction& transaction) : transaction_(transaction) {}

    // MontaAmbientes: one X_AMBIENTE row per room of the items, in the rooms' print order; an item
    // without a room is given the room "*" for good.
    void MontaAmbientes();
    // One X_AMBIENTE row per room of the items, in the rooms' print order, the items left as they
    // are: the slab window's MontaAmbientes and the delivery manifest's room list. The printouts
    // match an item without a room to the room row without a name.
    void roomsOfItems();
    // MontaResumo: one X_MOVITEMP1 line per product code, quantities, areas and totals summed and
    // the other values of the code's last item; X_AMBIENTE then holds the product lines ("1" to "4")
    // that have summary lines.
    void MontaResumo();
    // The print lines of the quote by sets (X_MOVITEMP2): the items of a room that share a set mark
    // (JUNTA) become one line with their totals summed and their texts one after the other; an
    // item without a mark is a line of its own. Each item's text is its description, its quantity
    // and unit, its measures (or its area) and its free text.
    void printLinesBySet();
    // MontaLinhas of the slab window: the print lines (X_MOVITEMP2) in the items' print order, one
    // per slab or resale item (line "1" or "2"), each service or labour item folded into the line
    // before it: its description appended to the line's text (HIST_MOD3) after " - ", its total
    // added, its slab number, code and delivered quantities taking the line's.
    void MontaLinhas();

private:
    db::Transaction& transaction_;
};

} // namespace orders_products
