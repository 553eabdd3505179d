#pragma once

#include <QString>

namespace db { class Transaction; }

namespace orders_products {

// A new quote made from a stored document ("Gerar um Orçamento a Partir Deste"): it joins the
// version family of the document it was copied from, and the updated form takes today's prices
// of the registers when it is saved. Both steps run inside the posting's transaction.
namespace quotecopy {

// X_MOVITEMP.DESCRICAO and MOVIMENTO1.DESCRICAO hold this many characters.
constexpr int kDescriptionLength = 60;

// The register values an item is re-priced from.
struct PriceSource {
    double vlVenda = 0;          // PRODUTOS.VL_VENDA
    bool serviceFound = false;   // the item's service group (ITEM_SERV) is in the register
    QString serviceUnit;         // SERVICO.UM
    double serviceIndex = 0;     // SERVICO.INDICE, per cent
    bool indexByService = false; // PARAM.IND_SER is "1"
};

// The item's unit price from today's registers; an index on a linear-metre item that the
// parameter does not value by length leaves the price as it was. Rounded to cents, as the price
// box of the entry line rounds it.
double updatedUnitPrice(double currentPrice, const QString& itemUnit, const PriceSource& source);

// The item's description with today's product description after its first comma (between the
// second and the thirtieth character: what was typed before it, a quantity or a mark, stays).
// Without such a comma the description stays. The result fits the column: a longer one is cut at
// the last blank that keeps the product's first word, or at the column's end.
QString updatedDescription(const QString& current, const QString& productDescription,
                           int maxLength = kDescriptionLength);

// Re-prices the owner's work rows whose product is still in the register: unit price (and the
// item total by the price's difference), cost and loss, description. Rows of a deleted product
// stay as they are.
void repriceWorkRows(db::Transaction& transaction, int owner);

// Where a new copy of a document stands: its family number (N_ORIGEM) and version (S_ORIGEM).
struct FamilyPlace {
    int number = 0;
    int version = 0;
};

// The family of the copied document (its N_ORIGEM; its own number when it has none) and the
// version after the family's highest. The family's rows and the copied document are locked in the
// caller's transaction, so two workstations copying into one family at once do not both take the
// same version: the second meets a lock conflict and its posting tries again.
FamilyPlace familyPlace(db::Transaction& transaction, int copiedDocument);

} // namespace quotecopy

} // namespace orders_products
