#pragma once

#include <QString>

#include <span>

namespace registers {

// A stored column's name and the title a list gives it.
struct ColumnTitle {
    const char* field;
    const char* title;
};

// The title the table gives the field; empty when it gives none.
QString titleIn(std::span<const ColumnTitle> titles, const char* field);

// The title a list gives a column of the orders or their items whose stored name is no word
// ("TIPO_ATEND", "PRECO_UNIT"); any other column is titled by its name.
QString columnTitle(const char* field);

} // namespace registers
