#pragma once

#include "shell/U_Abertura.h"
#include "shell/U_DM.h"
#include "support/ScriptedUi.h"
#include "support/TestDatabase.h"

#include <QDialog>
#include <QString>
#include <QTemporaryDir>
#include <QVariant>
#include <QVariantList>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

class QComboBox;
class QWidget;
namespace ui { class DbGrid; }

namespace monthtest {

// The program as a shop meets it on a new database: every window registered, the main window
// started and left as the program starts and leaves it, and a user's hands: clicks land on what
// the window shows at the middle of a control (a control covered by another is not reached), keys
// are typed into the control with the focus, questions are answered from the script.
class MonthWalk : public ::testing::Test {
protected:
    MonthWalk();
    ~MonthWalk() override;

    // The program started again (the main window made and shown) and, with a password, logged in.
    void start();
    void logIn(const QString& password);
    void leave();
    TF_Abertura& main() { return *main_; }

    // A menu entry chosen with the mouse ("Financeiro|Recebimento"), or a toolbar button
    // ("Toolbar|Vendas Chapas"); the window it opens runs the action, then closes unless the
    // action closed it.
    template <class Window>
    void open(const QString& path, const QString& objectName, std::function<void(Window&)> action) {
        expectWindow<Window>(objectName, std::move(action));
        choose(path);
    }
    // The next window to open (by object name) runs the action on it.
    template <class Window>
    void expectWindow(const QString& objectName, std::function<void(Window&)> action) {
        scripted.modal().expect(objectName, [action = std::move(action), objectName](QDialog& d) {
            auto* w = dynamic_cast<Window*>(&d);
            ASSERT_NE(w, nullptr) << objectName.toStdString();
            action(*w);
        });
    }
    void choose(const QString& path);

    // Values as another workstation reads them, committed.
    QVariant scalar(const QString& sql, const QVariantList& values = {});
    QList<QVariantList> rows(const QString& sql, const QVariantList& values = {});
    double cents(const QString& sql, const QVariantList& values = {});

    // The next question, answered.
    void answerYes(const QString& question);
    void answerNo(const QString& question);
    void expectMessage(const QString& text);

    testsupport::ScriptedUi scripted;
    testsupport::TestDatabase t;

private:
    void chooseNow(const QString& path);

    QTemporaryDir programFolder_;
    std::unique_ptr<TDM> dm_;
    std::unique_ptr<TF_Abertura> main_;
};

// A click at the middle of a control, given to whatever the window shows there; the control must
// be what is shown there, visible and enabled.
void clickAt(QWidget* control);
// A double click at the middle of a grid's row whose column holds the text.
void doubleClickRow(ui::DbGrid* grid, const QString& column, const QString& text);
void clickRow(ui::DbGrid* grid, const QString& column, const QString& text);
// An item of a drop-down list chosen with the mouse: the list opened, the item clicked.
void chooseItem(QComboBox* box, const QString& text);
// The control's text replaced as a user does it: a click in it, all selected, the text typed.
void typeInto(QWidget* control, const QString& text);
// Enter pressed in the control with the focus, or in the given control.
void enter(QWidget* control = nullptr);
void tab(QWidget* control = nullptr);

} // namespace monthtest
