#pragma once

namespace db { class Query; }

namespace registers {

// The sums of the two value columns of the patrimony rows, to the cent.
struct PatrimonyTotals {
    double acquisition = 0;
    double current = 0;

    // Adds the row the dataset stands on.
    void add(const db::Query& patrimonio);
};

// The sums over every row of the dataset, which is left on its last row.
PatrimonyTotals sumPatrimony(db::Query& patrimonio);

} // namespace registers
