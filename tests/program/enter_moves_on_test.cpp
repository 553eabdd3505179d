// Enter moves the focus on from every field a user types into and from every list, in every window
// the main menu opens, as the table of keys says (ui::keys, docs/keyboard.md). A control where Enter
// has another job (a search box that runs its search, a search's list that chooses its row) gives
// itself a job of the table's, and a window whose Enter moves nothing is one of the table's: a
// control whose Enter was forgotten is told from one that has another use for it.

#include "ProgramFixture.h"

#include "platform/ui/Form.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/KeyRules.h"
#include "purchasing_stock/U_Entra.h"
#include "purchasing_stock/U_Entrad.h"
#include "shell/TREdit.h"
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

#include <iostream>

#include "support/QStringPrinter.h"

namespace programtest {
namespace {

class EnterMovesOn : public ProgramFixture {};

// A box a user types into or picks from and then leaves: a line, a number, a date or a list; or a
// list or grid of rows.
bool isField(const QWidget* w) {
    if (qobject_cast<const QAbstractItemView*>(w))
        return true;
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
    QStringList stuck;       // fields Enter did not leave, with no other job
    QStringList otherJobs;   // fields where Enter has a job of the table's
    int pressed = 0;
};

// Whether the table gives Enter that job, other than moving on (a control's own handler moves on).
bool hasOtherJob(ui::keys::EnterJob job) {
    if (job == ui::keys::EnterJob::MovesOn || job == ui::keys::EnterJob::OwnHandler)
        return false;
    for (const ui::keys::EnterException& e : ui::keys::enterExceptions())
        if (e.job == job)
            return true;
    return false;
}

// Whether the window is one of the table's windows whose Enter moves nothing.
bool isStillWindow(const QWidget& window) {
    for (const ui::keys::StillWindow& w : ui::keys::stillWindows())
        if (window.objectName() == QLatin1String(w.window))
            return true;
    return false;
}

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
        if (!field || movedOn)
            continue;
        const QString name = QStringLiteral("%1 %2").arg(QString::fromLatin1(field->metaObject()->className()), field->objectName());
        if (const ui::keys::EnterJob job = ui::keys::enterJobOf(field); hasOtherJob(job))
            walk.otherJobs << name;
        else
            walk.stuck << name;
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
    QStringList otherJobs;
    QStringList stillWindows;
    for (const shell::MainMenuEntry& entry : windowEntries()) {
        SCOPED_TRACE(entry.path);
        openFromMenu(entry, [&](QDialog& window) {
            // A window whose Enter moves nothing is the table's, and nothing more is asked of it.
            if (auto* form = qobject_cast<ui::Form*>(&window); form && form->enterKeys() == ui::EnterKeys::None) {
                EXPECT_TRUE(isStillWindow(window)) << window.objectName().toStdString() << " keeps Enter where it is";
                stillWindows << window.objectName();
                return;
            }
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
                    for (const QString& field : editing.otherJobs)
                        if (!walk.otherJobs.contains(field))
                            walk.otherJobs << field;
                }
            }
            pressed += walk.pressed;
            EXPECT_EQ(walk.stuck, QStringList()) << window.objectName().toStdString();
            for (const QString& field : walk.otherJobs)
                otherJobs << window.objectName() + QStringLiteral(": ") + field;
        });
    }
    EXPECT_GT(pressed, 250);   // the walk reached the fields and lists, not only the windows
    std::cout << "Enter has another job in: " << otherJobs.join(QStringLiteral("; ")).toStdString() << "\n"
              << "Enter moves nothing in: " << stillWindows.join(QStringLiteral(", ")).toStdString() << "\n";
}

// The goods receipts keep Enter in their number boxes, as the table says; from every other field
// and list Enter moves on. Each receipt as it opens and with an item chosen.
TEST_F(EnterMovesOn, TheGoodsReceiptsKeepEnterInTheirNumberBoxesOnlyAsTheTableSays) {
    addShopRows();
    addPurchaseOrders();
    answerEverythingNo();
    TF_Entrad slabs(1);
    TF_Entra products(2);
    for (ui::Form* receipt : std::initializer_list<ui::Form*>{&slabs, &products}) {
        SCOPED_TRACE(receipt->objectName().toStdString());
        testsupport::activate(receipt);
        for (const bool itemChosen : {false, true}) {
            if (itemChosen)
                testsupport::clickRow(receipt->findChild<ui::DbGrid*>(QStringLiteral("DBGrid2")), 0);
            const Walk walk = pressEnterInEveryField(*receipt);
            EXPECT_EQ(walk.stuck, QStringList());
            QStringList numberBoxes;
            for (TRealEdit* box : receipt->findChildren<TRealEdit*>())
                if (box->isVisible() && box->isEnabled())
                    numberBoxes << QStringLiteral("TRealEdit ") + box->objectName();
            numberBoxes.sort();
            QStringList kept = walk.otherJobs;
            kept.sort();
            EXPECT_EQ(kept, numberBoxes);
            for (TRealEdit* box : receipt->findChildren<TRealEdit*>())
                EXPECT_EQ(ui::keys::enterJobOf(box), ui::keys::EnterJob::Stays) << box->objectName().toStdString();
        }
    }
}

} // namespace
} // namespace programtest
