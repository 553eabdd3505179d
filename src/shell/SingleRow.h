#pragma once

namespace db { class Query; }

namespace shell {

// Puts the first row of a single-row table (PARAM, TEXTOS, EMPRESA, TAB_FINANCA) in edit, or, when
// the table is empty, appends its row with key 1: the key is never left empty.
void editFirstRow(db::Query& dataset, int keyWhenEmpty = 1);

} // namespace shell
