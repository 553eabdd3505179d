#pragma once

#include <QString>

namespace registers {

// The title a list gives a column of the orders or their items whose stored name is no word
// ("TIPO_ATEND", "PRECO_UNIT"); any other column is titled by its name.
QString columnTitle(const char* field);

} // namespace registers
