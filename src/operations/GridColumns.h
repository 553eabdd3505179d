#pragma once

#include "registers/SearchWindow.h"

namespace operations {

// A grid column of these windows: the field under its title (the field's name when none is
// given), with a display format when one is given.
inline ui::GridColumn listColumn(const char* field, const QString& title = {}, const QString& format = {}) {
    ui::GridColumn c = registers::searchColumn(field, title.isEmpty() ? QString::fromLatin1(field) : title, 0);
    if (!format.isEmpty())
        c.displayFormat = format;
    return c;
}

} // namespace operations
