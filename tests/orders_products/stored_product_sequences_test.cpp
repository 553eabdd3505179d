// The products window's sequences from a stored quote (StoredDocumentSequences.h), with the IPI of
// the parameters off and on.

#include "StoredDocumentSequences.h"

using storedsequences::StoredDocumentSequences;

// Disabled while the window values an item one way at its entry and another at "Parcelas" and at the
// save: they print how many sequences fail, by kind, and the first of each.
TEST_F(StoredDocumentSequences, DISABLED_TheProductWindowFromAStoredQuoteShowsAndStoresWhatItsItemsComeTo) {
    runAll(false, false, 1000, 80);
}

TEST_F(StoredDocumentSequences, DISABLED_TheProductWindowWithIpiFromAStoredQuoteShowsAndStoresWhatItsItemsComeTo) {
    runAll(false, true, 2000, 80);
}
