#pragma once

#include <QString>

#include <optional>

namespace order_printing {

// What the product search puts in the order's entry line for the product chosen: the unit price,
// the service surcharge (nothing: left as it is) and whether the surcharge's "%"/"$" button is
// enabled (nothing: left as it is). The service group's index raises the price of a slab or raw
// material (line '1') when the parameter IND_SER is '1'; otherwise the index is the surcharge.
struct EntryPrice {
    double price = 0;
    std::optional<double> surcharge;
    std::optional<bool> surchargeButtonEnabled;
};

// linha: the product's LINHA; indSer: PARAM.IND_SER; salePrice: VL_VENDA; index, groupUnit: the
// service group's INDICE and UM.
EntryPrice entryPrice(const QString& linha, const QString& indSer, double salePrice, double index, const QString& groupUnit);

} // namespace order_printing
