#pragma once

#include <QPointer>

class QAbstractButton;
class QAction;
class QChar;
class QString;
class QWidget;

namespace ui {

// The Alt letters of every window of the system, resolved by one rule from whatever control has
// the focus (keys::letterRule, docs/keyboard.md): the menu bar's titles first; then the enabled,
// shown controls carrying the letter, from the innermost panel, group or page that holds the focus
// outward to the window. A control not shown or not enabled neither answers nor keeps the letter
// from another; where none answers, nothing happens: the focus stays and no exit runs. A button is
// pressed as a click presses it: the box that holds the focus is left first (its exit run), and the
// button is the letter's as the window then stands; none where that exit refused the value, asked
// the user anything or opened a panel that took the focus. The letter is never typed into a box
// (nor searches a list).
class AltLetters {
public:
    // Starts for the whole application; done once, by the first window: the letters' filter, and
    // the application's style wrapped so that a caption underlines only the letter it answers.
    static void install();

    // The letter a caption answers: the one after its last "&" ("&&" is an "&" shown), upper
    // case; null when the caption has none.
    static QChar letterOf(const QString& caption);
    // The caption as it is drawn: its last "&" kept and every other single "&" dropped, so that
    // only the letter that answers is underlined ("&En&trada" is drawn as "En&trada"). install()
    // draws every caption of the application so; the control keeps its caption as given.
    static QString shownCaption(const QString& caption);

    // What the letter does from the control (the window itself when nothing has the focus).
    struct Answer {
        enum Kind {
            Nothing,     // no enabled, shown control of the window carries the letter
            OpensMenu,   // a title of the menu bar `control`: `menu` opens
            Presses,     // `control`, a button, is pressed, as a click presses it
            Focuses,     // `control` gets the focus (a caption's box, or a button that writes unasked)
        };
        Kind kind = Nothing;
        QPointer<QWidget> control;
        QPointer<QAction> menu;
    };
    static Answer resolve(QWidget* focus, QChar letter);

    // Presses the button as a click presses it: the box that holds the focus left first, its exit
    // run; nothing pressed (false) where that exit refused the value, asked anything or opened a
    // panel that took the focus.
    static bool pressAsClicked(QAbstractButton* button);
};

} // namespace ui
