// Every window with pages under tabs, as the menu opens it, and the goods receipts: a box named on
// any page, from any other page shown, turns that page's tab (ui::focusNamedBox, which every refusal
// naming a box goes through), so that the tab bar marks the page the focus is in, Ctrl+Tab counts
// from it and a click on another tab shows that page.

#include "ProgramFixture.h"

#include "platform/ui/DbGrid.h"
#include "platform/ui/Form.h"
#include "purchasing_stock/U_Entra.h"
#include "purchasing_stock/U_Entrad.h"
#include "support/ScriptedUi.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <iostream>

#include "support/QStringPrinter.h"

namespace programtest {
namespace {

class TabbedPagesWalk : public ProgramFixture {};

int pageOf(const QTabWidget* tabs, const QWidget* w) {
    for (int i = 0; i < tabs->count(); ++i)
        if (tabs->widget(i) == w || tabs->widget(i)->isAncestorOf(w))
            return i;
    return -1;
}

// The boxes of the page a refusal could name: enabled, taking the focus by Tab, not a cell's
// editor, shown once their page is.
QList<QPointer<QWidget>> boxesOf(QWidget* page) {
    QList<QPointer<QWidget>> out;
    for (QWidget* w : page->findChildren<QWidget*>()) {
        if (!w->isEnabled() || !(w->focusPolicy() & Qt::TabFocus) || w->focusProxy() || !w->isVisibleTo(page) ||
            w->objectName().startsWith(QLatin1String("qt_")))
            continue;
        bool inList = false;
        for (const QWidget* p = w->parentWidget(); p && p != page; p = p->parentWidget())
            inList = inList || qobject_cast<const QAbstractItemView*>(p);
        if (!inList)
            out << w;
    }
    return out;
}

void clickTab(QTabWidget* tabs, int index) {
    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, Qt::NoModifier, tabs->tabBar()->tabRect(index).center());
    testsupport::settle();
}

struct Walked {
    QStringList windows;
    int boxes = 0;
};

// The tab bar marks the page shown, and the page that holds the focus is the one shown.
void expectTabFollowsFocus(QTabWidget* tabs) {
    EXPECT_EQ(tabs->tabBar()->currentIndex(), tabs->currentIndex());
    if (const QWidget* focus = QApplication::focusWidget(); focus && tabs->isAncestorOf(focus)) {
        const int page = pageOf(tabs, focus);
        if (page >= 0) {
            EXPECT_EQ(tabs->currentIndex(), page) << focus->objectName().toStdString();
        }
    }
}

// From each page, each box of every other page named: its tab turned, the focus in it; then a
// click on the page it was named from shows that page again. A box left that refuses its value
// (a register's check on leaving) keeps the focus, and its page stays marked.
void walkPages(QDialog& window, Walked& walked) {
    const QList<QTabWidget*> all = window.findChildren<QTabWidget*>();
    bool any = false;
    for (QTabWidget* tabs : all) {
        if (tabs->window() != &window || !tabs->isVisible() || tabs->count() < 2)
            continue;
        any = true;
        SCOPED_TRACE(window.objectName().toStdString() + " " + tabs->objectName().toStdString());
        for (int from = 0; from < tabs->count(); ++from) {
            if (!tabs->isTabEnabled(from) || !tabs->isTabVisible(from))
                continue;
            for (int to = 0; to < tabs->count(); ++to) {
                if (to == from || !tabs->isTabEnabled(to))
                    continue;
                for (const QPointer<QWidget>& box : boxesOf(tabs->widget(to))) {
                    if (!window.isVisible())
                        return;
                    if (!box || !box->isEnabled())
                        continue;
                    clickTab(tabs, from);
                    expectTabFollowsFocus(tabs);
                    if (tabs->currentIndex() != from)
                        continue;   // a box of the page left kept the focus by its own check
                    SCOPED_TRACE(QStringLiteral("%1 named from \"%2\"").arg(box->objectName(), tabs->tabText(from)).toStdString());
                    ui::focusNamedBox(box);
                    testsupport::settle();
                    expectTabFollowsFocus(tabs);
                    const QWidget* focus = QApplication::focusWidget();
                    if (!box || !focus || !(focus == box || box->isAncestorOf(focus)))
                        continue;   // the box left refused its value and kept the focus
                    ++walked.boxes;
                    EXPECT_EQ(tabs->currentIndex(), to);
                    EXPECT_TRUE(box->isVisible());
                    clickTab(tabs, from);
                    expectTabFollowsFocus(tabs);
                    if (QApplication::focusWidget() && tabs->widget(to)->isAncestorOf(QApplication::focusWidget()))
                        continue;   // the box named refused its value on leaving
                    EXPECT_EQ(tabs->currentIndex(), from);
                    EXPECT_TRUE(tabs->widget(from)->isVisible());
                }
            }
        }
    }
    if (any && !walked.windows.contains(window.objectName()))
        walked.windows << window.objectName();
}

// As the window opens, then with an entry begun where it has a command for it.
void walkPagesAndEntry(QDialog& window, Walked& walked) {
    walkPages(window, walked);
    for (const QString& caption : {QStringLiteral("Incluir"), QStringLiteral("Novo"), QStringLiteral("Alterar")})
        if (QAbstractButton* begin = commandCaptioned(window, caption); begin && window.isVisible() &&
                                                                          !window.findChildren<QTabWidget*>().isEmpty()) {
            testsupport::click(begin);
            testsupport::settle();
            if (window.isVisible())
                walkPages(window, walked);
            return;
        }
}

TEST_F(TabbedPagesWalk, ABoxNamedOnAnotherPageOfEveryTabbedWindowTurnsItsTab) {
    addShopRows();
    addPurchaseOrders();
    Walked walked;
    for (const shell::MainMenuEntry& entry : windowEntries()) {
        SCOPED_TRACE(entry.path);
        openFromMenu(entry, [&](QDialog& window) { walkPagesAndEntry(window, walked); });
    }
    answerEverythingNo();
    {
        TF_Entrad slabs(1);
        testsupport::activate(&slabs);
        walkPages(slabs, walked);
    }
    {
        TF_Entra products(2);
        testsupport::activate(&products);
        walkPages(products, walked);
    }
    std::cout << "Tabbed windows walked: " << walked.windows.join(QStringLiteral(", ")).toStdString() << " (" << walked.boxes
              << " boxes named)\n";
    for (const char* expected : {"F_Clientes", "F_Funcionarios", "F_Produto", "F_Entrad", "F_Entra"})
        EXPECT_TRUE(walked.windows.contains(QString::fromLatin1(expected))) << expected;
}

// Ctrl+Tab from a list of the goods receipts' "Entrada" (the header, the items, the batches)
// turns to "Dados da Nota", as from a box, and Ctrl+Shift+Tab turns back: the list never takes the
// keys for its own cells.
TEST_F(TabbedPagesWalk, CtrlTabFromAListOfTheGoodsReceiptsTurnsToDadosDaNota) {
    addShopRows();
    addPurchaseOrders();
    answerEverythingNo();
    TF_Entrad slabs(1);
    TF_Entra products(2);
    const std::pair<QTabWidget*, ui::DbGrid*> lists[] = {
        {slabs.PageControl1, slabs.EvDBGrid3D1}, {slabs.PageControl1, slabs.DBGrid2}, {slabs.PageControl1, slabs.EvDBGrid3D2},
        {products.PageControl1, products.EvDBGrid3D1}, {products.PageControl1, products.DBGrid2}};
    for (const auto& [pages, list] : lists) {
        SCOPED_TRACE(list->window()->objectName().toStdString() + " " + list->objectName().toStdString());
        testsupport::activate(list->window());
        pages->setCurrentIndex(0);
        testsupport::focus(list);
        const QModelIndex before = list->currentIndex();
        QTest::keyClick(list, Qt::Key_Tab, Qt::ControlModifier);
        testsupport::settle();
        EXPECT_EQ(pages->tabText(pages->currentIndex()), QStringLiteral("Dados da Nota"));
        expectTabFollowsFocus(pages);
        EXPECT_EQ(list->currentIndex(), before);
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier);
        testsupport::settle();
        EXPECT_EQ(pages->tabText(pages->currentIndex()), QStringLiteral("Entrada"));
        expectTabFollowsFocus(pages);
    }
}

} // namespace
} // namespace programtest
