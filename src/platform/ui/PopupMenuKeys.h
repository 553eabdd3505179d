#pragma once

class QContextMenuEvent;
class QKeyEvent;
class QWidget;

// Shift+F10 and the Menu key open the popup menu of the control that holds the focus or, where it
// has none of its own, of the part or the window around it: the menu a right click there opens,
// never a box's own editing menu.
namespace ui::popupKeys {

bool opensPopupMenu(const QKeyEvent* key);
// Opens the popup menu the focus reaches from the control outward; false where none is.
bool openPopupMenu(QWidget* focus);
// A keyboard's context-menu event the platform sends by itself beside the key (X11 does for the
// Menu key): the key has opened the menu already, so the event is dropped.
bool isPlatformsOwn(QWidget* control, const QContextMenuEvent* event);

} // namespace ui::popupKeys
