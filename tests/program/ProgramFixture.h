#pragma once

#include "../shell/MainWindowFixture.h"

#include "platform/ui/Messages.h"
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

namespace ui { class DbGrid; }
class QAbstractButton;

namespace programtest {

// Answers every question No (or cancels it) and every message OK, and keeps their texts: a
// window's opening messages on an empty database are not what the walks look at.
class NoAnswers : public ui::MessageHost {
public:
    ui::MessageReply show(const ui::MessageRequest& request) override;
    QStringList shown;
};

// The window's command of that caption (without its "&"), shown and enabled; nullptr when none is.
QAbstractButton* commandCaptioned(QWidget& window, const QString& caption);
// The window's list a user chooses an item from: the one named, or the first shown with rows.
ui::DbGrid* listWithRows(QWidget& window, const QString& name = {});

// Runs the window's modal loop: once it is shown, the step (when there is one) runs on it, and the
// window is asked to close by `close` (by done(Rejected) when none is given); a hang in the step or
// a window that stays open fails the test, naming the window (ui::execWatched).
int execWatched(QDialog& dialog, const std::function<void(QDialog&)>& step, const std::function<void()>& close = {});
// The purchase search on the orders waiting for their goods, the first of them chosen with Enter.
void chooseFirstOrder(QDialog& search);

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
    // A quote of each order window, one item each, which their "&Consultar" lists: the product
    // order window's (9001) and the slab order window's (9002).
    void addQuotes();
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
