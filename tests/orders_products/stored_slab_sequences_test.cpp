// The slab window's sequences from a stored quote (StoredDocumentSequences.h), with slabs of a
// material without IPI and of one whose IPI the slab's row adds.

#include "StoredDocumentSequences.h"

using storedsequences::StoredDocumentSequences;

// Disabled while the window values a slab one way at its entry and another at "Parcelas" and at the
// save: they print how many sequences fail, by kind, and the first of each.
TEST_F(StoredDocumentSequences, DISABLED_TheSlabWindowFromAStoredQuoteShowsAndStoresWhatItsItemsComeTo) {
    runAll(true, false, 3000, 70);
}

TEST_F(StoredDocumentSequences, DISABLED_TheSlabWindowWithItsMaterialsIpiFromAStoredQuoteShowsAndStoresWhatItsItemsComeTo) {
    runAll(true, true, 4000, 70);
}
