#pragma once

#include "purchasing_stock/SlabStock.h"

#include <QString>

#include <functional>
#include <optional>

namespace db { class Query; }

namespace purchasing_stock {

// What the one-product slab printouts read from the slab stock window while they print.
struct SlabPrintContext {
    QString product;                 // "code - description" of the selected product
    bool costValues = false;         // "Valor de Custo (Inventário)"
    bool originCurrency = true;      // "Na Moeda de Origem"
    bool bySupplier = false;         // "Por Fornecedor:"
    QString supplier;                // "code - name" of the supplier filtered
    Rates rates;
    bool pricesFromProduct = false;  // the option "Buscar Preço de Venda na Tabela do Produto"
    // The product's cost and sale price per m2, when the product exists.
    std::function<std::optional<std::pair<double, double>>(int product)> productPrices;
};

// The symbol of a currency as printed.
QString currencySymbol(const QString& currency);

// The value part of one printed slab line.
struct SlabLineValue {
    double area = 0;                  // COMP x ALTURA
    std::optional<double> unit;       // "Vlr. Unit."; none: the cells stay blank
    std::optional<double> value;      // "Vlr. Venda"
    double costAdded = 0;             // to the cost total
    double valueAdded = 0;            // to the value total
    QString symbol;
};

enum class SlabPrintout { WithValuesInReais, WithBarcodes };

// The line of the slab the dataset stands on, by the rules of each printout.
SlabLineValue slabLineValue(const db::Query& slab, const SlabPrintContext& context, SlabPrintout printout);

} // namespace purchasing_stock
