#pragma once

#include <QString>

#include <vector>

namespace report {

// The elements of a Code 39 symbol with its start and stop characters and no check character,
// from the first bar: 1 for a narrow element, 2 for a wide one, bars and spaces alternating,
// with the narrow gap between characters included. Empty, with *error set, for text that
// Code 39 cannot carry (it takes Latin-1 bytes: digits, capitals, space and "-.$/+%").
std::vector<int> code39Elements(const QString& text, QString* error = nullptr);

} // namespace report
