#pragma once

class QRadioButton;
class QWidget;

namespace ui {

// A group of radio buttons is one stop of Tab, on its checked button; the arrows then move between
// its buttons. Where that stop is a button no longer enabled or shown (a document's type once it
// is fixed), the stop moves to the checked button that is, else to the first one, so that Tab still
// reaches the group by whichever of its buttons is enabled.
void keepRadioGroupsReachable(QWidget* window);

// The next (previous) enabled, shown button of the radio button's group, in the group's order;
// nullptr past its last (first) one. The arrows move along it so, Up and Down as Left and Right,
// however the group lays its buttons out.
QRadioButton* nextInRadioGroup(QRadioButton* from, bool forward);

// The checked button of the radio button's group where it is enabled and shown and not the one
// given: where Tab brings the focus into the group instead of the button given, so that the arrows
// move on from the choice the group holds. nullptr where the group holds none such.
QRadioButton* checkedStopOf(QRadioButton* reached);

// Whether the two radio buttons are of one exclusive group.
bool inOneRadioGroup(const QRadioButton* a, const QRadioButton* b);

} // namespace ui
