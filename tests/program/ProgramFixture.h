#pragma once

#include "../shell/MainWindowFixture.h"

#include "shell/MainMenu.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class QDialog;

namespace ui {
class MessageHost;
class ModalHost;
}

namespace programtest {

// The whole program on a fresh database: every window registered as the program registers them,
// the main window open and an administrator with every right logged in.
class ProgramFixture : public shelltest::MainWindowFixture {
protected:
    ProgramFixture();

    // The entries of the main menu and the toolbar that open a window, one per window class.
    static std::vector<shell::MainMenuEntry> windowEntries();
    // Runs the entry from the program's event loop, as a user's choice does (a window made there
    // and shown in a modal loop of its own), and hands the window to the check once it is shown;
    // the window is closed afterwards. Windows opened by the window itself while it starts are
    // closed at once.
    void openFromMenu(const shell::MainMenuEntry& entry, const std::function<void(QDialog&)>& check);
    // Two rows in each of the shop's tables the windows list as they open (customers, staff,
    // suppliers, products, accounts, cash, bills, cheques, orders, instalments and the rest), so
    // that each list has a row to move to.
    void addShopRows();
    // Two purchase orders approved and waiting for their goods: slabs (order 1) and products
    // (order 2), two items each.
    void addPurchaseOrders();
    // The entry chosen from the program's event loop, as openFromMenu chooses it, with these hosts
    // answering the messages and running the windows it opens.
    void chooseFromEventLoop(const QString& path, ui::MessageHost& messages, ui::ModalHost& modal);
    // Statements run and committed one by one on another attachment.
    void execAll(const QStringList& statements);
    // Until the test ends every message is answered OK and every question No, without a script:
    // for walks through many windows whose opening messages are not what they look at.
    void answerEverythingNo();
};

} // namespace programtest
