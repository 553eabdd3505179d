// A table of cases of the products window from a stored quote (StoredDocumentSequences.h): a quote
// of finishings with the architect at 1, 5, 10 or 15 %, stored and altered, 100 m2 of floor added
// with the seller's own 0, -5 or -10 % (the product's AD_DESCONTO is 10), the architect kept, taken
// off or his percentage halved, a discount typed or not, then "Parcelas" and the save as an order.

#include "StoredDocumentSequences.h"

using storedsequences::StoredDocumentSequences;

TEST_F(StoredDocumentSequences, AnItemTheEntryLineTookAndADiscountItsExitSettledStandAfterTheArchitectAndParcelas) {
    runTable();
}
