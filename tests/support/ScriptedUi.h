#pragma once

#include "platform/ui/Desktop.h"
#include "platform/ui/ScriptedMessages.h"
#include "platform/ui/ScriptedModal.h"

#include <QString>
#include <QWidget>

class QAbstractItemView;

namespace testsupport {

// Puts the scripted message and modal hosts in place for one test. A message or modal window the
// script did not expect fails the test at once; what the script still expects when the object
// goes away fails it too. The program's hosts come back afterwards.
class ScriptedUi {
public:
    ScriptedUi();
    ~ScriptedUi();
    ScriptedUi(const ScriptedUi&) = delete;
    ScriptedUi& operator=(const ScriptedUi&) = delete;

    ui::ScriptedMessages& messages() { return messages_; }
    ui::ScriptedModal& modal() { return modal_; }
    // What the windows asked the desktop to open or start: written down, never done.
    ui::RecordingDesktop& desktop() { return desktop_; }
    // Fails the test for every expectation not used yet, and forgets them.
    void verify();

private:
    ui::ScriptedMessages messages_;
    ui::ScriptedModal modal_;
    ui::RecordingDesktop desktop_;
};

// Shows the window and makes it the active one, as a user's click would.
void activate(QWidget* window);
// Gives a control the focus in its active window.
void focus(QWidget* control);
// Types text into the control with the focus (given the focus first), one key event per
// character carrying its text, so accented letters and emoji go through as typed.
void typeText(QWidget* control, const QString& text);
// The same, each key handled before the next is typed (as a user types slowly): a search box
// then searches once per key instead of once for the keys that arrived together.
void typeKeyByKey(QWidget* control, const QString& text);
// Replaces a box's text as a user does: focus, select all, type.
void replaceText(QWidget* control, const QString& text);
// One key press and release on the control with the focus.
void pressKey(QWidget* control, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// Alt and a letter pressed in the control with the focus (given the focus first), as the keyboard
// sends it, its shortcut step included; this returns once the button the letter presses has acted.
// Alt is let go afterwards where the focus is then.
void pressAltLetter(QWidget* control, QChar letter);
// Brings the control into view as a user does: every tabbed part that holds it turned to its page
// by a click on the page's tab, every scrolled part that holds it scrolled to it.
void bringIntoView(QWidget* control);
// Each scrolled part of its window that holds the control scrolls the whole of it into view, as a
// user scrolls to it (bringIntoView does it too, after turning the pages).
void scrollIntoView(QWidget* control);
// A left click in the middle of a widget, as a user clicks it: the widget must be shown, and a
// click whose spot shows another widget fails the test and lands on that widget.
void click(QWidget* widget);
// What a user's mouse meets at a point of a widget: the widget itself, or the one that covers that
// spot (which fails the test), with the point in its own terms.
struct Spot {
    QWidget* widget;
    QPoint at;
};
Spot spotOf(QWidget* widget, QPoint at);
// A left click on a row of a list or grid, in the given column, scrolled into view first.
void clickRow(QAbstractItemView* list, int row, int column = 0);
// A double click at a point of a widget (an item view's viewport, say), after the first click a
// user's double click starts with.
void doubleClick(QWidget* widget, QPoint at);
// A right click at a point of a widget, and the entry of the pop-up menu it opens chosen with a
// click at the entry's centre, as a user chooses it. Fails the test when no menu opens or the menu
// has no such entry (closing the menu, so that the test goes on).
void chooseFromContextMenu(QWidget* widget, QPoint at, const QString& entry);
// The same with the right click on a spot of the window that no control covers.
void chooseFromContextMenu(QWidget* window, const QString& entry);
// Lets queued work (messages shown after a key, deferred focus) run.
void settle();
// Whether the window says, in its own line, that the search being typed found nothing.
bool saysNothingFound(const QWidget* window);

} // namespace testsupport
