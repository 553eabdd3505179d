#pragma once

#include <functional>

class QWidget;

namespace ui {

// Runs the handler, through the window's error catch, each time the focus leaves the control for
// another control: whether or not its text changed, as a handler run "on exit" expects (a line
// edit's editingFinished leaves out an exit that changed nothing). Focus taken by another window
// or a popup, or lost while the window closes, is no exit.
void onExit(QWidget* control, std::function<void()> handler);

} // namespace ui
