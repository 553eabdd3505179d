/*
 * Holds the keyboard rule as constant tables and answers which row of it applies to a given
 * widget. A caller classifies the focused widget with controlOf, takes its row from ruleOf, and
 * asks enterJobOf whether Enter has another job there. Those jobs, and the mark on buttons that
 * write unasked, are kept as dynamic properties on the widgets themselves, so there is no registry
 * to clean up when a widget dies. The tables are handed out as spans over static arrays, which
 * stay valid for the whole run.
 */
#include "platform/ui/KeyRules.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QToolButton>
#include <QVariant>

namespace ui::keys {

namespace {

// Setter and getter share these names through the constants; a property read under a name never
// set gives an invalid QVariant, not an error, so a mismatch would go unnoticed.
constexpr const char* enterJobProperty = "ui_enterJob";
constexpr const char* writesUnaskedProperty = "ui_writesUnasked";

constexpr const char* kBoxLetGo = "nothing";

// The three flags are, in order, enterMovesOn, arrowsMoveOn and letGoTakesUpRow, and must agree
// with the texts beside them. Box has to stay the first row, because ruleOf falls back to it.
// Radio has arrowsMoveOn false although its arrows can leave the group, since they walk the
// group's buttons first.
const ControlRule kRules[] = {
    {Control::Box, "text, number or date box", true, true, false, "moves to the next control, as Tab does",
     "Down to the next control, Up to the previous one", kBoxLetGo},
    {Control::ComboBox, "combo box (closed)", true, true, false, "moves to the next control, as Tab does",
     "Down to the next control, Up to the previous one", kBoxLetGo},
    {Control::Choice, "check box", true, true, false, "moves to the next control, as Tab does",
     "Down to the next control, Up to the previous one", kBoxLetGo},
    {Control::Radio, "radio button", true, false, false, "moves to the next control, as Tab does",
     "Down and Right to the next button of its group, Up and Left to the previous one, checking it where the "
     "one left was checked, as a click checks it; past the group's last (first) button, Down (Up) to the next "
     "(previous) control where the window moves by arrows", kBoxLetGo},
    {Control::Button, "button", true, true, false, "moves to the next control, as Tab does; it never presses the button",
     "Down to the next control, Up to the previous one", kBoxLetGo},
    {Control::List, "list or grid", true, false, true, "moves to the next control, as Tab does", "move along its rows",
     "takes up the row it stands on, as a click does, when the key was pressed in the list; a key pressed "
     "elsewhere (a shortcut) or a modifier key alone takes up nothing"},
    {Control::Memo, "memo", false, false, false, "starts a new line", "move along its lines", kBoxLetGo},
    {Control::CellEditor, "cell of a grid being typed in", false, false, false, "ends the typing of the cell",
     "the grid's", kBoxLetGo},
};

// MovesOn has no row, being the rule itself and not an exception to it.
const EnterException kExceptions[] = {
    {EnterJob::ChoosesRow, "chooses the row, as a double click does",
     "the list of every search and lookup window"},
    {EnterJob::Searches, "runs the search typed",
     "the search box of the supplier and chart-of-accounts lookups of the payables, of the cost centres "
     "(register and picker) and of the supplier register"},
    {EnterJob::LogsIn, "logs in", "the password box of the main window"},
    {EnterJob::Stays, "stays in the box and types nothing, and so do Up and Down",
     "the number boxes of the goods receipts (slabs and products): a number box is a memo to these two "
     "windows; the customer register's second complement box (\"Compl.\"), which has no keys of its own"},
    {EnterJob::OwnHandler, "moves on by the control's own handler, after its own check",
     "the registers' boxes that handle Esc (dates, registry numbers) and the support login's password (on "
     "to \"&OK\", not pressing it)"},
};

const StillWindow kStillWindows[] = {
    {"F_Grupos", "the product groups register: Enter does not move the focus"},
    {"F_Ambientes", "the marketing modalities register: Enter does not move the focus"},
};

constexpr const char* kCaptionLetter =
    "A caption's letter is the one after its last \"&\", and \"&&\" shows an \"&\": \"&En&trada\" answers Alt+T, "
    "and Alt+E is left to \"&Excluir\". Only the letter that answers is underlined: the caption is drawn with its last "
    "\"&\" alone, so \"&En&trada\" shows its t underlined and not its E.";

// The order is part of the rule: entries such as "Otherwise" and "Two or more there" continue the
// ones before them, so moving one changes its meaning.
const char* const kLetterRule[] = {
    "A title of the window's menu bar that carries the letter opens its menu (the main window).",
    "Otherwise the controls that carry the letter, are shown and are enabled (buttons, and captions whose "
    "box is) answer from the innermost panel, group or page that holds the focus outward to the window: the "
    "first of these that holds one of them answers. A control not shown or not enabled neither answers nor "
    "keeps the letter from another.",
    "One of them there: a button is pressed as a click presses it. The box that holds the focus is left first, "
    "as the click leaves it, so that its exit runs (its reformat, its totals, the buttons it enables or disables), "
    "and the button pressed is the one this rule finds from there as the window then stands, as a click lands on "
    "what the window shows; where the exit refuses the value, asks anything (a refusal, a warning, a question, "
    "whose box takes the click) or opens a panel that takes the focus (a question of the window's own), nothing "
    "is pressed. A button that takes no focus from a click (a toolbar's) is pressed with the focus "
    "left where it is, as the click leaves it. A caption gives its box the focus, and the box left runs its exit, "
    "as at any move of the focus.",
    "Two or more there: the first in tab order is pressed, in the same way.",
    "Where that button writes stock or money without a question, the letter presses it only where the window "
    "shows no other control with the letter. Where it shows another, the letter only brings the focus to the "
    "button (and to the next of them at each press), and Space presses the one that has it: where several "
    "buttons carry the letter, and where the letter would reach past the page or panel that holds the focus, "
    "whose own button with it is not enabled yet.",
    "None in the window: nothing happens; the focus stays where it is and no box is left, so no exit runs.",
    "The letter is never typed into a box, nor searches a list.",
};

} // namespace

std::span<const ControlRule> controlRules() { return kRules; }

// Returns a reference into the static table, so callers may keep it.
const ControlRule& ruleOf(Control control) {
    for (const ControlRule& r : kRules)
        if (r.control == control)
            return r;
    // Each enumerator has its row today; this is reached only by a value without one, which is
    // then treated as a plain box.
    return kRules[0];
}

// Looks outward through the parents first, because what a widget lies in can matter more than its
// own class: a combo box opened inside a grid is a CellEditor, not a ComboBox. The walk stops
// before the window itself. A null control skips the walk, fails the casts and ends as Box.
Control controlOf(const QWidget* control) {
    for (const QWidget* p = control; p && !p->isWindow(); p = p->parentWidget()) {
        // Tested on the way up too, so a child of a text edit, such as its viewport, counts as the
        // memo.
        if (qobject_cast<const QPlainTextEdit*>(p) || qobject_cast<const QTextEdit*>(p))
            return Control::Memo;
        // Only the view itself is a List. A line edit in a cell reaches the view by way of its
        // viewport, so p differs from control and the answer is CellEditor.
        if (qobject_cast<const QAbstractItemView*>(p))
            return p == control ? Control::List : Control::CellEditor;
    }
    if (qobject_cast<const QPushButton*>(control) || qobject_cast<const QToolButton*>(control))
        return Control::Button;
    if (qobject_cast<const QRadioButton*>(control))
        return Control::Radio;
    if (qobject_cast<const QCheckBox*>(control))
        return Control::Choice;
    // The parent is checked because an editable combo box gives the focus to a line edit that is
    // its child; without this, that line edit would be taken for a Box.
    if (qobject_cast<const QComboBox*>(control) || (control && qobject_cast<const QComboBox*>(control->parentWidget())))
        return Control::ComboBox;
    return Control::Box;
}

std::span<const EnterException> enterExceptions() { return kExceptions; }
std::span<const StillWindow> stillWindows() { return kStillWindows; }

// Stored as an int, which enterJobOf casts back. Giving MovesOn explicitly is not the same as
// giving nothing: it also ends the search there, hiding a job set on an outer widget.
void setEnterJob(QWidget* control, EnterJob job) { control->setProperty(enterJobProperty, static_cast<int>(job)); }

// The nearest widget with a job wins, starting from the control itself, so a job set on a
// composite box also answers for the line edit inside it. A job set on the window is not seen, as
// the walk ends before it.
EnterJob enterJobOf(const QWidget* control) {
    for (const QWidget* p = control; p && !p->isWindow(); p = p->parentWidget()) {
        const QVariant job = p->property(enterJobProperty);
        // Validity is tested before the value because an unset property would convert to 0, which
        // is MovesOn, and end the walk before a parent's job was found.
        if (job.isValid())
            return static_cast<EnterJob>(job.toInt());
    }
    return EnterJob::MovesOn;
}

const char* captionLetter() { return kCaptionLetter; }
std::span<const char* const> letterRule() { return kLetterRule; }

void setWritesUnasked(QAbstractButton* button, bool writes) { button->setProperty(writesUnaskedProperty, writes); }

// Unlike the Enter job, this looks at the control alone and not at its parents. Null and a button
// never marked both give false.
bool writesUnasked(const QWidget* control) { return control && control->property(writesUnaskedProperty).toBool(); }

} // namespace ui::keys
