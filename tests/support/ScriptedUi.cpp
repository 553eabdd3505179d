/*
 * Stands in for the user of a Qt window in tests. ScriptedUi installs its own hosts for messages,
 * modal windows and the desktop, and reports whatever was expected but did not appear. The free
 * functions bring a control into reach, send it keys or mouse events, and then let the event queue
 * run through settle, so a test can check the outcome on its next line. Trouble is reported with
 * ADD_FAILURE, which marks the test as failed but lets it carry on.
 */
#include "support/ScriptedUi.h"

#include "platform/ui/Messages.h"
#include "platform/ui/Modal.h"
#include "platform/ui/SearchNote.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QRadioButton>
#include <QScrollArea>
#include <QTabBar>
#include <QTabWidget>
#include <QContextMenuEvent>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMenu>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace testsupport {

ScriptedUi::ScriptedUi() {
    messages_.setFailureHandler([](const QString& m) { ADD_FAILURE() << "messages: " << m.toStdString(); });
    modal_.setFailureHandler([](const QString& m) { ADD_FAILURE() << "modal windows: " << m.toStdString(); });
    // The hosts are members of this object, registered by address, so the destructor has to
    // unregister them before they go.
    ui::Messages::setHost(&messages_);
    ui::setModalHost(&modal_);
    ui::setDesktopHost(&desktop_);
}

ScriptedUi::~ScriptedUi() {
    // Runs while the hosts are still installed, since settling can yet bring up a message or a
    // window.
    verify();
    ui::Messages::setHost(nullptr);
    ui::setModalHost(nullptr);
    ui::setDesktopHost(nullptr);
}

void ScriptedUi::verify() {
    // Lets queued work show its messages and windows before the pending lists are read.
    settle();
    for (const QString& p : messages_.pending())
        ADD_FAILURE() << "expected but never shown: " << p.toStdString();
    for (const QString& p : modal_.pending())
        ADD_FAILURE() << "expected modal window never opened: " << p.toStdString();
    // Starts the script afresh, so a test can verify midway and the destructor does not report the
    // same items again.
    messages_.clear();
    modal_.clear();
}

void activate(QWidget* window) {
    // Any control may be passed: it is its window that is activated.
    window = window->window();
    if (!window->isVisible())
        window->show();
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window, ui::ScriptedModal::kHangMs))
        ADD_FAILURE() << "window did not become active";
}

void focus(QWidget* control) {
    if (QApplication::activeWindow() != control->window())
        activate(control);
    // With the mouse reason a line edit does not select its text, as it would when reached by Tab.
    control->setFocus(Qt::MouseFocusReason);
    QCoreApplication::processEvents();
    // A control with a focus proxy hands the focus on to it, so the proxy holding the focus is
    // accepted too.
    if (QApplication::focusWidget() != control && QApplication::focusWidget() != control->focusProxy())
        ADD_FAILURE() << "control did not take the focus: " << control->objectName().toStdString();
}

namespace {

void sendKey(QWidget* target, int key, Qt::KeyboardModifiers modifiers, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(target, &release);
}

// Keys go to the widget that really holds the focus, which for a control with a focus proxy is the
// proxy. The control itself serves only when nothing has the focus.
QWidget* keyTarget(QWidget* control) {
    if (QApplication::focusWidget() != control)
        focus(control);
    QWidget* target = QApplication::focusWidget();
    return target ? target : control;
}

} // namespace

// The target is chosen once, so the whole text goes to the same widget even if a character moves
// the focus; typeKeyByKey chooses it again for each character.
void typeText(QWidget* control, const QString& text) {
    QWidget* target = keyTarget(control);
    for (qsizetype i = 0; i < text.size(); ++i) {
        QString one(text[i]);
        // A character outside the basic plane takes two UTF-16 units; they are sent as one key,
        // since half a pair is no character.
        if (text[i].isHighSurrogate() && i + 1 < text.size())
            one += text[++i];
        const QChar c = one[0];
        // Qt's codes for Latin-1 keys are those of the capital: 'a' gives 0x41, which is Key_A.
        // Other characters go with an unknown key and are carried by their text alone.
        const int key = one.size() == 1 && c.unicode() < 0x100 ? int(c.toUpper().unicode()) : int(Qt::Key_unknown);
        sendKey(target, key, Qt::NoModifier, one);
    }
    settle();
}

void typeKeyByKey(QWidget* control, const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype n = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        typeText(control, text.mid(i, n));
        // For a pair n is 2: the index moves on by 1 here and by 1 in the loop, past both units.
        i += n - 1;
    }
}

void replaceText(QWidget* control, const QString& text) {
    focus(control);
    // Selects what the control holds, so the first character typed takes its place.
    pressKey(control, Qt::Key_A, Qt::ControlModifier);
    typeText(control, text);
}

void pressKey(QWidget* control, int key, Qt::KeyboardModifiers modifiers) {
    // These three keys carry a control character as their text, as real ones do; other keys are
    // sent with no text.
    QString text;
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        text = QStringLiteral("\r");
    else if (key == Qt::Key_Backspace)
        text = QStringLiteral("\b");
    else if (key == Qt::Key_Escape)
        text = QString(QChar(0x1b));
    sendKey(keyTarget(control), key, modifiers, text);
    settle();
}

void pressAltLetter(QWidget* control, QChar letter) {
    QWidget* target = keyTarget(control);
    // The button pressed may close and destroy the window, so it is held by a pointer that then
    // turns null.
    const QPointer<QWidget> window = target->window();
    QTest::keyPress(target, Qt::Key_Alt, Qt::AltModifier);
    QWidget* now = QApplication::focusWidget();
    // Sent through QTest, which offers the key to the shortcuts first; a button's Alt letter is
    // such a shortcut, and sendKey would pass it by.
    QTest::keyClick(now ? now : target, static_cast<Qt::Key>(letter.toUpper().unicode()), Qt::AltModifier);
    const auto pressing = [&window] {
        if (!window)
            return false;
        for (const QAbstractButton* b : window->findChildren<QAbstractButton*>())
            if (b->isDown())
                return true;
        return false;
    };
    // A button pressed by its shortcut stays down for a moment and acts on release, so the wait
    // lasts until none is down. A destroyed window ends it too.
    if (!QTest::qWaitFor([&] { return !pressing(); }, ui::ScriptedModal::kHangMs))
        ADD_FAILURE() << "a button of the window stayed pressed";
    settle();
    // Alt let go where the focus is now, unless the window has gone.
    if (window && window->isVisible()) {
        now = QApplication::focusWidget();
        // If the focus has moved to another window, the release goes to this window itself.
        QTest::keyRelease(now && now->window() == window ? now : window.data(), Qt::Key_Alt, Qt::NoModifier);
    }
    settle();
}

// The whole control where it fits; a list's own "micro focus", its current cell, is not what is
// looked for.
void scrollIntoView(QWidget* control) {
    // Works from the innermost scrolled part outwards, up to the window.
    for (QWidget* p = control->parentWidget(); p && !p->isWindow(); p = p->parentWidget())
        if (auto* area = qobject_cast<QScrollArea*>(p); area && area->widget() && area->widget()->isAncestorOf(control)) {
            const QRect at(control->mapTo(area->widget(), QPoint(0, 0)), control->size());
            // The margins reach from the centre to just past each edge. A control of 100 by 20 at
            // (0, 300) has its centre at (49, 309) and margins of 51 and 11, so all of it comes
            // into view.
            area->ensureVisible(at.center().x(), at.center().y(), at.width() / 2 + 1, at.height() / 2 + 1);
        }
}

void bringIntoView(QWidget* control) {
    // Outermost first: an inner tab bar is shown only once its own page is.
    QList<std::pair<QTabWidget*, int>> turns;
    // A tab page's parent is the stack inside the tab widget, hence the two steps up.
    for (QWidget* page = control; page && !page->isWindow(); page = page->parentWidget())
        if (auto* tabs = qobject_cast<QTabWidget*>(page->parentWidget() ? page->parentWidget()->parentWidget() : nullptr))
            if (const int index = tabs->indexOf(page); index >= 0)
                turns.prepend({tabs, index});
    for (const auto& [tabs, index] : turns)
        if (tabs->currentIndex() != index) {
            // Turns the page by a click on its tab, so it changes the way a user changes it.
            QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, Qt::NoModifier, tabs->tabBar()->tabRect(index).center());
            settle();
        }
    // Then each scrolled part that holds it scrolls it into view, as a user scrolls to it.
    scrollIntoView(control);
    settle();
}

void clickRow(QAbstractItemView* list, int row, int column) {
    const QModelIndex cell = list->model()->index(row, column);
    if (!cell.isValid()) {
        ADD_FAILURE() << "a click on row " << row << " of " << list->objectName().toStdString() << ", which has no such row";
        return;
    }
    // Scrolling comes first because visualRect gives the cell's place in the viewport as it is
    // scrolled now.
    list->scrollTo(cell);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualRect(cell).center());
    settle();
}

// Finds what a click at that point of the widget would hit. A child of the widget counts as the
// widget; when something else covers it, a failure is recorded and the covering widget is
// returned, with the point in its own coordinates.
Spot spotOf(QWidget* widget, QPoint at) {
    if (widget->isWindow())
        return {widget, at};
    QWidget* window = widget->window();
    QWidget* hit = window->childAt(widget->mapTo(window, at));
    if (hit == widget || widget->isAncestorOf(hit))
        return {widget, at};
    ADD_FAILURE() << "the spot clicked on " << widget->objectName().toStdString() << " shows "
                  << (hit ? hit->metaObject()->className() + std::string(" ") + hit->objectName().toStdString()
                          : std::string("the window itself"));
    QWidget* target = hit ? hit : window;
    return {target, target->mapFrom(window, widget->mapTo(window, at))};
}

void click(QWidget* widget) {
    // A user can click only what is shown, and the click lands on whatever lies at that spot.
    if (!widget->isVisible()) {
        ADD_FAILURE() << "a click on " << widget->objectName().toStdString() << ", which is not shown";
        return;
    }
    // A part of the window scrolled away from it is scrolled to first, as a user scrolls to it.
    scrollIntoView(widget);
    // A check box or radio button takes clicks on its mark and caption only.
    const bool mark = qobject_cast<QCheckBox*>(widget) || qobject_cast<QRadioButton*>(widget);
    const Spot spot =
        spotOf(widget, mark ? QPoint(qMin(8, widget->width() / 2), widget->height() / 2) : widget->rect().center());
    QTest::mouseClick(spot.widget, Qt::LeftButton, Qt::NoModifier, spot.at);
    settle();
}

// The events go straight to the widget at the point given in its coordinates, without the
// scrolling and the check for covering widgets that click makes.
void doubleClick(QWidget* widget, QPoint at) {
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseDClick(widget, Qt::LeftButton, Qt::NoModifier, at);
    settle();
}

void chooseFromContextMenu(QWidget* widget, QPoint at, const QString& entry) {
    if (QApplication::activeWindow() != widget->window())
        activate(widget);
    // The menu runs while the click is handled (a menu shown with exec) or right after it (one
    // shown with popup): the entry is looked for until it is chosen or the time is up.
    bool handled = false;
    // Started before the right click, because a menu shown with exec keeps sendEvent from
    // returning; the timer still fires in the menu's own event loop.
    QTimer poll;
    QElapsedTimer waited;
    waited.start();
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) {
            if (waited.elapsed() > ui::ScriptedModal::kHangMs) {
                handled = true;
                ADD_FAILURE() << "no pop-up menu opened for " << entry.toStdString();
            }
            return;
        }
        handled = true;
        poll.stop();
        for (QAction* action : menu->actions())
            if (action->isVisible() && action->text().remove(QLatin1Char('&')) == QString(entry).remove(QLatin1Char('&'))) {
                QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(action).center());
                return;
            }
        ADD_FAILURE() << "the pop-up menu has no entry " << entry.toStdString();
        // An open menu would keep its exec from returning, and the test with it.
        menu->close();
    });
    poll.start(10);
    // The right button's press, then the context-menu request it makes (the window system's, which
    // a synthetic mouse event does not bring), then its release.
    QTest::mousePress(widget, Qt::RightButton, Qt::NoModifier, at);
    QContextMenuEvent request(QContextMenuEvent::Mouse, at, widget->mapToGlobal(at));
    QApplication::sendEvent(widget, &request);
    QTest::mouseRelease(widget, Qt::RightButton, Qt::NoModifier, at);
    // Needed for a menu shown with popup, where the calls above have returned before the entry is
    // chosen.
    while (!handled)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    settle();
}

void chooseFromContextMenu(QWidget* window, const QString& entry) {
    // A free spot: the window itself, or the bare part that holds a scrolled window's controls.
    for (int y = window->height() - 4; y > 0; y -= 4)
        for (int x = 4; x < window->width(); x += 4) {
            QWidget* hit = window->childAt(x, y);
            if (!hit)
                return chooseFromContextMenu(window, QPoint(x, y), entry);
            if (hit->objectName().startsWith(QLatin1String("qt_fit_")))
                return chooseFromContextMenu(hit, hit->mapFrom(window, QPoint(x, y)), entry);
        }
    ADD_FAILURE() << "no free spot to right-click on " << window->objectName().toStdString();
}

void settle() {
    // Handling one event may post another, so the queue is run three times. Timers not yet due are
    // not waited for.
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

bool saysNothingFound(const QWidget* window) {
    // A note that exists but is hidden, or shows another text, does not count.
    for (const ui::SearchNote* note : window->findChildren<ui::SearchNote*>())
        if (note->isVisible() && note->text() == ui::nothingFound())
            return true;
    return false;
}

} // namespace testsupport
