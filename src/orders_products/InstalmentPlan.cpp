/*
 * Splits a financed amount into dated instalments and checks rows changed by hand afterwards.
 * Generation validates the terms, adds interest for the days beyond the free ones, spreads the
 * result evenly and lets the first row absorb the rounding. The edit check sums the rows again at
 * cents, the same precision generation uses. The functions here keep no state; the caller holds
 * the plan.
 */
#include "orders_products/InstalmentPlan.h"

#include "platform/text/Format.h"
#include "shell/U_DM.h"

#include <cmath>

namespace orders_products {

bool instalmentCountAccepted(int count) { return count >= 1 && count < 25; }

// Both sides are rounded first, so a difference below a cent does not refuse; a down payment equal
// to the total passes.
bool downPaymentAboveTotal(double downPayment, double totalGeral) {
    return text::roundMoney(downPayment) > text::roundMoney(totalGeral);
}

bool firstDueDateBeforeToday(const QDate& firstDue, const QDate& today) { return firstDue < today; }

QDate instalmentDueDate(const QDate& firstDue, int k) {
    // Months are counted from zero so that the division carries the year: first due in October
    // with k = 4 gives 9 + 3 = 12, that is January of the next year.
    const int months = firstDue.month() - 1 + (k - 1);
    return TDM::MontaData(firstDue.day(), months % 12 + 1, firstDue.year() + months / 12);
}

InstalmentPlan generateInstalments(const InstalmentTerms& t) {
    InstalmentPlan plan;
    if (!instalmentCountAccepted(t.count) || !t.firstDue.isValid() || downPaymentAboveTotal(t.entrada, t.totalGeral))
        return plan;
    const double financed = t.totalGeral - t.entrada;
    const qint64 untilFirst = t.today.daysTo(t.firstDue);
    // Beyond twelve instalments the term counts as none: no interest unless the free days are negative.
    const double term = t.count <= 12 ? static_cast<double>(untilFirst + 30 * (t.count - 1)) : 0.0;
    // With 900 financed in 3 instalments, the first in 30 days, 30 days free and 0.1 per day: term
    // 90, charged 60, interest 6% or 54, financed 954.
    const double charged = term - t.daysFree;
    plan.interest = charged > 0 ? text::roundMoney(financed * (t.interestPerDay * charged) / 100.0) : 0.0;
    plan.financed = text::roundMoney(financed + plan.interest);

    // Rounded to a whole amount; where that would leave the first row, which takes the difference,
    // below zero or the others at nothing (a small amount over many instalments), in cents rounded
    // down instead.
    double each = text::roundHalfEven(plan.financed / t.count, 0);
    // 10.00 over 24 rounds to 0, so the rows become 0.41 and the first 0.57. The 1e-6 keeps an
    // exact cent from being floored one lower by binary error.
    if (plan.financed > 0 && (each * (t.count - 1) > plan.financed || each == 0))
        each = std::floor(plan.financed / t.count * 100 + 1e-6) / 100;
    for (int k = 1; k <= t.count; ++k)
        plan.rows.push_back(Instalment{k, instalmentDueDate(t.firstDue, k), each});
    plan.rows.front().valor = text::roundMoney(plan.financed - each * (t.count - 1));
    return plan;
}

double instalmentTotal(const std::vector<Instalment>& rows) {
    double sum = 0;
    for (const Instalment& row : rows)
        sum += row.valor;
    return text::roundMoney(sum);
}

std::optional<QString> instalmentEditRefusal(const std::vector<Instalment>& rows, double financed) {
    if (rows.empty())
        return QStringLiteral("É Obrigatório Gerar as Parcelas");
    for (const Instalment& row : rows) {
        if (!row.vencimento.isValid())
            return QStringLiteral("A parcela %1 está sem data de vencimento.").arg(row.parcela);
        if (row.valor <= 0)
            return QStringLiteral("A parcela %1 está sem valor.").arg(row.parcela);
    }
    const double total = instalmentTotal(rows);
    // Both amounts are already in cents, so a real difference is at least 0.01; half a cent only
    // absorbs binary noise.
    if (std::fabs(total - text::roundMoney(financed)) >= 0.005)
        return QStringLiteral("A soma das parcelas (%1) não confere com o valor financiado (%2). Corrija os valores "
                              "das parcelas ou gere-as de novo.")
            .arg(text::formatFloat(QStringLiteral("#########,0.00"), total).trimmed(),
                 text::formatFloat(QStringLiteral("#########,0.00"), text::roundMoney(financed)).trimmed());
    return std::nullopt;
}

} // namespace orders_products
