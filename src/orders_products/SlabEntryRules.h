#pragma once

#include <QString>

#include <optional>

namespace orders_products::slabentry {

// A slab number as typed or read by a bar-code reader. Where the shop types its numbers by hand
// (CONTROLE position 35) a whole number between 1 and 999,999,999 is padded with zeros to the nine
// digits the slabs are numbered with (7 and 0007 are 000000007); any other whole number is looked
// up as typed. Nothing when the text is no whole number at all (refused with its message).
std::optional<QString> normalisedNumber(const QString& typed, bool typedByHand);
QString notANumberMessage(const QString& typed);

// What a free slab's price is built from.
struct SlabPriceInput {
    double area = 0;          // CHAPA.QTDE_M2
    double salePrice = 0;     // CHAPA.VL_VENDA, per square metre in the slab's currency
    QString currency;         // CHAPA.MOEDA: "Real", "Dolar" or "Euro"
    double dollar = 0;        // the latest quotes
    double euro = 0;
    bool fromProduct = false; // CONTROLE positions 35 and 39: the product's price instead
    std::optional<double> productPrice;   // PRODUTOS.VL_VENDA of the slab's product, when found
};
struct SlabPrice {
    QString refusal;          // non-empty: the slab is not entered, and this says why
    double unitPrice = 0;     // per square metre, in reais
    double total = 0;         // area x unit price
};
// A slab of an unknown currency, or priced by a product that does not exist, is refused with its
// number rather than entered with whatever price the previous slab left in the fields.
SlabPrice slabPrice(const SlabPriceInput& in, const QString& number);

// The reservation messages: the slab is in a saved quote ('1') or a saved order ('2').
QString reservedMessage(const QString& status, const QString& document);
inline const QString kAlreadyInList = QStringLiteral("Este item já consta da lista de venda");
inline const QString kUnknownSlab = QStringLiteral("Chapa Inexistente...");
// "&Gravar" of a quote whose "Prazo entr." is empty.
inline const QString kNoDeadlineQuestion =
    QStringLiteral("Prazo de entrega não informado, Confirma a gravação sem prazo de entrega?");

// Leaving the item discount of a slab document: V in the field against the total T0. "%" takes a
// percentage off (a negative one adds it); "$" an amount, which an administrator takes off and
// anyone else adds on.
struct DiscountInput {
    double value = 0;
    double total = 0;
    bool percent = true;            // the button's caption
    bool master = false;
    bool onlySurcharges = false;    // right 136: the user may not give discounts
    bool negativeAllowed = false;   // CONTROLE position 3
    double largestNegative = 0;     // the product's AD_DESCONTO
};
struct DiscountResult {
    QString refusal;
    double value = 0;       // what the field shows afterwards
    double total = 0;
    bool lockFields = false;   // quantity, measures and discount disabled
};
DiscountResult discountExit(const DiscountInput& in);

} // namespace orders_products::slabentry
