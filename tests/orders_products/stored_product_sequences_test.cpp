// The products window's sequences from a stored quote (StoredDocumentSequences.h), with the IPI of
// the parameters off and on.

#include "StoredDocumentSequences.h"

using storedsequences::StoredDocumentSequences;

TEST_F(StoredDocumentSequences, TheProductWindowFromAStoredQuoteShowsAndStoresWhatItsItemsComeTo) {
    runAll(false, false, 1000, 40);
}

TEST_F(StoredDocumentSequences, TheProductWindowWithIpiFromAStoredQuoteShowsAndStoresWhatItsItemsComeTo) {
    runAll(false, true, 2000, 40);
}

// Without an architect the item's value is the same at its entry, at "Parcelas" and at the save.
TEST_F(StoredDocumentSequences, TheProductWindowWithoutTheArchitectFromAStoredQuote) { runAll(false, false, 5000, 30, false); }
TEST_F(StoredDocumentSequences, TheProductWindowWithIpiWithoutTheArchitectFromAStoredQuote) { runAll(false, true, 6000, 30, false); }
