#pragma once

class QWidget;

namespace ui {

// A window whose parts a command shows (panels below its list) may ask for more room than the
// screen has. Its layout moves into a scrolled part of the window: the window grows as its parts
// ask, as it always did, up to the screen's free area, and stays within that area; past it the
// parts scroll, and the control that takes the focus is scrolled into view. Done once, when the
// window's layout is complete and before it is first shown (Form::setScrollsPastScreen).
void scrollPastScreen(QWidget* window);

} // namespace ui
