#pragma once

#include <QDate>

class QWidget;

namespace ui {
class MaskEdit;
}

namespace receivables {

// A date box of these windows: "dd/mm/yyyy" typed through the date mask.
ui::MaskEdit* dateBox(QWidget* parent, const char* objectName);
// The date a box holds; invalid when it is blank or no date.
QDate dateIn(const ui::MaskEdit* box);

} // namespace receivables
