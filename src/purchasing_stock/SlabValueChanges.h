#pragma once

#include "purchasing_stock/PurchaseDocument.h"

#include <QString>

#include <optional>

namespace db { class Database; }

namespace purchasing_stock {

// "Alterar Valores": new prices for the slabs of the selected batch, or for every free slab of its
// material across all documents.
struct SlabPriceChange {
    int batch = 0;               // CONCHAPA.CODIGO, the selected batch
    double vlVenda = 0;          // "Vlr. Venda": nothing changes unless it is above zero
    double vlCusto = 0;          // "Vlr. Custo": written only when above zero
    QString moeda;               // "Moeda": "Real" when empty
    bool allFreeOfMaterial = false;   // "Alterar valores de todos as chapas disponíveis deste material"
};

// What a change touched, for the user and the log.
struct SlabChangeCount {
    int batches = 0;
    int slabs = 0;
};

// Writes the batch's prices and then those of its slabs (all of them whatever their status), or of
// every free slab of the batch's material, in one transaction with its line in the activity log.
// A sale price of zero or less changes nothing and returns nothing. Refuses (PurchaseRefusal) an
// unknown currency and a batch that no longer exists; the database's refusals come as db::Error.
std::optional<SlabChangeCount> changeSlabPrices(db::Database& database, const SlabPriceChange& change);

// "Custo-Todos" (every batch of the document and its slabs) and "Custo-Item" (the selected batch and
// its slabs): the cost per square metre as typed, zero included, in one transaction with its line
// in the activity log. A negative cost is refused.
enum class CostScope { Document, Batch };
SlabChangeCount changeSlabCost(db::Database& database, CostScope scope, int key, double vlCusto);

// "Alterar Fornecedor": the document, its items, its batches and their slabs move to the supplier,
// whose name is read from the register, in one transaction with its line in the activity log.
// Refuses a supplier or document that does not exist (any more).
SlabChangeCount moveToSupplier(db::Database& database, int document, int supplier);

inline const QString kSlabChangesLogModule = QStringLiteral("COMPRAS - MANUTENÇÃO DE ENTRADAS DE CHAPAS");

} // namespace purchasing_stock
