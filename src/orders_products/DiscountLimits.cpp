/*
 * Decides whether a document discount, an architect percentage or an item's discount may stand,
 * and identifies who released one that passes its limit. Document discounts are compared in cents
 * against a percentage of the sales total, while architect and item releases are compared as
 * percentages rounded to two decimals. The posting check asks first whether a limit is passed and
 * only then whether an earlier release covers it. Nothing is remembered here: the caller keeps the
 * releases and passes them in, and logging a release is a separate call.
 */
#include "orders_products/DiscountLimits.h"

#include "orders_products/OrderParameters.h"
#include "platform/text/Format.h"
#include "shell/ActivityLog.h"
#include "shell/Rights.h"
#include "shell/U_DM.h"

namespace orders_products {

namespace {

QString percentText(double percent) {
    return text::formatFloat(QStringLiteral("#########,0.00"), percent).trimmed() + QLatin1Char('%');
}

// A percentage above a limit, with the decimals that show it above it (a cent over the limit on a
// large total is a few ten-thousandths of a per cent).
QString percentAboveText(double percent, double limit) {
    // Decimals are added until the rounded value exceeds the limit, stopping at six: 10.0004
    // against 10 still rounds to 10 at three decimals, so it is shown with four.
    int decimals = 2;
    while (decimals < 6 && text::roundHalfAwayFromZero(percent, decimals) <= limit)
        ++decimals;
    return text::formatFloat(QStringLiteral("#########,0.") + QString(decimals, QLatin1Char('0')), percent).trimmed() +
           QLatin1Char('%');
}

// A release covers the value when it allowed at least that much (both as the fields show them).
bool covers(const std::optional<double>& released, double value) {
    return released && text::roundHalfAwayFromZero(value, 2) <= text::roundHalfAwayFromZero(*released, 2);
}

// A discount release covers what it let off the total measured on: a cent more asks again.
bool coversDiscount(const std::optional<double>& released, double discount, double salesTotal) {
    // The released percentage is applied to the current total, so a release keeps its meaning when
    // the total changes afterwards.
    return released && discountWithin(discount, salesTotal, *released);
}

} // namespace

double discountPercentOf(double discount, double salesTotal) { return salesTotal != 0 ? discount / salesTotal * 100 : 0; }

bool discountWithin(double discount, double salesTotal, double percent) {
    // With a total of 333.33 and 10 per cent, the allowance 33.333 becomes 33.33: a discount of
    // 33.33 passes and 33.34 does not. Testing for zero or less first lets an empty discount pass
    // even when the total is negative.
    const double cents = text::roundMoney(discount);
    return cents <= 0 || cents <= text::roundMoney(salesTotal * percent / 100);
}

bool discountNeedsRelease(double discount, double salesTotal, const OrderParameters& p) {
    return !discountWithin(discount, salesTotal, p.limite[4]);
}

bool architectPercentNeedsRelease(double architectPercent, const OrderParameters& p) {
    return p.limiRt > 0 && architectPercent > p.limiRt;
}

std::optional<LimitRefusal> limitRefusal(double discount, double salesTotal, double architectPercent,
                                         const LimitReleases& releases, const OrderParameters& p) {
    // The discount is tested before the architect percentage, so when both fail only the
    // discount's refusal is returned.
    if (discountNeedsRelease(discount, salesTotal, p) && !coversDiscount(releases.discountPercent, discount, salesTotal))
        return LimitRefusal{LimitRefusal::Limit::Discount,
                            QStringLiteral("O desconto de %1 passa do limite de %2 e não foi liberado por um supervisor. "
                                           "Reduza o desconto ou peça a liberação.")
                                .arg(percentAboveText(discountPercentOf(discount, salesTotal), p.limite[4]),
                                     percentText(p.limite[4]))};
    if (architectPercentNeedsRelease(architectPercent, p) && !covers(releases.architectPercent, architectPercent))
        return LimitRefusal{LimitRefusal::Limit::Architect,
                            QStringLiteral("A comissão do arquiteto de %1 passa do limite de %2 e não foi liberada por um "
                                           "supervisor. Reduza o percentual ou peça a liberação.")
                                .arg(percentText(architectPercent), percentText(p.limiRt))};
    return std::nullopt;
}

double itemDiscountPercent(double amount, double valueBefore) {
    // An item without a positive value counts as fully discounted, which also avoids dividing by
    // zero.
    return valueBefore > 0 ? text::roundHalfAwayFromZero(amount / valueBefore * 100, 2) : 100;
}

std::optional<QString> itemDiscountRefusal(const QString& description, double amount, double valueBefore,
                                           bool sellersMayDiscount, double productLimit, std::optional<double> released) {
    // On a value of 200 with a limit of 5 the allowance is 10.00, so 10.01 still passes; 10.02 is
    // 5.01 per cent and needs a released figure at least that high. The tiny extra term absorbs
    // binary error in the sum.
    const double limit = sellersMayDiscount ? productLimit : 0;
    // The entry line turned the percentage into an amount in cents: a cent over is its rounding.
    if (text::roundMoney(amount) <= text::roundMoney(valueBefore * limit / 100) + 0.01 + 1e-9)
        return std::nullopt;
    const double percent = itemDiscountPercent(amount, valueBefore);
    if (covers(released, percent))
        return std::nullopt;
    return QStringLiteral("O desconto de %1 do item \"%2\" passa do limite de %3 do produto. Altere o item.")
        .arg(percentText(percent), description.trimmed(), percentText(limit));
}

ReleaseAnswer checkReleasePassword(db::Database& database, const QString& typed) {
    // The administrator lookup runs first, so a password matching both lookups counts as a
    // release.
    if (const auto admin = shell::administratorWithPassword(database, typed))
        return ReleaseAnswer{ReleaseOutcome::Released, admin->codigo, admin->nome};
    if (const auto user = shell::userWithPassword(database, typed))
        return ReleaseAnswer{ReleaseOutcome::NotAuthorised, user->codigo, user->nome};
    return ReleaseAnswer{};
}

void logRelease(const QString& kind, double percent, const ReleaseAnswer& answer, const QString& document) {
    // One call fills all the placeholders, so a percent sign inside a name is not taken for
    // another placeholder.
    QString event = QStringLiteral("%1 de %2 liberado por %3 (%4)")
                        .arg(kind, percentText(percent), answer.nome, answer.codigo);
    if (!document.isEmpty())
        event += QStringLiteral(" - Documento: ") + document;
    DM()->GravaLog(shell::logEntry(QStringLiteral("VENDAS - MANUTENÇÃO DE ORÇAMENTOS/PEDIDOS"), event));
}

} // namespace orders_products
