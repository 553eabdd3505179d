// The slab window's sequences from a stored quote (StoredDocumentSequences.h), with slabs of a
// material without IPI and of one whose IPI the slab's row adds.

#include "StoredDocumentSequences.h"

using storedsequences::StoredDocumentSequences;

// They print how many sequences fail, by kind, and the first of each.
TEST_F(StoredDocumentSequences, TheSlabWindowFromAStoredQuoteShowsAndStoresWhatItsItemsComeTo) {
    runAll(true, false, 3000, 40);
}

TEST_F(StoredDocumentSequences, TheSlabWindowWithItsMaterialsIpiFromAStoredQuoteShowsAndStoresWhatItsItemsComeTo) {
    runAll(true, true, 4000, 40);
}

// Without an architect the item's value is the same at its entry, at "Parcelas" and at the save.
TEST_F(StoredDocumentSequences, TheSlabWindowWithoutTheArchitectFromAStoredQuote) { runAll(true, false, 7000, 30, false); }
TEST_F(StoredDocumentSequences, TheSlabWindowWithIpiWithoutTheArchitectFromAStoredQuote) { runAll(true, true, 8000, 30, false); }
