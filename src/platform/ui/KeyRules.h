#pragma once

#include <span>

class QAbstractButton;
class QWidget;

// The keyboard's one rule, as tables: what Enter, the arrows, an Alt letter and a key let go do in
// each kind of control, and the controls where Enter has another job. docs/keyboard.md shows these
// tables (a test keeps the page and the tables the same); ui::Form, ui::AltLetters and ui::DbGrid
// follow them, and the program's walks read their expectations from them.
namespace ui::keys {

// The kinds of control the rule tells apart.
enum class Control {
    Box,          // a text, number or date box, a spin box
    ComboBox,     // a combo box, closed
    Choice,       // a check box
    Radio,        // a radio button
    Button,       // a push or tool button
    List,         // a list or grid
    Memo,         // a multi-line text
    CellEditor,   // a cell of a grid being typed in
};

struct ControlRule {
    Control control;
    const char* name;         // the kind of control, in the words of the page
    bool enterMovesOn;        // Enter moves to the next control in tab order, as Tab does
    bool arrowsMoveOn;        // in a window that moves by arrows: Down to the next control, Up back
    bool letGoTakesUpRow;     // a key let go takes up the row the control stands on
    const char* enter;        // what Enter does
    const char* arrows;       // what Up and Down do
    const char* letGo;        // what a key let go does
};

// One row per kind of control, in the order of the page.
std::span<const ControlRule> controlRules();
const ControlRule& ruleOf(Control control);
// The kind of a control that has the focus.
Control controlOf(const QWidget* control);

// What Enter does in a control whose Enter is not the window's move to the next control. A window
// gives its control the job with setEnterJob; a job the table does not list is no job.
enum class EnterJob {
    MovesOn,       // the rule: Enter moves on (the default)
    OwnHandler,    // the control's own handler moves on (after a check or an Esc of its own)
    Searches,      // a search box: Enter runs the search typed
    ChoosesRow,    // a search window's list: Enter chooses the row, as a double click does
    LogsIn,        // the main window's password: Enter logs in
    Stays,         // a number box that is a memo to its window: Enter, and the arrows, stay in it
};

struct EnterException {
    EnterJob job;
    const char* what;    // what Enter does there
    const char* where;   // the controls that have the job
};

// Enter's other jobs, beside the memo's new line and the cell's end of typing (controlRules), and
// the windows whose Enter moves nothing (Form::setEnterKeys(EnterKeys::None)).
std::span<const EnterException> enterExceptions();
// The windows that keep Enter where it is, by their object names, and why.
struct StillWindow {
    const char* window;
    const char* what;
};
std::span<const StillWindow> stillWindows();

void setEnterJob(QWidget* control, EnterJob job);
// The job of the control, or of the box it lies in; MovesOn when none was given.
EnterJob enterJobOf(const QWidget* control);

// Which letter a caption carries.
const char* captionLetter();
// The Alt letter, in the order it is resolved (the same from every control).
std::span<const char* const> letterRule();

// A button that writes stock or money without asking first: its letter presses it only where the
// window shows no other control with that letter; elsewhere it only brings the focus to it (Space
// presses it).
void setWritesUnasked(QAbstractButton* button, bool writes = true);
bool writesUnasked(const QWidget* control);

} // namespace ui::keys
