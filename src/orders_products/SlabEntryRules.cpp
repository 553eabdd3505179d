/*
 * Decides slab numbers, prices, messages and item discounts from the values passed in, keeping no
 * state and reading no database. Prices and discounts report a refusal as text in the result, so
 * callers must look at it before using the amounts.
 */
#include "orders_products/SlabEntryRules.h"

#include "orders_products/ItemEntryRules.h"

namespace orders_products::slabentry {

std::optional<QString> normalisedNumber(const QString& typed, bool typedByHand) {
    const QString text = typed.trimmed();
    if (!typedByHand)
        return text;
    bool ok = false;
    const qlonglong n = text.toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    // Zero, negative numbers and those of ten digits or more skip the padding and go back trimmed
    // only.
    if (n > 0 && n < 1000000000LL)
        return QStringLiteral("%1").arg(n, 9, 10, QLatin1Char('0'));
    return text;
}

QString notANumberMessage(const QString& typed) {
    return QStringLiteral("'%1' não é um número de chapa válido.").arg(typed.trimmed());
}

SlabPrice slabPrice(const SlabPriceInput& in, const QString& number) {
    SlabPrice p;
    double rate = 0;
    if (in.fromProduct) {
        // This refusal also guards the total below, which reads the optional price again.
        if (!in.productPrice) {
            p.refusal = QStringLiteral("Chapa %1: o produto da chapa não está cadastrado; a chapa não foi lançada.").arg(number);
            return p;
        }
        p.unitPrice = itementry::cents(*in.productPrice);
    } else {
        if (in.currency == QLatin1String("Real"))
            rate = 1;
        else if (in.currency == QLatin1String("Dolar"))
            rate = in.dollar;
        else if (in.currency == QLatin1String("Euro"))
            rate = in.euro;
        else {
            p.refusal = QStringLiteral("Chapa %1: moeda \"%2\" desconhecida; a chapa não foi lançada.").arg(number, in.currency);
            return p;
        }
        p.unitPrice = itementry::cents(in.salePrice * rate);
    }
    // Built from the unrounded price: 10 m² at 10.01 and a rate of 5.123 gives 512.81, while the
    // rounded unit price of 51.28 would give 512.80.
    p.total = itementry::cents(in.area * (in.fromProduct ? *in.productPrice : in.salePrice * rate));
    return p;
}

QString reservedMessage(const QString& status, const QString& document) {
    // Any status other than "2" is worded as a quote.
    return (status == QLatin1String("2") ? QStringLiteral("Esta Chapa Já Consta no PEDIDO N.  ")
                                         : QStringLiteral("Esta Chapa Já Consta no ORÇAMENTO N.  ")) +
           document;
}

DiscountResult discountExit(const DiscountInput& in) {
    // Starts from the input, so a refusal hands back the value and total unchanged.
    DiscountResult r{QString(), in.value, in.total, false};
    const double v = in.value;
    if (in.onlySurcharges && ((in.percent && v > 0) || (!in.percent && v < 0))) {
        r.refusal = QStringLiteral("Não autorizado a efetuar descontos");
        return r;
    }
    // The typed percentage is replaced by the signed change in money: 10 on a total of 200 gives a
    // total of 180 and a value of -20.
    auto percentageRule = [&] {
        r.total = itementry::cents(in.total - in.total * v / 100);
        r.value = itementry::cents(r.total - in.total);
        r.lockFields = true;
        return r;
    };
    // Returns before the sign and limit checks, which therefore never apply to a master.
    if (in.master) {
        if (in.percent)
            return percentageRule();
        r.total = itementry::cents(in.total - v);
        r.lockFields = true;
        return r;
    }
    if (v >= 0) {
        if (in.percent)
            return percentageRule();
        // The value stays as typed and the fields stay unlocked here.
        r.total = itementry::cents(in.total + v);
        return r;
    }
    if (!in.negativeAllowed) {
        r.refusal = QStringLiteral("Este valor não pode ser negativo");
        return r;
    }
    // The limit is the size of the negative value, as the products window checks it.
    if (-v > in.largestNegative) {
        r.refusal = QStringLiteral("Este valor esta acima do permitido");
        return r;
    }
    return percentageRule();
}

} // namespace orders_products::slabentry
