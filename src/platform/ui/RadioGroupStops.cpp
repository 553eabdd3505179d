#include "platform/ui/RadioGroupStops.h"

#include <QButtonGroup>
#include <QHash>
#include <QList>
#include <QRadioButton>

namespace ui {

void keepRadioGroupsReachable(QWidget* window) {
    // The exclusive groups: a button group, or the radio buttons of one parent.
    QHash<const QObject*, QList<QRadioButton*>> groups;
    for (QRadioButton* b : window->findChildren<QRadioButton*>()) {
        if (b->window() != window || b->focusPolicy() == Qt::NoFocus)
            continue;
        if (b->group())
            groups[b->group()].append(b);
        else if (b->autoExclusive())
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
            if (!stop || (b->isChecked() && !stop->isChecked()))
                stop = b;
        }
        if (stop)
            stop->setFocusPolicy(static_cast<Qt::FocusPolicy>(stop->focusPolicy() | Qt::TabFocus));
    }
}

} // namespace ui
