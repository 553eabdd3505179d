#pragma once

#include <QString>

#include <optional>

namespace registers {

// What a product is (PRODUTOS.LINHA) and in which currency its cost is kept (PRODUTOS.ORIGEM).
namespace kind {
inline const QString slabs = QStringLiteral("1");
inline const QString resale = QStringLiteral("2");
inline const QString service = QStringLiteral("3");
inline const QString labour = QStringLiteral("4");
inline const QString inactive = QStringLiteral("5");
} // namespace kind
namespace currency {
inline const QString real = QStringLiteral("1");
inline const QString dollar = QStringLiteral("2");
inline const QString euro = QStringLiteral("3");
} // namespace currency

// The entries a sale price is formed from, as the product register holds them.
struct PriceEntries {
    QString kind = kind::slabs;
    QString currency = currency::real;
    double cost = 0;         // in the product's currency
    double dollar = 0;       // the latest quotes
    double euro = 0;
    double freight = 0;      // an amount in reais
    double loss = 0;         // a percentage; for labour the assistant's cost, an amount
    double tax = 0;          // the four percentages the price must leave room for
    double margin = 0;
    double commission = 0;
    double discount = 0;
};

// The result of a composition: a refusal to show, or the price and the net margin.
struct PriceResult {
    QString refusal;
    double price = 0;
    double netMargin = 0;
    bool ok() const { return refusal.isEmpty(); }
};

// The cost converted into reais by the currency (not rounded).
double costInReais(const PriceEntries& e);

// The price from the cost base and the four percentages: base / ((100 - markup) / 100), rounded
// to cents as the numeric entry rounds. A markup of 0 or less still divides (no markup gives the
// base itself), so a product never comes out without a price.
PriceResult composeSalePrice(const PriceEntries& e);

// The margin that makes the composed price come out at the suggested one; e.margin is ignored.
// For labour the assistant's cost is added as the amount the composition adds, so the price
// composed from the margin is the one suggested for every kind.
struct MarginResult {
    QString refusal;
    double margin = 0;
    bool ok() const { return refusal.isEmpty(); }
};
MarginResult marginForSuggestedPrice(const PriceEntries& e, double suggested);

// The price the bulk recalculation writes for an imported slab from its stored columns and a
// quote: not rounded; nothing when the markup is 100 or more or the base is 0 or less (the
// product is skipped and reported, never made free).
std::optional<double> recalculatedSlabPrice(const PriceEntries& stored, double quote);

namespace priceText {
inline const QString markupTooHigh =
    QStringLiteral("A soma dos indices do Imposto + Ganho + Comissao + Desconto, tem que ser menor que 100");
inline const QString suggestedNotPositive = QStringLiteral("O Valor de venda não pode ser menor ou igual a 0.00");
inline const QString suggestedBelowCost = QStringLiteral("O Valor de venda não pode ser menor que o valor de Custo");
} // namespace priceText

} // namespace registers
