#pragma once

#include <QString>

#include <optional>

class TRealEdit;

namespace shell {

// Told when a box that moves money holds a negative amount where the window gives it no meaning.
inline const QString kNegativeAmount =
    QStringLiteral("O valor não pode ser negativo: informe-o sem o sinal de menos.");

// The amount of a box that moves money, as the box shows it and to the cent, when its window may
// write it: never below zero, and above zero when a zero text is given (a write of no money would
// be empty). Otherwise the text is told, the focus goes back to the box with its text selected, and
// nothing is given: the window stops before its question. An empty negative text lets a negative
// amount through, where the window gives it a meaning (what settles a credit).
std::optional<double> amountToWrite(TRealEdit* box, const QString& zeroText = {},
                                    const QString& negativeText = kNegativeAmount);

} // namespace shell
