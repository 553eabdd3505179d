// Every command of every window the main menu opens can be clicked: nothing lies over a button,
// with the window made and shown as the program does it (inside the main window's event loop,
// in a modal loop of its own).

#include "ProgramFixture.h"

#include <QAbstractButton>
#include <QDialog>

#include "support/QStringPrinter.h"

namespace programtest {
namespace {

class UncoveredCommands : public ProgramFixture {};

// The buttons whose centre, where a user clicks, belongs to some other widget.
QStringList coveredButtons(QDialog& window) {
    QStringList covered;
    for (QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
        if (!button->isVisible() || !button->isEnabled())
            continue;
        const QPoint centre = button->rect().center();
        if (!button->visibleRegion().contains(centre))
            continue;   // scrolled out of its view: nobody can click it there
        QWidget* hit = window.childAt(button->mapTo(&window, centre));
        if (hit == button || button->isAncestorOf(hit))
            continue;
        covered << QStringLiteral("%1 \"%2\" under %3 %4")
                       .arg(button->objectName(), button->text(),
                            hit ? QString::fromLatin1(hit->metaObject()->className()) : QStringLiteral("nothing"),
                            hit ? hit->objectName() : QString());
    }
    return covered;
}

TEST_F(UncoveredCommands, NoWidgetLiesOverAButtonOfAnyWindowOfTheMenu) {
    int opened = 0;
    for (const shell::MainMenuEntry& entry : windowEntries()) {
        SCOPED_TRACE(entry.path);
        openFromMenu(entry, [&](QDialog& window) {
            ++opened;
            EXPECT_EQ(coveredButtons(window), QStringList()) << window.objectName().toStdString();
        });
    }
    EXPECT_GT(opened, 90);   // the walk reached the windows, not a refusal
}

} // namespace
} // namespace programtest
