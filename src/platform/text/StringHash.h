#pragma once

// A hash for tables keyed by text that are looked up for every row or every printed text (a
// dataset's fields by name, a printout's measured widths). Qt's own string hash took 170-330 ns
// a lookup on a benchmark machine, a sixth of a long printout's layout; the standard library's
// hash of the same characters takes a few.

#include <QString>

#include <functional>
#include <string_view>

namespace text {

struct StringHash {
    size_t operator()(const QString& s) const noexcept {
        return std::hash<std::u16string_view>{}(
            std::u16string_view(reinterpret_cast<const char16_t*>(s.utf16()), static_cast<size_t>(s.size())));
    }
};

} // namespace text
