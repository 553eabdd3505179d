#pragma once

#include <QMap>

namespace db { class Transaction; }

namespace purchasing_stock {

// The stock balance of a slab material (PRODUTOS.SALDO_M2) is the area of its slabs still in
// stock, free or reserved, in square metres: what the slab list, the stock situation and the
// product search show must agree. Every slab that enters the stock (a receipt, a sale taken back
// to a reservation) or leaves it (a sale, a deletion) moves the balance in the transaction that
// moves the slab, so the balance stays what the other movements made it (an order of the material
// sold by area, a correction by hand) plus what its slabs hold.
//
// The balance keeps two decimals and a slab's area may have four: each material moves by what its
// slabs in stock hold after the moves, less what they held before, both in the balance's two
// decimals, so that any number of moves leaves it to the cent at what the slabs hold.
class SlabAreaMoves {
public:
    // A slab of the material, of that area (CHAPA.QTDE_M2), entered or left the stock.
    void entered(int material, double area) { change_[material] += area; }
    void left(int material, double area) { change_[material] -= area; }
    bool isEmpty() const { return change_.isEmpty(); }

    // Moves each material's balance, after the slabs have moved in the same transaction. A material
    // no longer in the register has no balance to move.
    void apply(db::Transaction& transaction) const;

private:
    QMap<int, double> change_;
};

// The area of the material's slabs in stock (free or reserved), as the caller's transaction sees them.
double areaInStock(db::Transaction& transaction, int material);

} // namespace purchasing_stock
