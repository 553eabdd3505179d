#include "support/PressTwice.h"

#include "platform/ui/AltLetters.h"
#include "support/ScriptedUi.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

namespace testsupport {

namespace {

QWidget* keyboardFocus(QAbstractButton* button) {
    QWidget* now = QApplication::focusWidget();
    return now && now->window() == button->window() ? now : button->window();
}

void clickIfShown(QAbstractButton* button) {
    if (button->isVisible())
        click(button);
}

void doubleClick(QAbstractButton* button) {
    // Press and release at the button's centre, on whatever shows there, then the second press (a
    // double click) and its release.
    const Spot spot = spotOf(button, button->rect().center());
    QPointer<QWidget> alive(spot.widget);
    QTest::mouseClick(spot.widget, Qt::LeftButton, Qt::NoModifier, spot.at);
    if (alive && alive->isVisible()) {
        QTest::mouseDClick(alive, Qt::LeftButton, Qt::NoModifier, spot.at);
        if (alive)
            QTest::mouseRelease(alive, Qt::LeftButton, Qt::NoModifier, spot.at);
    }
    settle();
}

void spaceTwice(QAbstractButton* button) {
    focus(button);
    QTest::keyClick(button, Qt::Key_Space);
    settle();
    // A button that gave the focus away (disabled by its press, its window closed) is not reached
    // by the second Space.
    if (button->isVisible() && button->hasFocus()) {
        QTest::keyClick(button, Qt::Key_Space);
        settle();
    }
}

} // namespace

const char* describe(TwoPresses way) {
    switch (way) {
    case TwoPresses::Clicks:
        return "two clicks";
    case TwoPresses::DoubleClick:
        return "a double click";
    case TwoPresses::Space:
        return "Space twice";
    case TwoPresses::AltLetter:
        return "the Alt letter twice";
    }
    return "";
}

bool hasAltLetter(const QAbstractButton* button) { return !ui::AltLetters::letterOf(button->text()).isNull(); }

void pressAltLetter(QAbstractButton* button) {
    const QChar letter = ui::AltLetters::letterOf(button->text());
    if (letter.isNull()) {
        ADD_FAILURE() << "no Alt letter in " << button->text().toStdString();
        return;
    }
    if (!button->isVisible())
        return;
    // The window's letters answer while it is the active window, also after a list of one of its
    // boxes was opened and closed (the offscreen platform leaves the closed list active).
    QWidget* window = button->window();
    if (QApplication::activeWindow() != window) {
        activate(window);
        window->activateWindow();
        if (!QTest::qWaitFor([window] { return QApplication::activeWindow() == window; }, ui::ScriptedModal::kHangMs))
            ADD_FAILURE() << "the window of " << button->objectName().toStdString() << " did not become active";
    }
    pressAltLetter(keyboardFocus(button), letter);
}

void pressTwice(QAbstractButton* button, TwoPresses way) {
    switch (way) {
    case TwoPresses::Clicks:
        click(button);
        clickIfShown(button);
        return;
    case TwoPresses::DoubleClick:
        doubleClick(button);
        return;
    case TwoPresses::Space:
        spaceTwice(button);
        return;
    case TwoPresses::AltLetter:
        pressAltLetter(button);
        pressAltLetter(button);
        return;
    }
}

} // namespace testsupport
