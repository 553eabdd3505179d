#pragma once

#include <Qt>

#include <functional>

class QWidget;

namespace ui {

// Runs the handler, through the window's error catch, each time the focus leaves the control for
// another control: whether or not its text changed, as a handler run "on exit" expects (a line
// edit's editingFinished leaves out an exit that changed nothing). Focus taken by another window
// or a popup, or lost while the window closes, is no exit.
void onExit(QWidget* control, std::function<void()> handler);

// An exit that gives the focus back to its own box, emptied, to take the next entry (the slab
// number, once its slab is entered) refused nothing: it says so by readying the box here. A letter
// that left the box reads it (readiedByExit) and goes on to press its button, as a click does; the
// focus back in the box is otherwise the exit's refusal. Run from the box's exit.
void readyForNextEntry(QWidget* box);
// Whether the box's last exit readied it for the next entry; cleared as each exit starts.
bool readiedByExit(const QWidget* box);

// How the focus last left the control, noted before its exit runs (onExit notes it; a control
// with an exit of its own notes it itself). Left backward (Shift+Tab, Up), an exit that moves the
// focus on to a box after it does not: the focus goes back as the key sends it.
void noteExit(QWidget* control, Qt::FocusReason reason);
bool leftBackward(const QWidget* control);

} // namespace ui
