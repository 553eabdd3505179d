#pragma once

class QMenuBar;

namespace ui {

// A title of the menu bar with no menu of its own (the main window's "Sair") is chosen by keys as a
// click chooses it: Right or Left from an open menu moves the highlight onto it, and Enter then
// chooses it. Qt gives the keyboard back to the window's control there, where Enter would move on
// (or log in). Any other key, or the mouse, and Enter is the control's again.
void chooseMenuTitlesByEnter(QMenuBar* bar);

} // namespace ui
