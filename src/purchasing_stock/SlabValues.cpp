/*
 * Works out what one printed slab line shows and what it adds to the totals, from the record the
 * dataset stands on. The printout and the options choose price, rate and symbol, and the area
 * multiplies the result. Without a known currency or product price the line returns early with
 * just area and symbol, adding 0 to both totals.
 */
#include "purchasing_stock/SlabValues.h"

#include "platform/db/Field.h"
#include "platform/db/Query.h"

namespace purchasing_stock {

QString currencySymbol(const QString& currency) {
    if (currency == QLatin1String("Real"))
        return QStringLiteral("R$");
    if (currency == QLatin1String("Dolar"))
        return QStringLiteral("US$");
    if (currency == QLatin1String("Euro"))
        return QStringLiteral("€");
    return {};
}

SlabLineValue slabLineValue(const db::Query& slabQuery, const SlabPrintContext& c, SlabPrintout printout) {
    // The cast lets fieldByName be called on the const query; the fields are only read.
    auto& slab = const_cast<db::Query&>(slabQuery);
    auto field = [&slab](const char* name) -> db::Field& { return slab.fieldByName(QString::fromLatin1(name)); };
    SlabLineValue line;
    line.area = field("COMP").asFloat() * field("ALTURA").asFloat();
    const QString currency = field("MOEDA").asString();
    double cost = field("VL_CUSTO").asFloat();
    double sale = field("VL_VENDA").asFloat();
    double rate = 1;
    bool known = c.rates.of(currency).has_value();
    if (printout == SlabPrintout::WithValuesInReais) {
        if (c.pricesFromProduct) {
            const auto prices = c.productPrices ? c.productPrices(static_cast<int>(field("CODPRO").asInteger()))
                                                : std::nullopt;
            if (prices) {
                cost = prices->first;
                sale = prices->second;
            } else {
                known = false;   // a product that is gone gives no price
            }
        }
        // Otherwise the rate stays 1: 3 m2 at 100 "Dolar" print as 300 in the origin currency, or
        // as 1500 in reais at a rate of 5.
        if (!c.originCurrency && known)
            rate = *c.rates.of(currency);
        line.symbol = c.originCurrency ? currencySymbol(currency) : QStringLiteral("R$");
    } else {
        line.symbol = c.costValues ? QStringLiteral("R$") : currencySymbol(currency);
    }
    if (!known)
        return line;
    const double price = c.costValues ? cost : sale;
    line.unit = price * rate;
    line.value = price * rate * line.area;
    // Takes the cost whichever price is printed, while valueAdded follows the printed one.
    line.costAdded = cost * rate * line.area;
    line.valueAdded = *line.value;
    return line;
}

} // namespace purchasing_stock
