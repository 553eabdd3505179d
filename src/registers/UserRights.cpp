/*
 * Converts a user's rights between the stored string and a set of boxes, applies the administrator
 * preset, and derives new user codes and box names. Positions count from 1 and bits from 0, so the
 * loops shift by one.
 */
#include "registers/UserRights.h"

namespace registers {

RightBoxes boxesFromLibera(const QString& libera) {
    RightBoxes boxes;
    for (int p = 1; p <= shell::kRightPositions; ++p)
        boxes[static_cast<size_t>(p - 1)] = shell::grantsPosition(libera, p);
    return boxes;
}

QString liberaFromBoxes(const RightBoxes& boxes) {
    QString libera;
    libera.reserve(shell::kRightPositions);
    for (int p = 1; p <= shell::kRightPositions; ++p)
        libera += boxes[static_cast<size_t>(p - 1)] ? QLatin1Char('S') : QLatin1Char('N');
    return libera;
}

RightBoxes withAdministratorTicked(RightBoxes boxes) {
    for (int p = 1; p <= shell::kRightPositions; ++p) {
        const size_t i = static_cast<size_t>(p - 1);
        if (p == 123 || p == 131)
            continue;
        boxes[i] = !(p >= 135 && p <= 137);
    }
    return boxes;
}

std::optional<QString> nextUserCode(const QString& highestCode) {
    int highest = 0;
    if (!highestCode.trimmed().isEmpty()) {
        bool ok = false;
        highest = highestCode.trimmed().toInt(&ok);
        if (!ok || highest < 0)
            return std::nullopt;
    }
    // A highest code of "00041" gives "00042", an empty one gives "00001", and "99999" gives
    // nothing.
    const int next = highest + 1;
    if (next > 99999)
        return std::nullopt;
    return QStringLiteral("%1").arg(next, 5, 10, QLatin1Char('0'));
}

QString rightBoxName(int position) {
    // Position 98 gives CheckBox98, 99 gives CheckBox100, 101 gives CheckBox102 and 102 gives
    // CheckBox104.
    const int number = position <= 98 ? position : position <= 101 ? position + 1 : position + 2;
    return QStringLiteral("CheckBox%1").arg(number);
}

} // namespace registers
