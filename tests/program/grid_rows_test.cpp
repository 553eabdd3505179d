// A window's boxes show the row its list stands on, however the list got there. For every list of
// every window the main menu opens (on each page of the window) whose rows fill other controls
// when clicked, the keys that move to another row show what a click on that row shows.

#include "ProgramFixture.h"

#include "platform/ui/DbGrid.h"
#include "support/ScriptedUi.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>

#include "support/QStringPrinter.h"

namespace programtest {
namespace {

// Two rows in the tables the windows list as they open, so that each list has a row to move to.
class GridRows : public ProgramFixture {
protected:
    GridRows() {
        answerEverythingNo();
        addShopRows();
    }
};

// What the window's controls show, outside its lists: boxes, lists to pick from, ticks and named
// labels, each with its name.
QStringList shown(const QDialog& window) {
    QStringList texts;
    auto named = [](const QWidget* w, const QString& value) {
        return QStringLiteral("%1 %2=%3").arg(QString::fromLatin1(w->metaObject()->className()), w->objectName(), value);
    };
    for (const QWidget* w : window.findChildren<QWidget*>()) {
        if (w->window() != &window || !w->isVisible())
            continue;
        bool inList = false;
        for (const QWidget* p = w->parentWidget(); p && p != &window; p = p->parentWidget())
            inList = inList || qobject_cast<const QAbstractItemView*>(p);
        if (inList)
            continue;
        if (const auto* line = qobject_cast<const QLineEdit*>(w)) {
            if (!qobject_cast<const QComboBox*>(w->parentWidget()) && !qobject_cast<const QAbstractSpinBox*>(w->parentWidget()))
                texts << named(w, line->text());
        } else if (const auto* combo = qobject_cast<const QComboBox*>(w)) {
            texts << named(w, combo->currentText());
        } else if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(w)) {
            texts << named(w, spin->text());
        } else if (const auto* memo = qobject_cast<const QPlainTextEdit*>(w)) {
            texts << named(w, memo->toPlainText());
        } else if (const auto* rich = qobject_cast<const QTextEdit*>(w)) {
            texts << named(w, rich->toPlainText());
        } else if (const auto* tick = qobject_cast<const QAbstractButton*>(w)) {
            if (tick->isCheckable())
                texts << named(w, tick->isChecked() ? QStringLiteral("X") : QString());
        } else if (const auto* label = qobject_cast<const QLabel*>(w)) {
            if (!w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_")))
                texts << named(w, label->text());
        }
    }
    return texts;
}

void settleWindow() {
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

// A user's click on a row of the list, in its first column.
void clickRow(ui::DbGrid* grid, int row) {
    const QModelIndex cell = grid->model()->index(row, 0);
    grid->scrollTo(cell);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());
    settleWindow();
}

void pressInList(ui::DbGrid* grid, int key) {
    grid->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(grid, static_cast<Qt::Key>(key));
    settleWindow();
}

struct ListResult {
    QString list;           // the window and the list
    bool fillsControls = false;
    QStringList faults;     // what the keys showed that a click does not
};

// Clicks the first and the second row to learn what each shows; then moves between them by keys.
ListResult tryList(QDialog& window, ui::DbGrid* grid) {
    ListResult r;
    r.list = window.objectName() + QLatin1Char(' ') + grid->objectName();
    QPointer<ui::DbGrid> list(grid);
    clickRow(grid, 0);
    const QStringList first = shown(window);
    clickRow(grid, 1);
    const QStringList second = shown(window);
    if (!list || !window.isVisible() || first == second)
        return r;   // nothing beside the list follows its rows
    clickRow(grid, 0);
    if (shown(window) != first)
        return r;   // the window shows something else each time (a click that acts): not a showing
    r.fillsControls = true;
    auto differences = [](const QStringList& expected, const QStringList& got) {
        QStringList d;
        for (qsizetype i = 0; i < qMax(expected.size(), got.size()); ++i)
            if (expected.value(i) != got.value(i))
                d << expected.value(i) + QStringLiteral(" / keys: ") + got.value(i);
        return d;
    };
    for (const auto& [key, name, expected] :
         {std::tuple{int(Qt::Key_Down), "Down", &second}, std::tuple{int(Qt::Key_Up), "Up", &first},
          std::tuple{int(Qt::Key_PageDown), "Page Down", &second}, std::tuple{int(Qt::Key_PageUp), "Page Up", &first}}) {
        if (!list || !window.isVisible())
            break;
        pressInList(grid, key);
        if (grid->currentIndex().row() != (expected == &second ? 1 : 0))
            continue;   // a list of more rows: Page Down goes further
        for (const QString& d : differences(*expected, shown(window)))
            r.faults << QStringLiteral("%1: %2").arg(QString::fromLatin1(name), d);
    }
    return r;
}

// The lists of the window's page now shown that hold at least two rows.
QList<ui::DbGrid*> listsWithRows(QDialog& window) {
    QList<ui::DbGrid*> lists;
    for (ui::DbGrid* grid : window.findChildren<ui::DbGrid*>())
        if (grid->window() == &window && grid->isVisible() && grid->isEnabled() && grid->model()->rowCount() >= 2)
            lists << grid;
    return lists;
}

TEST_F(GridRows, TheKeysShowTheRowAClickShowsInEveryListOfEveryWindowOfTheMenu) {
    QStringList followed, faults;
    for (const shell::MainMenuEntry& entry : windowEntries()) {
        SCOPED_TRACE(entry.path);
        openFromMenu(entry, [&](QDialog& window) {
            QList<QTabWidget*> pages;
            for (QTabWidget* tabs : window.findChildren<QTabWidget*>())
                if (tabs->window() == &window && tabs->isVisible())
                    pages << tabs;
            QSet<ui::DbGrid*> tried;
            auto tryShown = [&] {
                for (ui::DbGrid* grid : listsWithRows(window)) {
                    if (tried.contains(grid) || !window.isVisible())
                        continue;
                    tried.insert(grid);
                    const ListResult r = tryList(window, grid);
                    if (r.fillsControls)
                        followed << r.list;
                    for (const QString& f : r.faults)
                        faults << r.list + QStringLiteral(": ") + f;
                }
            };
            tryShown();
            for (QTabWidget* tabs : pages)
                for (int page = 0; page < tabs->count() && window.isVisible(); ++page) {
                    if (!tabs->isTabEnabled(page))
                        continue;
                    tabs->setCurrentIndex(page);
                    settleWindow();
                    tryShown();
                }
        });
    }
    EXPECT_EQ(faults, QStringList());
    // The walk reached lists that fill controls, not only windows.
    EXPECT_GE(followed.size(), 15) << followed.join(QLatin1Char('\n')).toStdString();
}

// The goods receipts, opened from their purchase windows on an order of two items: the fields of
// the item to receive show the item the keys reach, as a click on it shows it.
TEST_F(GridRows, TheKeysShowTheItemAClickShowsInTheGoodsReceipts) {
    addPurchaseOrders();
    QStringList followed, faults;
    for (const char* entry : {"Rotina Diária|Pedido de Compras - Chapas", "Rotina Diária|Pedido de Compras - Produtos"}) {
        SCOPED_TRACE(entry);
        scripted.modal().expect({}, [&](QDialog& purchase) {
            // "&Pesquisa": the orders, and the first of them chosen with Enter.
            scripted.modal().expect({}, [](QDialog& search) {
                testsupport::click(search.findChild<QAbstractButton*>(QStringLiteral("RadioButton3")));
                auto* list = search.findChild<ui::DbGrid*>(QStringLiteral("EvDBGrid3D1"));
                ASSERT_NE(list, nullptr);
                ASSERT_EQ(list->model()->rowCount(), 1);
                testsupport::focus(list);
                testsupport::pressKey(list, Qt::Key_Return);
            });
            testsupport::click(purchase.findChild<QAbstractButton*>(QStringLiteral("BitBtn8")));
            // "&En&trada": the receipt of the order.
            scripted.modal().expect({}, [&](QDialog& receipt) {
                auto* items = receipt.findChild<ui::DbGrid*>(QStringLiteral("DBGrid2"));
                ASSERT_NE(items, nullptr);
                ASSERT_EQ(items->model()->rowCount(), 2);
                const ListResult r = tryList(receipt, items);
                if (r.fillsControls)
                    followed << r.list;
                for (const QString& f : r.faults)
                    faults << r.list + QStringLiteral(": ") + f;
            });
            testsupport::click(purchase.findChild<QAbstractButton*>(QStringLiteral("BitBtn11")));
        });
        window->entry(QString::fromUtf8(entry))->trigger();
        testsupport::settle();
        scripted.verify();
    }
    EXPECT_EQ(faults, QStringList());
    EXPECT_EQ(followed, (QStringList{QStringLiteral("F_Entrad DBGrid2"), QStringLiteral("F_Entra DBGrid2")}));
}

} // namespace
} // namespace programtest
