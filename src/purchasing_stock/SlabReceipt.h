#pragma once

#include "purchasing_stock/PurchaseDocument.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace db { class Database; }

namespace purchasing_stock {

// One batch of slabs received for one item of a slab order, as typed in the receipt window.
struct BatchReceipt {
    int document = 0;     // ENTRADA.CODIGO
    int item = 0;         // ENTRADA1.CODIGO
    int slabs = 0;        // "Qtde Chapas"
    double comp = 0;      // metres
    double altura = 0;
    double vlCusto = 0;   // per square metre, in the currency
    double vlVenda = 0;
    QString moeda;        // "Real", "Dolar", "Euro"
    QString lote;         // "N.Lote": a whole number as typed, empty for none
    double vlNota = 0;    // "Vlr. Nota"
    QString nota;         // "N. da Nota:"
    QDate data;           // "Data da Entrada:"
};

struct ReceivedBatch {
    int batch = 0;          // CONCHAPA.CODIGO
    QStringList numbers;    // the slabs' nine-digit numbers, in batch order
    bool itemComplete = false;
    // The connection fell while the commit's answer was on its way and the batch was found stored
    // after: what the user is told of it; empty for one answered as usual.
    QString storedDespiteLoss;
};

// The nine-digit slab number of a key: 7 → "000000007". Empty beyond nine digits.
QString slabNumber(qint64 key);

// The currencies a slab's prices may be in: "Real", "Dolar", "Euro", exactly.
bool isSlabCurrency(const QString& moeda);

inline const QString kWrongCurrency = QStringLiteral("Verifique a Moeda");
inline const QString kMoreThanOrdered = QStringLiteral("Quantidade de chapas lanchadas maior que a compra efetuada");

// Checks the receipt (the currency; then a count of zero or less records nothing and returns
// nothing, whatever else was typed; then the rest), then records it in one transaction: the
// item's received count and value and its mark ("X", "OK" once its own receipts reach the ordered
// count), the material's stock raised by the area of the slabs received (SlabAreaMoves), the
// batch and its numbered free slabs, and the invoice number and date on
// the document. Nothing is written when a check fails (PurchaseRefusal) or the database refuses
// (db::Error). The batch keeps its number as typed ("007"; "0" for none), its slabs and the item
// as a whole number. When the connection falls while the commit is on its way, the receipt attaches
// again and looks for the batch it drew: found, it returns as received (storedDespiteLoss says
// so); not found, or where it cannot tell, the failure (a lost connection) says so.
// beforeCommit, when given, runs inside the transaction after everything is written.
std::optional<ReceivedBatch> receiveBatch(db::Database& database, const BatchReceipt& receipt,
                                          const std::function<void()>& beforeCommit = {});

} // namespace purchasing_stock
