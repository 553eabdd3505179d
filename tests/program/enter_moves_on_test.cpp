// Enter moves the focus on from every field a user types into, in every window the main menu
// opens. A field where Enter means something else (a search box that runs its search, a number
// box that keeps its keys as a memo does) says so itself through ui::setOwnKeys, so a window whose
// Enter was forgotten is told from one that gives it another use.

#include "ProgramFixture.h"

#include "platform/ui/Form.h"
#include "support/ScriptedUi.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

#include "support/QStringPrinter.h"

namespace programtest {
namespace {

class EnterMovesOn : public ProgramFixture {};

// A box a user types into or picks from and then leaves: a line, a number, a date or a list.
bool isField(const QWidget* w) {
    if (const auto* line = qobject_cast<const QLineEdit*>(w)) {
        const QWidget* box = line->parentWidget();
        if (qobject_cast<const QComboBox*>(box) || qobject_cast<const QAbstractSpinBox*>(box))
            return false;   // the box's own line: the box is the field
        return !line->isReadOnly();
    }
    if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(w))
        return !spin->isReadOnly();
    return qobject_cast<const QComboBox*>(w) != nullptr;
}

bool inGrid(const QWidget* w, const QWidget* window) {
    for (const QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
        if (qobject_cast<const QAbstractItemView*>(p))
            return true;
    return false;
}

bool holdsFocus(const QWidget* field) {
    QWidget* focus = QApplication::focusWidget();
    return focus && (focus == field || field->isAncestorOf(focus));
}

// Whether some control of the window besides the field can take the focus from it: a register
// browsing its rows may leave one box alone enabled, and Enter has nowhere to go from it.
bool anotherControlTakesFocus(const QDialog& window, const QWidget* field) {
    for (const QWidget* w : window.findChildren<QWidget*>())
        if (w != field && !field->isAncestorOf(w) && w->isVisible() && w->isEnabled() &&
            (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy())
            return true;
    return false;
}

struct Walk {
    QStringList stuck;   // fields Enter did not leave
    int pressed = 0;
};

// Presses Enter in each field of the window that takes the focus; a field Enter does not leave must
// keep its keys by its own declaration.
Walk pressEnterInEveryField(QDialog& window) {
    Walk walk;
    QList<QPointer<QWidget>> fields;
    for (QWidget* w : window.findChildren<QWidget*>())
        if (isField(w) && !inGrid(w, &window) && w->focusPolicy() != Qt::NoFocus)
            fields << w;
    window.activateWindow();
    for (const QPointer<QWidget>& field : fields) {
        if (!window.isVisible())
            break;   // a field's exit closed the window
        if (!field || !field->isVisible() || !field->isEnabled() || !isField(field))
            continue;
        field->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        if (!field || !holdsFocus(field) || !anotherControlTakesFocus(window, field))
            continue;   // the previous field's exit kept the focus, or no other control takes it
        ++walk.pressed;
        // Enter leaves the field even when the field's exit refuses its value and takes the focus
        // back to it, as the registers' checks of a person's type or registry number do.
        bool left = false;
        const QMetaObject::Connection watch =
            QObject::connect(qApp, &QApplication::focusChanged, [&](QWidget* old, QWidget*) {
                left = left || (field && old && (old == field || field->isAncestorOf(old)));
            });
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCoreApplication::processEvents();
        QObject::disconnect(watch);
        // The focus is still in the window: Enter pressed no command and closed nothing.
        QWidget* focus = QApplication::focusWidget();
        const bool movedOn = left && window.isVisible() && focus && window.isAncestorOf(focus);
        if (field && !movedOn && !ui::ownsKeys(field))
            walk.stuck << QStringLiteral("%1 %2").arg(QString::fromLatin1(field->metaObject()->className()),
                                                      field->objectName());
    }
    return walk;
}

// The window's command that opens its fields for typing, when it has one a user can click: a new
// row of a register, or else the change of the row shown (the settings windows).
QAbstractButton* editCommand(QDialog& window) {
    for (const char16_t* wanted : {u"Incluir", u"Novo", u"Alterar"})
        for (QAbstractButton* b : window.findChildren<QAbstractButton*>())
            if (b->isVisible() && b->isEnabled() && b->text().remove(u'&') == QStringView(wanted))
                return b;
    return nullptr;
}

TEST_F(EnterMovesOn, EnterLeavesEveryFieldOfEveryWindowOfTheMenu) {
    int pressed = 0;
    for (const shell::MainMenuEntry& entry : windowEntries()) {
        SCOPED_TRACE(entry.path);
        openFromMenu(entry, [&](QDialog& window) {
            Walk walk = pressEnterInEveryField(window);
            if (QAbstractButton* edit = editCommand(window)) {
                testsupport::click(edit);
                QCoreApplication::processEvents();
                if (window.isVisible()) {
                    const Walk editing = pressEnterInEveryField(window);
                    walk.pressed += editing.pressed;
                    for (const QString& field : editing.stuck)
                        if (!walk.stuck.contains(field))
                            walk.stuck << field;
                }
            }
            pressed += walk.pressed;
            EXPECT_EQ(walk.stuck, QStringList()) << window.objectName().toStdString();
        });
    }
    EXPECT_GT(pressed, 200);   // the walk reached the fields, not only the windows
}

} // namespace
} // namespace programtest
