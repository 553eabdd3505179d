/*
 * Recolours the input control that has the focus, through one event filter on the application that
 * sees the focus events of its widgets. FocusIn saves the control's palette and sets a coloured
 * copy; FocusOut puts the saved state back and drops the entry, so saved_ holds only controls that
 * are painted now. The events themselves are never consumed.
 */
#include "platform/ui/FocusColour.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QHash>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>

namespace ui {

namespace {

class FocusColourFilter : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::FocusIn && event->type() != QEvent::FocusOut)
            return false;
        QWidget* control = controlOf(qobject_cast<QWidget*>(watched));
        if (!control)
            return false;
        if (event->type() == QEvent::FocusIn)
            paint(control);
        else
            restore(control);
        return false;
    }

private:
    struct Saved {
        QPalette palette;
        bool ownPalette = false;
        QMetaObject::Connection watch;
    };

    static QWidget* controlOf(QWidget* w) {
        if (!w)
            return nullptr;
        // The line edit inside a combo or spin box: the whole box is the control.
        if (QWidget* parent = w->parentWidget();
            parent && (qobject_cast<QComboBox*>(parent) || qobject_cast<QAbstractSpinBox*>(parent)))
            w = parent;
        return FocusColour::isInputControl(w) ? w : nullptr;
    }

    void paint(QWidget* control) {
        // A second FocusIn with no FocusOut between would otherwise save the focus colours as the
        // control's own, and they would stay for good.
        if (saved_.contains(control))
            return;
        // WA_SetPalette tells whether the control had a palette of its own. The watch on destroyed
        // removes the entry of a control deleted while painted, since a new widget at the same
        // address would be taken for it.
        saved_.insert(control, {control->palette(), control->testAttribute(Qt::WA_SetPalette),
                                connect(control, &QObject::destroyed, this, [this, control] { saved_.remove(control); })});
        QPalette p = control->palette();
        // The Disabled group keeps its colours.
        for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive}) {
            p.setColor(g, QPalette::Base, FocusColour::background());
            p.setColor(g, QPalette::Text, FocusColour::text());
            // Styles may draw a combo box as a button, so the button roles are coloured as well.
            if (qobject_cast<QComboBox*>(control)) {
                p.setColor(g, QPalette::Button, FocusColour::background());
                p.setColor(g, QPalette::ButtonText, FocusColour::text());
            }
        }
        control->setPalette(p);
    }

    void restore(QWidget* control) {
        const auto it = saved_.constFind(control);
        if (it == saved_.constEnd())
            return;
        // Copied out, because the erase ends the iterator and the entry is still needed below.
        const Saved s = *it;
        saved_.erase(it);
        disconnect(s.watch);
        // An empty palette lets the control inherit again; setting the saved copy would fix the
        // inherited colours on it and cut it off from later palette changes.
        control->setPalette(s.ownPalette ? s.palette : QPalette());
    }

    QHash<QWidget*, Saved> saved_;
};

} // namespace

void FocusColour::install() {
    static FocusColourFilter* filter = nullptr;
    // With no application yet nothing is created, so a later call can still install the filter.
    if (filter || !qApp)
        return;
    filter = new FocusColourFilter;
    filter->setParent(qApp);
    qApp->installEventFilter(filter);
}

bool FocusColour::isInputControl(const QWidget* w) {
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
           qobject_cast<const QComboBox*>(w) || qobject_cast<const QPlainTextEdit*>(w) ||
           qobject_cast<const QTextEdit*>(w) || qobject_cast<const QListView*>(w);
}

} // namespace ui
