#pragma once

#include <optional>

namespace orders_products {

struct OrderParameters;

// The five rungs that reduce the seller's commission as the document discount grows.
//
// At posting every rung is tested in order and each match overwrites the earlier ones: d at or
// below LIMITE_C1 takes REDUTOR_1, then each band (C(k-1), Ck] takes REDUTOR_k, and d at or above
// LIMITE_C5 takes REDUTOR_5. While the discount is typed, and in the supervisor's release, the
// first rung matches only when d equals LIMITE_C1 exactly, so a small discount shows the full
// commission while editing and is reduced when the document is saved; the two are kept apart as
// the shop's staff know them.
enum class LadderUse { Posting, Editing };

// The reduction percentage of the last rung that matches, or nothing when none does.
std::optional<double> ladderReduction(double discountPercent, const OrderParameters& params, LadderUse use);

// Base reduced by a percentage: B - B * R / 100.
inline double reducedBy(double base, double percent) { return base - base * percent / 100.0; }

// The seller's commission of a posted document (before rounding to cents).
// discountPercent d, base B (commission on the discounted total), discount D (an amount), the
// value the commission field held before (kept when no rung matches) and whether the sale is cash.
double postingCommission(double discountPercent, double base, double discount, double current, bool cashSale,
                         const OrderParameters& params);

// The commission after a supervisor released an over-limit discount, or while the discount is
// typed: the editing rungs; with no discount at all, the full base.
double editingCommission(double discountPercent, double base, double discount, double current,
                         const OrderParameters& params);

} // namespace orders_products
