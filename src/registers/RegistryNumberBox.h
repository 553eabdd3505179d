#pragma once

#include <QString>

class QWidget;

namespace db {
class Field;
class Query;
}

namespace ui { class MaskEdit; }

namespace registers {

class FieldEdit;

// What the person registers (customers, employees, architects) do when their person-type and
// registry-number boxes are left, on top of the rules of RegistryNumber.

// The person-type box was left: "1" (person) and "2" (company) pass; anything else typed shows
// "Codificação Errada..." and gives the focus back. Left empty, it lets the focus go: the save asks
// for the type (refuseEmptyPersonType). Returns the accepted type, empty otherwise.
QString acceptPersonType(FieldEdit* box);

// At the save, before its question: a person-type box left empty shows "Codificação Errada..."
// with the focus on the box. Returns whether it refused.
bool refuseEmptyPersonType(FieldEdit* box);

// The registry-number box was left: the number gets its punctuation (written into the column)
// and its check digits are checked; a wrong number shows the check's message with "Atenção!" and
// gives the focus back. Returns whether the number passed. A register whose refusals of a CNPJ
// say otherwise gives its own text for them.
bool acceptRegistryNumber(FieldEdit* box, db::Field& column, bool person, const QString& cnpjRefusal = {});

// Esc in a box: its text is blanked and, while the record is edited, the column cleared with it.
void blankOnEscape(ui::MaskEdit* box, db::Query& query, const QString& column);

} // namespace registers
