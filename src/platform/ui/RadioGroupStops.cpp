/*
 * Works out where Tab and the arrow keys may land among radio buttons. groupOf() decides which
 * buttons belong together, and the lookups for the arrows, the checked button and membership all
 * rest on it. keepRadioGroupsReachable() gathers the groups of a whole window itself and changes
 * focus policies; it goes by the state at the time of the call, so it has to be called again once
 * buttons are enabled, hidden or checked otherwise.
 */
#include "platform/ui/RadioGroupStops.h"

#include "platform/ui/DbRadioGroup.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QHash>
#include <QList>
#include <QRadioButton>

namespace ui {

namespace {

// A bound radio group's buttons are exclusive by the group's own hand, not by Qt's.
bool inBoundGroup(const QRadioButton* b) { return qobject_cast<const DbRadioGroup*>(b->parentWidget()) != nullptr; }

// The buttons of the radio button's exclusive group, in the group's order; none for a lone button.
QList<QRadioButton*> groupOf(const QRadioButton* from) {
    QList<QRadioButton*> buttons;
    if (from->group()) {
        for (QAbstractButton* b : from->group()->buttons())
            if (auto* radio = qobject_cast<QRadioButton*>(b))
                buttons << radio;
    } else if ((from->autoExclusive() || inBoundGroup(from)) && from->parentWidget()) {
        // Direct children only, and none that sits in a button group: those belong to that group
        // even under the same parent.
        for (QRadioButton* b : from->parentWidget()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly))
            if (!b->group() && (b->autoExclusive() || inBoundGroup(b)))
                buttons << b;
    }
    return buttons;
}

} // namespace

// Steps from the button's own place and does not wrap round. With the second of three buttons
// disabled, forward from the first gives the third, and backward from the first gives nullptr.
QRadioButton* nextInRadioGroup(QRadioButton* from, bool forward) {
    const QList<QRadioButton*> buttons = groupOf(from);
    const QWidget* window = from->window();
    const auto reachable = [window](const QRadioButton* b) {
        // Visibility is asked relative to the window, so the answer holds even before the window
        // itself is shown.
        return b->isEnabled() && b->isVisibleTo(window) && b->focusPolicy() != Qt::NoFocus;
    };
    const qsizetype at = buttons.indexOf(from);
    if (at < 0)
        return nullptr;
    for (qsizetype i = at + (forward ? 1 : -1); i >= 0 && i < buttons.size(); i += forward ? 1 : -1)
        if (reachable(buttons[i]))
            return buttons[i];
    return nullptr;
}

QRadioButton* checkedStopOf(QRadioButton* reached) {
    if (reached->isChecked())
        return nullptr;
    const QWidget* window = reached->window();
    for (QRadioButton* b : groupOf(reached))
        if (b != reached && b->isChecked())
            return b->isEnabled() && b->isVisibleTo(window) && b->focusPolicy() != Qt::NoFocus ? b : nullptr;
    return nullptr;
}

// A lone button has an empty group, so it is not in one group even with itself. The const_cast
// only serves the pointer comparison.
bool inOneRadioGroup(const QRadioButton* a, const QRadioButton* b) {
    return a && b && groupOf(a).contains(const_cast<QRadioButton*>(b));
}

void keepRadioGroupsReachable(QWidget* window) {
    // The exclusive groups: a button group, or the radio buttons of one parent.
    QHash<const QObject*, QList<QRadioButton*>> groups;
    for (QRadioButton* b : window->findChildren<QRadioButton*>()) {
        // Buttons of another window nested under this one are left out, as are those barred from
        // the focus.
        if (b->window() != window || b->focusPolicy() == Qt::NoFocus)
            continue;
        if (b->group())
            groups[b->group()].append(b);
        else if (b->autoExclusive() || inBoundGroup(b))
            groups[b->parentWidget()].append(b);
    }
    for (const QList<QRadioButton*>& buttons : std::as_const(groups)) {
        QRadioButton* stop = nullptr;
        for (QRadioButton* b : buttons) {
            if (!b->isEnabled() || !b->isVisibleTo(window))
                continue;
            if (b->focusPolicy() & Qt::TabFocus) {
                stop = nullptr;   // the group is reached already
                break;
            }
            // The first usable button is held until a checked one replaces it: of B unchecked and
            // C checked, C becomes the stop.
            if (!stop || (b->isChecked() && !stop->isChecked()))
                stop = b;
        }
        // Tab is added to the policy and the rest is kept, so a button that took the focus by
        // click still does.
        if (stop)
            stop->setFocusPolicy(static_cast<Qt::FocusPolicy>(stop->focusPolicy() | Qt::TabFocus));
    }
}

} // namespace ui
