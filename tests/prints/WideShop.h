#pragma once

// The shop of the print form test: one row (or two, where a form groups or totals) of every table
// a print form reads, each column at its widest (WideRows.h) but the keys, links and marks that
// bring the rows together, which are set here. Made once per run; each test copies it.

#include <QString>

namespace printstest {

// The logged user, as the work rows and documents name him.
inline const QString kWideUserCode = QStringLiteral("00001");
extern const QString kWideUserName;

// Keys the rows share.
inline constexpr int kWideCustomer = 9999998;   // as wide as MOVIMENTO.CODCLI takes (seven digits)
// A products quote and order, a slab quote and order, each with items in two rooms.
inline constexpr int kWideQuote = 999999991;
inline constexpr int kWideOrder = 999999992;
inline constexpr int kWideSlabQuote = 999999993;
inline constexpr int kWideSlabOrder = 999999994;
inline constexpr int kWideProduct = 999999999;   // a stone sold by the square metre
inline constexpr int kWideResale = 999999998;    // a resale product
inline constexpr int kWideSupplier = 99999;
inline constexpr int kWidePurchase = 999999999;  // a slab purchase received
inline constexpr int kWideBatch = 999999999;     // its batch of slabs
// The bank account every money row moves, its bank, and the chart codes of its rows.
inline const QString kWideAccount = QStringLiteral("9999999999");
inline const QString kWideBank = QStringLiteral("99999");
inline const QString kWideRevenueCode = QStringLiteral("19999");
inline const QString kWideExpenseCode = QStringLiteral("59999");
inline constexpr int kWideInstaller = 99999;
inline constexpr int kWideSeller = 99999;   // FUNCIONARIOS; the measurer is the one before
inline constexpr int kWideProduction = 999999999;   // a production order of the products order
inline constexpr int kWideDelivery = 999999999;     // a delivery order of the products order
// The payment form of the documents, in the instalment list (TABDESH).
inline constexpr int kWidePaymentForm = 99;
// Instalments of every document after its down payment: more than the twelve slots of the grid.
inline constexpr int kWideInstalments = 14;

// The path of the wide shop's database, made at the first call.
QString wideShopDatabase();

} // namespace printstest
