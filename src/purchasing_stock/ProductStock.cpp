/*
 * Each function here changes one PRODUTOS row with a single UPDATE passed to shell::writeOneRow
 * and returns its answer. The numeric ones first send their values through fit, so a value out of
 * range ends the call before a statement is issued. SALPREV is derived from the balance and the
 * four forecasts: setBalance and setForecasts write it together with the columns it depends on,
 * while the other functions leave it alone.
 */
#include "purchasing_stock/ProductStock.h"

#include "platform/db/Field.h"
#include "platform/text/Format.h"
#include "platform/ui/Messages.h"
#include "purchasing_stock/PurchaseDocument.h"
#include "shell/CommitOrUndo.h"

#include <tuple>

namespace purchasing_stock::productstock {

namespace {

// Rounds to two decimals before binding, halves moving away from zero: 0.125 becomes 0.13 and
// -0.125 becomes -0.13.
QVariant money(double value) { return text::roundHalfAwayFromZero(value, 2); }

// Whether every value fits its column; the first that does not is told with its field named.
bool fit(std::initializer_list<std::tuple<double, int, const char*>> values) {
    for (const auto& [value, digits, field] : values) {
        // An empty text from numberRefusal means the value fits. The loop returns at the first
        // refusal, so the user sees one message even when several values are out of range.
        const QString refusal = db::numberRefusal(value, digits, QString::fromUtf8(field));
        if (!refusal.isEmpty()) {
            ui::Messages::showMessage(refusal);
            return false;
        }
    }
    return true;
}

} // namespace

bool setBalance(db::Database& database, int product, double balance) {
    if (!fit({{balance, kStockDigits, "Saldo Atual"}}))
        return false;
    // SALPREV adds :S and not SALDO_M2, which on the right side of SET stands for the balance
    // before the update. COALESCE keeps a null forecast from turning the sum into NULL: a balance
    // of 120.5 with forecasts 10, NULL, 5 and 0 gives 135.5.
    return shell::writeOneRow(database,
                              QStringLiteral("UPDATE PRODUTOS SET SALDO_M2 = :S, SALPREV = CAST(:S AS DOUBLE PRECISION) + COALESCE(PREV15, 0) + "
                                             "COALESCE(PREV30, 0) + COALESCE(PREV60, 0) + COALESCE(PREV90, 0) "
                                             "WHERE CODIGO = :C"),
                              {{QStringLiteral("S"), money(balance)}, {QStringLiteral("C"), product}});
}

bool setMinimum(db::Database& database, int product, double minimum) {
    if (!fit({{minimum, kStockDigits, "Saldo Minimo"}}))
        return false;
    return shell::writeOneRow(database, QStringLiteral("UPDATE PRODUTOS SET SALDO_MINIMO = :M WHERE CODIGO = :C"),
                              {{QStringLiteral("M"), money(minimum)}, {QStringLiteral("C"), product}});
}

bool setUnit(db::Database& database, int product, const QString& unit) {
    // An empty unit is passed as an empty QVariant, so the column is cleared instead of holding a
    // zero-length text.
    return shell::writeOneRow(database, QStringLiteral("UPDATE PRODUTOS SET UN = :U WHERE CODIGO = :C"),
                              {{QStringLiteral("U"), unit.isEmpty() ? QVariant() : QVariant(unit)},
                               {QStringLiteral("C"), product}});
}

bool addReceived(db::Database& database, int product, double quantity, bool netOfLoss) {
    if (!fit({{quantity, kStockDigits, "Adicionar"}}))
        return false;
    // The loss is the product's as stored when the addition lands, not as the list last showed it.
    const QString added = netOfLoss ? QStringLiteral("CAST(:Q AS DOUBLE PRECISION) * (1 - COALESCE(PERDA, 0) / 100)")
                                    : QStringLiteral("CAST(:Q AS DOUBLE PRECISION)");
    // The quantity is rounded before the loss factor is applied. A null SALDO_M2 counts as 0,
    // since NULL plus a quantity would stay NULL; a null PERDA gives the factor 1, so net then
    // adds as much as gross.
    return shell::writeOneRow(database,
                              QStringLiteral("UPDATE PRODUTOS SET SALDO_M2 = COALESCE(SALDO_M2, 0) + %1 WHERE CODIGO = :C")
                                  .arg(added),
                              {{QStringLiteral("Q"), money(quantity)}, {QStringLiteral("C"), product}});
}

bool setForecasts(db::Database& database, int product, double prev15, double prev30, double prev60,
                  double prev90) {
    // Forecasts are checked against the wider kAmountDigits limit, not the stock limit used for
    // balances.
    if (!fit({{prev15, kAmountDigits, "Prev-15"}, {prev30, kAmountDigits, "Prev-30"}, {prev60, kAmountDigits, "Prev-60"},
              {prev90, kAmountDigits, "Prev-90"}}))
        return false;
    // The balance is read from the row, but the forecasts come from the parameters, because the
    // PREV columns still hold their old values while SET is evaluated. A balance of 100 with 10,
    // 20, 0 and 5 gives 135.
    return shell::writeOneRow(
        database,
        QStringLiteral("UPDATE PRODUTOS SET PREV15 = :P15, PREV30 = :P30, PREV60 = :P60, PREV90 = :P90, "
                       "SALPREV = COALESCE(SALDO_M2, 0) + CAST(:P15 AS DOUBLE PRECISION) + CAST(:P30 AS DOUBLE PRECISION) + "
                       "CAST(:P60 AS DOUBLE PRECISION) + CAST(:P90 AS DOUBLE PRECISION) WHERE CODIGO = :C"),
        {{QStringLiteral("P15"), prev15}, {QStringLiteral("P30"), prev30}, {QStringLiteral("P60"), prev60},
         {QStringLiteral("P90"), prev90}, {QStringLiteral("C"), product}});
}

} // namespace purchasing_stock::productstock
