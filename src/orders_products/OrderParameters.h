#pragma once

#include <QString>

#include <array>

namespace db { class Transaction; }

namespace orders_products {

// The columns of the parameter row that price, commission and instalment rules read. The order
// window keeps its own copy of the row; the posting reads it again in its transaction.
struct OrderParameters {
    QString cl;        // "1": R.T. carved out of the item value instead of added to it
    QString rt;        // "X": resale items (line 2) carry R.T. too, labour (line 5) does not
    QString indSer;    // "1": linear-metre service items valued by length
    QString controle;  // option string, one character per position
    QString osi;       // "1": a cash sale keeps the full commission
    double ipi = 0;    // percentage charged on line 1 items
    std::array<double, 5> limite{};   // LIMITE_C1..5: discount percentages of the ladder's rungs
    std::array<double, 5> redutor{};  // REDUTOR_1..5: commission reduction of each rung
    double limiRt = 0; // highest architect percentage without a supervisor; 0 = no limit
    double par1 = 0;   // interest, percent per day
    double par2 = 0;   // days free of interest

    // Position (1-based) of CONTROLE holds the letter.
    bool option(int position, QChar letter) const {
        return position >= 1 && position <= controle.size() && controle.at(position - 1) == letter;
    }
    bool areaWithTwoDecimals() const { return option(9, QLatin1Char('V')); }
    bool surchargeOutOfRtBase() const { return option(27, QLatin1Char('F')); }
    bool chequesWithOrder() const { return option(10, QLatin1Char('V')); }
    bool withoutWorkAddress() const { return option(30, QLatin1Char('V')); }
    bool rtCarvedOut() const { return cl == QLatin1String("1"); }
};

OrderParameters readOrderParameters(db::Transaction& transaction);

} // namespace orders_products
