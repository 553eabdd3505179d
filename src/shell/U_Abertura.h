#pragma once

#include "platform/ui/Form.h"

#include <QHash>
#include <QString>

#include <memory>

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QStackedLayout;
class QStatusBar;
class QTimer;
class QToolBar;
class QToolButton;
class QWidget;

namespace db {
class Query;
class Transaction;
}

namespace shell {
class LoginRules;
struct MainMenuEntry;
}

// The main window: it exists from the program's start to its end, carries the logged user's row,
// the parameter row and the company row that every other window reads, lets a user log in by
// password, and opens every window of the system from its menu and toolbar.
class TF_Abertura : public ui::Form {
    Q_OBJECT
public:
    explicit TF_Abertura(QWidget* parent = nullptr);
    ~TF_Abertura() override;

    // The login rows, open from the first showing until the window closes.
    db::Query& Qy_Usuario() const;
    db::Query& Qy_Param() const;
    db::Query& tEmpresa() const;
    db::Query& Qy_Agenda() const;
    db::Query& Qy_Abertura() const;
    db::Transaction& IBTransaction1() const;
    // "Resolução 800 X 600": other windows read it to place themselves.
    QCheckBox* CheckBox1() const { return CheckBox1_; }

    QTimer* Timer1() const { return Timer1_; }
    QTimer* Timer3() const { return Timer3_; }
    QStatusBar* StatusBar1() const { return StatusBar1_; }
    QLabel* statusPanel(int index) const;

    // The menu entry of a caption path ("Cadastros|Grupos|Marcas"), or the toolbar button
    // ("Toolbar|&Clientes"); nullptr when there is none.
    QAction* entry(const QString& path) const;
    QMenu* topMenu(const QString& caption) const;

    // The program was told to stop (SIGTERM, SIGINT): what "Sair" does, without questions. Every
    // transaction still open is rolled back first, then the user's in-use mark is released.
    void closeWithoutQuestions();

    // Whether a user logged in at this workstation, and who.
    bool isLoggedIn() const { return !loggedUser_.isEmpty(); }
    // Whether the service access code was typed in place of a password: only the users register
    // is open then, so that the first users can be created.
    bool enteredWithServiceCode() const { return serviceCodeEntry_; }

    // Handlers of the window's controls, as the user reaches them.
    void Edit2Exit();
    void BitBtn2Click();   // "&Data e Hora OK"
    void BitBtn3Click();   // "&Fechar e Corrigir"
    void Sair1Click();     // menu "Sair"
    void SpeedButton4Click();   // toolbar "&Sair"
    void SpeedButton7Click();   // "Mensagem" over the picture
    // Delivery order deletion, for an administrator or right 130. No menu entry or button leads
    // here: the routine is kept for the shop's support.
    void openDeliveryOrderDeletion();
    void Timer1Timer();
    void Timer3Timer();

signals:
    // The window has closed: the program ends.
    void closed();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Rows;

    void buildWindow();
    void buildMenu();
    void buildToolbar();
    QMenu* menuFor(const QString& path);
    void FormShow();
    void FormClose();
    void FormActivate();
    void openLoginRows();
    void cleanWorkTables();
    void showPayablesEntries();
    void enterWithServiceCode();
    void logIn(int userRow);
    void CheckBox1Click();
    void CheckBox2Click();

    void runEntry(const shell::MainMenuEntry& entry);
    bool granted(const shell::MainMenuEntry& entry) const;
    void refuse(const shell::MainMenuEntry& entry) const;
    void openClassic(const QString& className);
    void openNewer(const QString& className, bool oncePerApplication);
    void openProductionOrder();
    void startBackup();
    void switchSupportMode();

    std::unique_ptr<Rows> rows_;
    std::unique_ptr<shell::LoginRules> login_;   // finding the user, the log row, the in-use mark
    QString loggedUser_;        // CODIGO of the user logged in here
    bool serviceCodeEntry_ = false;
    bool shownOnce_ = false;
    bool closedOnce_ = false;
    bool inLogin_ = false;
    bool pollFailing_ = false;   // the message poll could not reach the database and has said so

    QHash<QString, QAction*> entries_;
    QHash<QString, QMenu*> menus_;
    QToolBar* toolbar_ = nullptr;
    QAction* reportEntryAccountingSeparator_ = nullptr;

    QLabel* Image1_ = nullptr;
    QLabel* EvLabel3D1_ = nullptr;
    QToolButton* SpeedButton7_ = nullptr;
    QWidget* Panel4_ = nullptr;
    QWidget* Panel2_ = nullptr;
    QWidget* loginPage_ = nullptr;
    QStackedLayout* loginStack_ = nullptr;
    QLineEdit* Edit2_ = nullptr;
    QCheckBox* CheckBox1_ = nullptr;
    QCheckBox* CheckBox2_ = nullptr;
    QLabel* dateValue_ = nullptr;
    QLabel* timeValue_ = nullptr;
    QPushButton* BitBtn2_ = nullptr;
    QPushButton* BitBtn3_ = nullptr;
    QStatusBar* StatusBar1_ = nullptr;
    QLabel* statusPanels_[5] = {};
    QTimer* Timer1_ = nullptr;
    QTimer* Timer3_ = nullptr;
};

// The program's one main window. Tests install their own and remove it afterwards.
TF_Abertura* F_Abertura();
void setF_Abertura(TF_Abertura* window);
