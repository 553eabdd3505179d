#pragma once

class QAbstractButton;

namespace testsupport {

// The ways a user presses a command button twice in a row: a second click, a double click, Space
// again, the Alt letter again. (Enter moves on from a button, it never presses it.)
enum class TwoPresses { Clicks, DoubleClick, Space, AltLetter };
inline constexpr TwoPresses kTwoPresses[] = {TwoPresses::Clicks, TwoPresses::DoubleClick, TwoPresses::Space,
                                             TwoPresses::AltLetter};
const char* describe(TwoPresses way);

// Presses the button twice in a row that way, as a user does: two clicks at its centre; a double
// click there; Space twice, the button given the focus first (a button that lost the focus by its
// first press is not reached by the second); its Alt letter twice from the control that has the
// focus, the Alt let go after each letter. A press that finds the button no longer shown (its window closed by
// the first) reaches nothing of it.
void pressTwice(QAbstractButton* button, TwoPresses way);

// Whether the button's caption gives it an Alt letter.
bool hasAltLetter(const QAbstractButton* button);

// The button pressed by its Alt letter from the control that has the focus (or the window): Alt
// held, the letter typed, and Alt let go once the button has answered, wherever the focus is then.
void pressAltLetter(QAbstractButton* button);

} // namespace testsupport
