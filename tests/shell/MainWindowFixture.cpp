/*
 * Gives a test its data module and main window, drives the window through its own widgets and
 * checks the outcome on separate attachments. The data module is published in the constructor,
 * before a window can be created. Typing, logging in and asking about menus all use the window, so
 * openWindow has to come first. Writes made through exec are committed before it returns, so the
 * window can read them.
 */
#include "MainWindowFixture.h"

#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "shell/CallerFlags.h"
#include "shell/Session.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

namespace shelltest {

namespace {

// Values go by position to parameters named from P1: the first to :P1, the second to :P2. The SQL
// passed to exec and scalar must use those names.
void bindAll(db::Statement& st, const QVariantList& values) {
    for (int i = 0; i < values.size(); ++i)
        st.bind(QStringLiteral("P%1").arg(i + 1), values[i]);
}

} // namespace

MainWindowFixture::MainWindowFixture() {
    shell::resetCallerFlags();
    shell::clearCurrentUser();
    dm = std::make_unique<TDM>(t.path(), testsupport::testConnectOptions());
    setDM(dm.get());
}

// The window goes first, while the data module and session it works with still exist. The shared
// pointer is cleared before the module is destroyed, so it never points at a dead object.
MainWindowFixture::~MainWindowFixture() {
    closeWindow();
    shell::resetCallerFlags();
    shell::clearCurrentUser();
    setDM(nullptr);
    dm.reset();
}

void MainWindowFixture::addUser(const QString& codigo, const QString& nome, const QString& storedPassword,
                                const QString& libera, const QString& master, const QVariant& aliasRemoto) {
    exec(QStringLiteral("INSERT INTO USUARIOS (CODIGO, NOME, SENHA, LIBERA, MASTER, ALIAS_REMOTO) "
                        "VALUES (:P1, :P2, :P3, :P4, :P5, :P6)"),
         {codigo, nome, storedPassword, libera, master, aliasRemoto});
}

void MainWindowFixture::exec(const QString& sql, const QVariantList& values) {
    auto other = t.attachAnother();
    db::Transaction tr(*other);
    db::Statement st(tr, sql);
    bindAll(st, values);
    st.execute();
    tr.commit();
}

// A null result means either that no row was found or that the column itself is null.
QVariant MainWindowFixture::scalar(const QString& sql, const QVariantList& values) {
    auto other = t.attachAnother();
    db::Transaction tr(*other);
    db::Statement st(tr, sql);
    bindAll(st, values);
    st.openCursor();
    return st.fetch() ? st.value(0) : QVariant();
}

TF_Abertura& MainWindowFixture::openWindow() {
    window = std::make_unique<TF_Abertura>();
    // The shared pointer is set before the window is activated, so code run by its showing can
    // already find it.
    setF_Abertura(window.get());
    testsupport::activate(window.get());
    testsupport::settle();
    return *window;
}

void MainWindowFixture::confirmDateAndTime() {
    testsupport::click(window->findChild<QPushButton*>(QStringLiteral("BitBtn2")));
}

void MainWindowFixture::typePassword(const QString& password) {
    testsupport::typeText(window->findChild<QLineEdit*>(QStringLiteral("Edit2")), password);
}

void MainWindowFixture::logIn(const QString& password) {
    confirmDateAndTime();
    typePassword(password);
    testsupport::pressKey(window->findChild<QLineEdit*>(QStringLiteral("Edit2")), Qt::Key_Return);
}

// Walks the captions from the top menu down. For "A|B|C" it takes top menu A, finds submenu B in
// it and then looks for the entry in B. Each menu on the way must be visible, because a visible
// action inside a hidden menu can't be seen by the user.
bool MainWindowFixture::reachable(const QString& path) const {
    QAction* action = window->entry(path);
    if (!action || !action->isVisible())
        return false;
    const QStringList captions = path.split(QLatin1Char('|'));
    // A path of one caption, or one starting with Toolbar, has no menus above it to check.
    if (captions.size() == 1 || captions[0] == QStringLiteral("Toolbar"))
        return true;
    QMenu* current = window->topMenu(captions[0]);
    if (!current || !current->menuAction()->isVisible())
        return false;
    // Stops before the last caption, which names the entry itself and not a submenu.
    for (int i = 1; i + 1 < captions.size(); ++i) {
        QAction* sub = nullptr;
        for (QAction* a : current->actions())
            if (a->menu() && a->text() == captions[i])
                sub = a;
        if (!sub || !sub->isVisible())
            return false;
        current = sub->menu();
    }
    return current->actions().contains(action);
}

bool MainWindowFixture::topMenuEnabled(const QString& caption) const {
    QMenu* menu = window->topMenu(caption);
    return menu && menu->menuAction()->isEnabled();
}

// Does nothing without a window, so a test may close it itself and the destructor can call this
// again.
void MainWindowFixture::closeWindow() {
    if (!window)
        return;
    window->close();
    testsupport::settle();
    setF_Abertura(nullptr);
    window.reset();
}

} // namespace shelltest
