#pragma once

#include <QStringList>

class QWidget;

namespace testsupport {

// The Alt letters of the window that more than one control answers at a time: buttons and the
// labels that lead to a box, shown together (on the same page of every tabbed part that holds
// both; a control hidden by itself answers nothing, one in a panel shown later does). One line per
// letter shared, with the captions that share it. A letter two controls share presses neither.
QStringList sharedAltLetters(QWidget* window);

} // namespace testsupport
