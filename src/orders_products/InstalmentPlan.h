#pragma once

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

namespace orders_products {

// One instalment row of the document being edited (a row of X_PARCETEMP).
struct Instalment {
    int parcela = 0;      // 1, 2, ...
    QDate vencimento;
    double valor = 0;
};

// What "Gerar" reads from the instalments panel and the parameter row.
struct InstalmentTerms {
    double totalGeral = 0;   // "Total Geral:"
    double entrada = 0;      // "Entrada:", the down payment
    int count = 0;           // "Nº de Parcelas:"
    QDate firstDue;          // "Vcto 1º Parc."
    QDate today;
    double interestPerDay = 0;   // PAR1, percent per day
    double daysFree = 0;         // PAR2
};

struct InstalmentPlan {
    double financed = 0;     // A: what is left after the down payment, with interest, in cents
    double interest = 0;     // J
    std::vector<Instalment> rows;
};

// The instalment counts "Gerar" accepts: 1 to 24.
bool instalmentCountAccepted(int count);

// A down payment above the total leaves a negative amount to finance: refused.
bool downPaymentAboveTotal(double downPayment, double totalGeral);
inline const QString kDownPaymentAboveTotal =
    QStringLiteral("A entrada é maior que o total geral do documento. Informe uma entrada até o total geral.");

// A first due date before today is told to the user ("Data de vencimento invalida") and generation
// goes on with it, as the shop has always worked; a payment redo does not check it.
bool firstDueDateBeforeToday(const QDate& firstDue, const QDate& today);

// The due date of the instalment k (1-based): the typed day in the month k - 1 after the first,
// clamped to 28 in February and to 30 in the 30-day months.
QDate instalmentDueDate(const QDate& firstDue, int k);

// The rows "Gerar" writes: the financed amount A = F + J, where F is the total less the down
// payment and J the interest on the term beyond the free days; each row A / n rounded to a whole
// amount (ties to even), the cents and the rounding difference on the first row, so that the rows
// add up to A exactly; no row is below zero. Counts outside 1..24, and a down payment above the
// total, give no row.
InstalmentPlan generateInstalments(const InstalmentTerms& terms);

// The sum of the rows, in cents ("Total das Parcelas:").
double instalmentTotal(const std::vector<Instalment>& rows);

// The check a hand edit must pass before "Confirmar": the rows must add up to the financed amount,
// every row must have a due date and an amount above zero. The text to show, or nothing.
std::optional<QString> instalmentEditRefusal(const std::vector<Instalment>& rows, double financed);

} // namespace orders_products
