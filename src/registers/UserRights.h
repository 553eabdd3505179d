#pragma once

#include "shell/Rights.h"

#include <QString>

#include <bitset>
#include <optional>

namespace registers {

// The rights boxes of the users register: the box of position p at index p - 1.
using RightBoxes = std::bitset<shell::kRightPositions>;

// The boxes a rights string ticks: those whose character is "S"; a position the string does not
// reach stays clear.
RightBoxes boxesFromLibera(const QString& libera);

// The rights string of the boxes: one "S" or "N" per position, position 1 first.
QString liberaFromBoxes(const RightBoxes& boxes);

// The boxes once the administrator box becomes ticked: every one ticked, except 123 and 131,
// which keep their state, and 135, 136 and 137, which are cleared.
RightBoxes withAdministratorTicked(RightBoxes boxes);

// The code of a new user after the highest code in use (empty: there is none yet): the next
// number written with leading zeros to five digits. Nothing when the highest code is not a number
// or the next one would need a sixth digit.
std::optional<QString> nextUserCode(const QString& highestCode);

// The object name of a position's box. The numbers 99 and 103 belong to the "MASTER" and
// "Limpar todas as opções" boxes, so the rights boxes step over them.
QString rightBoxName(int position);

} // namespace registers
