#pragma once

#include <QList>
#include <QPointer>

class QAbstractButton;
class QAction;
class QChar;
class QWidget;

namespace ui {

// The Alt letters of every window of the system, resolved by one rule from whatever control has
// the focus (keys::letterRule, docs/keyboard.md): the menu bar's titles first; then the controls
// carrying the letter in the innermost panel, group or page that holds the focus, going outward
// to the window; a control not shown never answers. The letter is never typed into a box (nor
// searches a list). The letter of a button that is not enabled leaves the box first, running its
// exit (a person's code accepted, a list of slabs ended), and presses the button when that exit
// enabled it; otherwise the focus comes back.
class AltLetters {
public:
    // Starts for the whole application; done once, by the first window.
    static void install();
    // While a box is being left for a button's letter, that button; nullptr otherwise. An exit
    // that moves on to a button of its own (as Tab does) takes this letter for the same move.
    static QAbstractButton* buttonBeingReached();

    // What the letter does from the control (the window itself when nothing has the focus).
    struct Answer {
        enum Kind {
            Nothing,     // no control of the window carries the letter
            OpensMenu,   // a title of the menu bar `control`: `menu` opens
            Presses,     // `control`, a button, is pressed
            Focuses,     // `control` gets the focus (a caption's box, or a button of a shared letter)
            Leaves,      // `control`, a button not enabled yet: the box is left for it
        };
        Kind kind = Nothing;
        QPointer<QWidget> control;
        QPointer<QAction> menu;
    };
    static Answer resolve(QWidget* focus, QChar letter);
    // The controls of the window's buttons and captions that own the letter from the control: those
    // of the innermost container holding it that shows any, enabled or not, in tab order.
    static QList<QWidget*> owners(QWidget* focus, QChar letter);
};

} // namespace ui
