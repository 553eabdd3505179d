#pragma once

namespace db { class Query; }

namespace order_printing {

// Reads a list again after a change and stands on the row at the same position, or on the last
// row when the list became shorter (the row that followed a deleted one).
void reopenAtSamePosition(db::Query& list);

} // namespace order_printing
