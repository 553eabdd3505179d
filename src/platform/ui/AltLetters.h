#pragma once

class QAbstractButton;

namespace ui {

// The Alt letters of a window's buttons, from whatever control has the focus. Qt presses an
// enabled button by its letter; what reaches the control after that is handled here: an Alt
// letter never types into a box (nor searches a list), and the letter of a button that is not
// enabled yet leaves the box first, running its exit (a person's code accepted, a list of slabs
// ended), and presses the button when that exit enabled it; otherwise the focus comes back.
class AltLetters {
public:
    // Starts for the whole application; done once, by the first window.
    static void install();
    // While a box is being left for a button's letter, that button; nullptr otherwise. An exit
    // that moves on to a button of its own (as Tab does) takes this letter for the same move.
    static QAbstractButton* buttonBeingReached();
};

} // namespace ui
