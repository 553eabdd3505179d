/*
 * Drives the program's main window with simulated mouse clicks and key presses, and reads what it
 * stored through a separate database attachment. Constructing a walk prepares the process-wide
 * state the windows look up; start() must then create the main window before logIn() or choose()
 * can use it. choose() turns a path of captions into clicks on the toolbar or through the menus,
 * and the free functions work the controls of whatever window that opened. Clicks check first that
 * the control could really be reached, so a hidden, disabled or covered one fails the test.
 */
#include "MonthWalk.h"

#include "app/AllWindows.h"
#include "platform/ui/DbGrid.h"
#include "shell/CallerFlags.h"
#include "shell/Session.h"
#include "shell/WorkstationSettings.h"
#include "support/FirstValue.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEventLoop>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include <cmath>

using namespace testsupport;

namespace monthtest {

namespace {

// Null is accepted because clickAt passes on what childAt found, which may be no widget.
QString describe(const QWidget* w) {
    if (!w)
        return QStringLiteral("nothing");
    return QString::fromLatin1(w->metaObject()->className()) + QLatin1Char(' ') + w->objectName();
}

// The match is exact, so a caption has to carry its mnemonic ampersand where the action's text has
// one.
QAction* actionNamed(const QList<QAction*>& actions, const QString& text) {
    for (QAction* a : actions)
        if (a->text() == text)
            return a;
    return nullptr;
}

} // namespace

MonthWalk::MonthWalk() {
    shell::resetCallerFlags();
    shell::clearCurrentUser();
    // No settings beside the program: the built-in service access code.
    shell::setProgramFolder(programFolder_.path());
    program::registerAllWindows();
    dm_ = std::make_unique<TDM>(t.path(), testConnectOptions());
    setDM(dm_.get());
}

// The main window closes while the data module is still set, and the global pointer is cleared
// before the module it points to is destroyed.
MonthWalk::~MonthWalk() {
    leave();
    shell::resetCallerFlags();
    shell::clearCurrentUser();
    setDM(nullptr);
    dm_.reset();
    shell::setProgramFolder(QString());
}

void MonthWalk::start() {
    main_ = std::make_unique<TF_Abertura>();
    setF_Abertura(main_.get());
    activate(main_.get());
    settle();
}

void MonthWalk::logIn(const QString& password) {
    clickAt(main_->findChild<QPushButton*>(QStringLiteral("BitBtn2")));   // "&Data e Hora OK"
    auto* box = main_->findChild<QLineEdit*>(QStringLiteral("Edit2"));
    typeText(box, password);
    enter(box);
}

// Does nothing without a main window, so a test may leave early and the destructor can call it
// again.
void MonthWalk::leave() {
    if (!main_)
        return;
    main_->close();
    settle();
    setF_Abertura(nullptr);
    main_.reset();
}

void MonthWalk::choose(const QString& path) {
    // The program's windows are opened from its main event loop, and run a modal loop of their
    // own inside it: what they leave to that outer loop (a deferred delete) waits until they close.
    QEventLoop program;
    // The timer fires only once exec() runs. A failed assertion returns from chooseNow alone, so
    // quit() is still reached and the loop ends.
    QTimer::singleShot(0, &program, [this, path, &program] {
        chooseNow(path);
        program.quit();
    });
    program.exec();
}

void MonthWalk::chooseNow(const QString& path) {
    SCOPED_TRACE(path.toStdString());
    QAction* entry = main_->entry(path);
    ASSERT_NE(entry, nullptr);
    if (path.startsWith(QLatin1String("Toolbar|"))) {
        auto* bar = main_->findChild<QToolBar*>();
        ASSERT_NE(bar, nullptr);
        clickAt(bar->widgetForAction(entry));
        return;
    }
    const QStringList captions = path.split(QLatin1Char('|'));
    auto* bar = main_->findChild<QMenuBar*>(QStringLiteral("MainMenu1"));
    QMenu* menu = main_->topMenu(captions[0]);
    ASSERT_NE(menu, nullptr);
    // A menu title is not a widget of its own, so the click goes to the bar, at the centre of that
    // title's area.
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menu->menuAction()).center());
    settle();
    for (int i = 1; i < captions.size(); ++i) {
        ASSERT_TRUE(menu->isVisible()) << captions[i - 1].toStdString() << " did not open";
        // For a path "A|B|C", B is looked up by caption in A's menu, while C, the last, is the
        // entry already found for the whole path.
        QAction* item = i + 1 < captions.size() ? actionNamed(menu->actions(), captions[i]) : entry;
        ASSERT_NE(item, nullptr) << captions[i].toStdString();
        ASSERT_TRUE(item->isVisible() && item->isEnabled()) << captions[i].toStdString();
        const QPoint at = menu->actionGeometry(item).center();
        QTest::mouseMove(menu, at);
        QTest::mouseClick(menu, Qt::LeftButton, {}, at);
        settle();
        menu = item->menu();
    }
}

QVariant MonthWalk::scalar(const QString& sql, const QVariantList& values) {
    const QList<QVariantList> found = rows(sql, values);
    return found.isEmpty() || found[0].isEmpty() ? QVariant() : found[0][0];
}

QList<QVariantList> MonthWalk::rows(const QString& sql, const QVariantList& values) {
    auto other = t.attachAnother();
    return rowsOf(*other, sql, values);
}

// The result is an amount rounded to two decimals, not a count of cents: 12.3449 gives 12.34. No
// row, or a null value, gives 0.
double MonthWalk::cents(const QString& sql, const QVariantList& values) {
    return std::round(scalar(sql, values).toDouble() * 100) / 100;
}

void MonthWalk::answerYes(const QString& question) { scripted.messages().expectConfirmation(question, ui::Button::Yes); }

void MonthWalk::answerNo(const QString& question) { scripted.messages().expectConfirmation(question, ui::Button::No); }

void MonthWalk::expectMessage(const QString& text) { scripted.messages().expectMessage(text); }

void clickAt(QWidget* control) {
    ASSERT_NE(control, nullptr);
    SCOPED_TRACE(describe(control).toStdString());
    ASSERT_TRUE(control->isVisible());
    ASSERT_TRUE(control->isEnabled());
    QWidget* top = control->window();
    testsupport::scrollIntoView(control);   // as a user scrolls to it
    // A check box or radio button takes clicks on its mark.
    const bool mark = qobject_cast<QCheckBox*>(control) || qobject_cast<QRadioButton*>(control);
    // The centre of a wide check box may lie beyond its mark and label. One 200 by 20 is clicked
    // at (8, 10); one only 10 wide, at x = 5.
    const QPoint inside = mark ? QPoint(qMin(8, control->width() / 2), control->height() / 2) : control->rect().center();
    const QPoint at = control->mapTo(top, inside);
    QWidget* shown = top->childAt(at);
    // The widget at that point may be a child of the control, such as the line edit inside an
    // editable combo box. Any other widget there means the control is covered.
    ASSERT_TRUE(shown == control || control->isAncestorOf(shown))
        << "the middle of the control shows " << describe(shown).toStdString();
    QTest::mouseClick(shown, Qt::LeftButton, Qt::NoModifier, shown->mapFrom(top, at));
    settle();
}

namespace {

QPoint rowCentre(ui::DbGrid* grid, const QString& column, const QString& text, bool* found) {
    ui::QueryModel* model = grid->queryModel();
    // Rows arrive in batches and rowCount() counts only those fetched, so all are loaded before
    // the search.
    while (model->canFetchMore({}))
        model->fetchMore({});
    for (int row = 0; row < model->rowCount(); ++row)
        if (model->value(row, column).toString().trimmed() == text) {
            const QModelIndex index = grid->model()->index(row, 0);
            // visualRect is relative to the viewport, so the row has to be scrolled into view
            // before its centre can be clicked.
            grid->scrollTo(index);
            *found = true;
            return grid->visualRect(index).center();
        }
    *found = false;
    // An empty point is (0, 0), a valid position, so the flag alone tells the callers that no row
    // matched.
    return {};
}

} // namespace

void doubleClickRow(ui::DbGrid* grid, const QString& column, const QString& text) {
    bool found = false;
    const QPoint at = rowCentre(grid, column, text, &found);
    ASSERT_TRUE(found) << column.toStdString() << " " << text.toStdString() << " not listed";
    doubleClick(grid->viewport(), at);
}

void clickRow(ui::DbGrid* grid, const QString& column, const QString& text) {
    bool found = false;
    const QPoint at = rowCentre(grid, column, text, &found);
    ASSERT_TRUE(found) << column.toStdString() << " " << text.toStdString() << " not listed";
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    settle();
}

void chooseItem(QComboBox* box, const QString& text) {
    SCOPED_TRACE(text.toStdString());
    clickAt(box);
    QAbstractItemView* list = box->view();
    ASSERT_TRUE(list->isVisible()) << "the list did not open";
    // findText matches the whole text, case included, and gives -1 when the item is missing.
    const int row = box->findText(text);
    ASSERT_GE(row, 0);
    const QModelIndex index = box->model()->index(row, box->modelColumn());
    list->scrollTo(index);
    // The list ignores a release while the timer its opening click started runs. The wait may end
    // before it has taken that timer's event on a busy machine, so the events are taken once more.
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    QCoreApplication::processEvents();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualRect(index).center());
    settle();
    EXPECT_FALSE(list->isVisible()) << "row " << row << " at " << list->visualRect(index).center().x() << ","
                                    << list->visualRect(index).center().y() << " of " << list->viewport()->width() << "x"
                                    << list->viewport()->height() << " current " << list->currentIndex().row();
    EXPECT_EQ(box->currentText(), text);
}

void typeInto(QWidget* control, const QString& text) {
    clickAt(control);
    // Selecting everything first makes the typed text replace the old content instead of being
    // inserted into it.
    pressKey(control, Qt::Key_A, Qt::ControlModifier);
    typeText(control, text);
}

void enter(QWidget* control) {
    // With a null control the key goes to whichever widget has the focus at that moment.
    pressKey(control ? control : QApplication::focusWidget(), Qt::Key_Return);
}

void tab(QWidget* control) { pressKey(control ? control : QApplication::focusWidget(), Qt::Key_Tab); }

} // namespace monthtest
