#pragma once

#include <QDate>

#include <optional>

namespace ui { class MaskEdit; }

namespace order_printing {

// The date mask of the period boxes of the order windows (day/month/year).
inline constexpr const char* kDateMask = "!99/99/0000;1;_";

struct Period {
    QDate from;
    QDate to;
};

// Makes the box a date box of a period.
void makeDateBox(ui::MaskEdit& box);
// Both boxes left as the mask shows them empty.
bool periodBlank(const ui::MaskEdit& from, const ui::MaskEdit& to);
// The period typed, or nothing when either box does not hold a whole valid date.
std::optional<Period> typedPeriod(const ui::MaskEdit& from, const ui::MaskEdit& to);

// What a user is told when a period search cannot run.
inline const QString kInvalidPeriod = QStringLiteral("Período inválido: informe as duas datas como dd/mm/aaaa.");

} // namespace order_printing
