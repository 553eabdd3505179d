// Every window on a common screen of 1366 × 768: each window of the menu as it opens, and the order
// windows with their panels shown one after another ("Parcelas" first, as a clerk opens it on a
// quote altered into an order in instalments, then each other panel they show beside it), lies within the
// screen's free area, and every enabled control of it lies within the screen, once its page is
// turned to and its part scrolled to it as a user turns and scrolls to it.
//
// Run by CTest as program_test_common_screen, on an offscreen screen of that size; skipped on any
// other screen.

#include "ProgramFixture.h"

#include "platform/ui/Modal.h"
#include "support/ScriptedUi.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QDialog>
#include <QGroupBox>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QStackedWidget>

#include <functional>
#include <iostream>

#include "support/QStringPrinter.h"

namespace programtest {
namespace {

constexpr QSize kCommonScreen(1366, 768);

// Runs the first step on the window the entry opens, and the next steps on the windows opened from
// it, in turn; any other window is closed at once.
class StepsHost : public ui::ModalHost {
public:
    QList<std::function<void(QDialog&)>> steps;
    int exec(QDialog& dialog) override {
        std::function<void(QDialog&)> step = steps.isEmpty() ? nullptr : steps.takeFirst();
        return execWatched(dialog, step ? [step](QDialog& shown) {
            testsupport::settle();
            step(shown);
        } : std::function<void(QDialog&)>());
    }
};

QString rectText(const QRect& r) {
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// Whether the control is shown once every page that holds it is turned to it.
bool onAPage(const QWidget* control, const QWidget* window) {
    for (const QWidget* w = control; w && w != window; w = w->parentWidget())
        if (w->isHidden() && !qobject_cast<const QStackedWidget*>(w->parentWidget()))
            return false;
    return true;
}

// A control the user works with: a button, or anything that takes the focus by Tab; not a cell's
// editor of a list.
bool isControl(const QWidget* w, const QWidget* window) {
    if (w->window() != window || !w->isEnabled() || !onAPage(w, window))
        return false;
    if (!qobject_cast<const QAbstractButton*>(w) && !(w->focusPolicy() & Qt::TabFocus))
        return false;
    for (const QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
        if (qobject_cast<const QAbstractItemView*>(p))
            return false;
    return true;
}

class CommonScreen : public ProgramFixture {
protected:
    CommonScreen() {
        addShopRows();
        addQuotes();
    }

    // The window within the screen's free area, and each enabled control within the screen and
    // within the part of the window that shows it.
    void expectWithin(QDialog& w, const QString& where) {
        const QRect free = w.screen()->availableGeometry();
        EXPECT_TRUE(free.contains(w.frameGeometry()))
            << where.toStdString() << ": the window " << rectText(w.frameGeometry()).toStdString() << " on the screen's "
            << rectText(free).toStdString();
        ++windows_;
        QList<QPointer<QWidget>> controls;
        for (QWidget* c : w.findChildren<QWidget*>())
            if (isControl(c, &w))
                controls << c;
        for (const QPointer<QWidget>& c : controls) {
            if (!c || !w.isVisible())
                continue;
            testsupport::bringIntoView(c);
            if (!c->isVisible())
                continue;   // a page of a page not shown
            ++controls_;
            const QRect at(c->mapToGlobal(QPoint(0, 0)), c->size());
            QRect shown(w.mapToGlobal(QPoint(0, 0)), w.size());
            for (QWidget* p = c->parentWidget(); p && p != &w; p = p->parentWidget())
                if (auto* area = qobject_cast<QScrollArea*>(p))
                    shown &= QRect(area->viewport()->mapToGlobal(QPoint(0, 0)), area->viewport()->size());
            EXPECT_TRUE(free.contains(at) && shown.contains(at))
                << where.toStdString() << ": " << c->objectName().toStdString() << " ("
                << c->metaObject()->className() << ") at " << rectText(at).toStdString() << ", the window showing "
                << rectText(shown).toStdString();
        }
    }

    // The steps run on the window the entry opens, then on the windows it opens in turn.
    void open(const QString& path, QList<std::function<void(QDialog&)>> steps) {
        NoAnswers answers;
        StepsHost host;
        host.steps = std::move(steps);
        chooseFromEventLoop(path, answers, host);
    }

    int windows_ = 0;
    int controls_ = 0;
};

void clickEnabled(QDialog& w, const char* name) {
    auto* b = w.findChild<QAbstractButton*>(QString::fromLatin1(name));
    ASSERT_NE(b, nullptr) << name;
    ASSERT_TRUE(b->isEnabled()) << name;
    testsupport::click(b);
    testsupport::settle();
}

TEST_F(CommonScreen, EveryWindowAndTheOrderWindowsPanelsLieWithinIt) {
    if (QApplication::primaryScreen()->geometry().size() != kCommonScreen)
        GTEST_SKIP() << "a screen of 1366 x 768 is needed (ctest -R program_test_common_screen)";
    // The main window starts maximized, as the program starts it.
    window->showMaximized();
    testsupport::settle();
    EXPECT_TRUE(window->screen()->availableGeometry().contains(window->frameGeometry()));

    for (const shell::MainMenuEntry& entry : windowEntries()) {
        const QString path = QString::fromUtf8(entry.path);
        SCOPED_TRACE(entry.path);
        open(path, {[&](QDialog& w) { expectWithin(w, path); }});
    }

    // The order windows: a quote consulted (the search closed at once loads it), "Al&terar",
    // "Pedido", "A Prazo" and "Parcelas"; then each other panel of the window shown beside those.
    for (const char* path : {"Rotina Diária|Vendas/Orçamentos", "Toolbar|&Vendas Chapas"}) {
        SCOPED_TRACE(path);
        bool walked = false;
        open(QString::fromUtf8(path), {[&](QDialog& w) {
                 clickEnabled(w, "BitBtn5");
                 clickEnabled(w, "BitBtn4");
                 clickEnabled(w, "RadioButton2");
                 clickEnabled(w, "RadioButton4");
                 clickEnabled(w, "Button1");
                 auto* instalments = w.findChild<QWidget*>(QStringLiteral("Panel4"));
                 ASSERT_TRUE(instalments && instalments->isVisible());
                 expectWithin(w, QString::fromUtf8(path) + QStringLiteral(", \"Parcelas\""));
                 for (QGroupBox* panel : w.findChildren<QGroupBox*>()) {
                     if (panel->window() != &w || !panel->isHidden() || !panel->parentWidget()->isVisible() ||
                         panel->findChildren<QWidget*>().isEmpty())
                         continue;
                     panel->setVisible(true);
                     testsupport::settle();
                     expectWithin(w, QString::fromUtf8(path) + QStringLiteral(", \"Parcelas\" and ") + panel->objectName() +
                                         QStringLiteral(" shown"));
                     panel->setVisible(false);
                     testsupport::settle();
                 }
                 walked = true;
             }});
        EXPECT_TRUE(walked);
    }
    std::cout << "On a screen of 1366 x 768: " << windows_ << " windows and panels, " << controls_ << " controls\n";
}

} // namespace
} // namespace programtest
