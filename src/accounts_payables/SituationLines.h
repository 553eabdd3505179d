#pragma once

#include "accounts_payables/SituationFigures.h"

#include <QString>

#include <functional>
#include <vector>

namespace accounts_payables {

// The groups of the financial situation, on screen and on paper.
enum class SituationGroup { ReceivablesOfPeriod, Receivables, PayablesOfPeriod, Payables, ResultOfPeriod, Result };

// One line of the financial situation: its caption, the name of the label that shows it, the
// figure, and the rows its gauge counts (none for the lines of the results, which repeat figures
// shown above them, and for the results themselves).
struct SituationLine {
    SituationGroup group;
    QString caption;
    QString name;
    std::function<double(const SituationFigures&)> value;
    std::function<int(const SituationFigures&)> rows;   // empty: no gauge
    bool accountsMask = false;   // printed with the accounts' mask
    bool isResult = false;       // blue when zero or more, red when negative
};

// Every line, group by group, in the order they stand.
const std::vector<SituationLine>& situationLines();

inline const QString kSituationMask = QStringLiteral("###########,0.00");
inline const QString kSituationAccountsMask = QStringLiteral("##########,0.00");

} // namespace accounts_payables
