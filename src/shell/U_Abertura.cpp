/*
 * Runs the program's main window from its first show through the login to its close. The
 * constructor builds the widgets, menu and toolbar with most entries disabled; the first show
 * opens the login rows and clears ownerless work rows. Confirming the date leads to the password
 * field, and a successful login enables the entries and starts the two timers. After that each
 * menu or toolbar action goes through runEntry, which checks the right and opens the window.
 * Closing stops the timers, releases the user's in-use mark and closes the datasets, once only.
 */
#include "shell/U_Abertura.h"

#include "shell/LoginRules.h"

#include "shell/CommitOrUndo.h"

#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/text/Format.h"
#include "platform/ui/Edit.h"
#include "platform/ui/KeyRules.h"
#include "platform/ui/MenuTitleKeys.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Modal.h"
#include "shell/CallerFlags.h"
#include "shell/MainMenu.h"
#include "shell/ExternalProgram.h"
#include "shell/MessagePoll.h"
#include "shell/PasswordHash.h"
#include "shell/Rights.h"
#include "shell/Session.h"
#include "shell/WindowRegistry.h"
#include "shell/U_DM.h"
#include "shell/WorkstationSettings.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QFocusEvent>
#include <QGraphicsDropShadowEffect>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScreen>
#include <QStackedLayout>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// A plain pointer that setF_Abertura sets and that owns nothing. It is null before that call and
// again once the window it points to is destroyed.
TF_Abertura* theMainWindow = nullptr;

const QString kVersaoSistema = QStringLiteral("v1.11.003 - 03/10/2023");
const QString kStatusVersion = QStringLiteral("V.001.06");
// Menu and toolbar actions share the map entries_. This prefix keeps a toolbar button apart from a
// menu entry with the same caption.
const QString kToolbar = QStringLiteral("Toolbar|");

// Work tables whose rows without an owner are removed when the program starts, in this order.
const char* const kWorkTables[] = {
    "X_MOVITEMP",  "X_AMBIENTE",  "X_AMBIENTE1", "X_AMX_ENTRADA", "X_AMX_ENTRADA1", "X_CARTA",
    "X_CONTHRTEMP", "X_HISTEMP",  "X_MOVCOMPRA", "X_MOVDESP1",    "X_MOVDESP2",     "X_MOVDESP3",
    "X_MOVDESP4",  "X_MOVITEMP1", "X_MOVITEMP2", "X_MOVPRAZO1",   "X_MOVPRAZO2",    "X_MOVPRAZO3",
    "X_MOVPRAZO4", "X_MOVPRAZO5", "X_MOVSERVTEMP", "X_NFE_TMP",   "X_PARCETEMP",    "X_RECTEMP",
};

// Top menus the login enables ("Manutenção do Sistema" stays hidden all the same).
const char* const kLoginMenus[] = {"Cadastros", "Rotina Diária", "Relatórios", "Financeiro", "Utilitários",
                                   "Manutenção do Sistema"};
// These texts, like the menu names above, are lookup keys and must match the entry tables letter
// by letter, the "&" included. logIn uses the action it finds without testing for null.
const char* const kLoginButtons[] = {"&Vendas Produtos", "&Vendas Chapas", "&Produtos", "&Clientes",
                                     "&Arquitetos",      "&Contatos",      "&Entrega"};

// "Financeiro|Lançamentos|Contas a Pagar" gives "Contas a Pagar"; a path without a bar is returned
// whole.
QString lastCaption(const QString& path) { return path.section(QLatin1Char('|'), -1); }

QString refusalText(shell::RefusalText kind) {
    switch (kind) {
    case shell::RefusalText::Suppliers:
        return shell::refusal::suppliers;
    case shell::RefusalText::Misspelt:
        return shell::refusal::misspelt;
    case shell::RefusalText::Denied:
        return QStringLiteral("Acesso Negado");
    case shell::RefusalText::Standard:
        break;
    }
    return shell::refusal::standard;
}

// The login panel goes away once it has done its work. The focus stays with the window, as on a
// window whose toolbar takes no focus: hidden with the password field in it, the panel would hand
// the focus on to the first toolbar button.
void hideLoginPanel(QWidget& window, QWidget& panel) {
    if (panel.isAncestorOf(QApplication::focusWidget()))
        window.setFocus(Qt::OtherFocusReason);
    panel.hide();
}

} // namespace

TF_Abertura* F_Abertura() { return theMainWindow; }
void setF_Abertura(TF_Abertura* window) { theMainWindow = window; }

// The database objects of the window, held through rows_. That pointer stays null until
// openLoginRows has created all of them, so a null rows_ stands for having no connection.
struct TF_Abertura::Rows {
    // Transactions first, so that they outlive the datasets that run in them.
    std::unique_ptr<db::Transaction> IBTransaction1;
    std::unique_ptr<db::Transaction> IB_Abertura;
    std::unique_ptr<db::Query> Qy_Usuario;
    std::unique_ptr<db::Query> Qy_Param;
    std::unique_ptr<db::Query> tEmpresa;
    std::unique_ptr<db::Query> Qy_Agenda;
    std::unique_ptr<db::Query> Qy_Abertura;
    std::unique_ptr<db::Query> Qy_Quegal;
};

TF_Abertura::TF_Abertura(QWidget* parent) : ui::Form(parent) {
    setObjectName(QStringLiteral("F_Abertura"));
    setWindowFlags(Qt::Window);
    setEnterKeys(ui::EnterKeys::EnterOnly);
    // The window comes first: the menu is hung on the menu bar and the buttons on the toolbar that
    // buildWindow creates.
    buildWindow();
    buildMenu();
    buildToolbar();

    // Both timers are created stopped. logIn starts them and FormClose stops them, so nothing
    // ticks while the login panel is shown.
    Timer1_ = new QTimer(this);
    Timer1_->setInterval(1000);
    connectGuarded(Timer1_, &QTimer::timeout, [this] { Timer1Timer(); });
    Timer3_ = new QTimer(this);
    Timer3_->setInterval(1000);
    connectGuarded(Timer3_, &QTimer::timeout, [this] { Timer3Timer(); });
}

TF_Abertura::~TF_Abertura() {
    if (theMainWindow == this)
        theMainWindow = nullptr;
}

// ---------------------------------------------------------------- layout

void TF_Abertura::buildWindow() {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto* menuBar = new QMenuBar(this);
    menuBar->setObjectName(QStringLiteral("MainMenu1"));
    outer->setMenuBar(menuBar);
    ui::chooseMenuTitlesByEnter(menuBar);   // "Sair" has no menu of its own

    auto* panel1 = new QWidget(this);
    panel1->setObjectName(QStringLiteral("Panel1"));
    auto* panel1Layout = new QHBoxLayout(panel1);
    panel1Layout->setContentsMargins(2, 2, 2, 2);
    toolbar_ = new QToolBar(panel1);
    toolbar_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    panel1Layout->addWidget(toolbar_);
    outer->addWidget(panel1);

    auto* panel6 = new QWidget(this);
    panel6->setObjectName(QStringLiteral("Panel6"));
    auto* grid = new QGridLayout(panel6);
    grid->setContentsMargins(0, 0, 0, 0);

    // The picture, the company name, the message button and the login panel all share cell 0,0 of
    // the grid. They lie over one another, the later ones on top, and their alignment places them
    // within the cell.
    Image1_ = new QLabel(panel6);
    Image1_->setObjectName(QStringLiteral("Image1"));
    Image1_->setScaledContents(true);
    // Without this the label would ask for the size of its pixmap, and a large logo would dictate
    // the size of the window.
    Image1_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    grid->addWidget(Image1_, 0, 0);

    EvLabel3D1_ = new QLabel(panel6);
    EvLabel3D1_->setObjectName(QStringLiteral("EvLabel3D1"));
    QFont companyFont(QStringLiteral("Arial"));
    companyFont.setBold(true);
    EvLabel3D1_->setFont(companyFont);
    auto* raised = new QGraphicsDropShadowEffect(EvLabel3D1_);
    raised->setOffset(2, 2);
    // No blur: the shadow is a sharp grey copy of the letters, two pixels to the right and below.
    raised->setBlurRadius(0);
    raised->setColor(Qt::gray);
    EvLabel3D1_->setGraphicsEffect(raised);
    grid->addWidget(EvLabel3D1_, 0, 0, Qt::AlignLeft | Qt::AlignBottom);

    SpeedButton7_ = new QToolButton(panel6);
    SpeedButton7_->setObjectName(QStringLiteral("SpeedButton7"));
    SpeedButton7_->setText(QStringLiteral("Mensagem"));
    SpeedButton7_->setFocusPolicy(Qt::NoFocus);
    SpeedButton7_->hide();
    connectGuarded(SpeedButton7_, &QToolButton::clicked, [this] { SpeedButton7Click(); });
    grid->addWidget(SpeedButton7_, 0, 0, Qt::AlignRight | Qt::AlignTop);

    auto* panel4 = new QFrame(panel6);
    Panel4_ = panel4;
    panel4->setObjectName(QStringLiteral("Panel4"));
    panel4->setFrameShape(QFrame::StyledPanel);
    panel4->setAutoFillBackground(true);
    panel4->setFixedSize(420, 190);
    // Two pages share the panel, the password page and the date check. BitBtn2Click moves from the
    // date check to the password.
    loginStack_ = new QStackedLayout(panel4);

    loginPage_ = new QWidget(panel4);
    auto* loginLayout = new QGridLayout(loginPage_);
    loginLayout->addWidget(new QLabel(QStringLiteral("Senha de Acesso:"), loginPage_), 0, 0);
    auto* edit2 = new ui::Edit(loginPage_);
    Edit2_ = edit2;
    edit2->setObjectName(QStringLiteral("Edit2"));
    edit2->setCharCase(ui::CharCase::Upper);
    edit2->setEchoMode(QLineEdit::Password);
    edit2->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));
    ui::keys::setEnterJob(edit2, ui::keys::EnterJob::LogsIn);   // leaving the field logs in too
    // Lets eventFilter see the field's keys and focus changes before the field does; the login is
    // started from there.
    edit2->installEventFilter(this);
    loginLayout->addWidget(edit2, 0, 1);
    CheckBox1_ = new QCheckBox(QStringLiteral("Resolução 800 X 600"), loginPage_);
    CheckBox1_->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox1_->hide();
    connect(CheckBox1_, &QCheckBox::clicked, this, [this] { CheckBox1Click(); });
    loginLayout->addWidget(CheckBox1_, 1, 0);
    CheckBox2_ = new QCheckBox(QStringLiteral("Outras resoluções"), loginPage_);
    CheckBox2_->setObjectName(QStringLiteral("CheckBox2"));
    CheckBox2_->hide();
    connect(CheckBox2_, &QCheckBox::clicked, this, [this] { CheckBox2Click(); });
    loginLayout->addWidget(CheckBox2_, 1, 1);
    loginStack_->addWidget(loginPage_);

    Panel2_ = new QWidget(panel4);
    Panel2_->setObjectName(QStringLiteral("Panel2"));
    auto* dateLayout = new QGridLayout(Panel2_);
    auto* notice = new QLabel(QStringLiteral("Favor conferir data e hora de seu equipamento..."), Panel2_);
    notice->setAlignment(Qt::AlignCenter);
    dateLayout->addWidget(notice, 0, 0, 1, 2);
    dateLayout->addWidget(new QLabel(QStringLiteral("Data:"), Panel2_), 1, 0, Qt::AlignRight);
    dateValue_ = new QLabel(Panel2_);
    dateValue_->setObjectName(QStringLiteral("LabelData"));
    dateLayout->addWidget(dateValue_, 1, 1);
    dateLayout->addWidget(new QLabel(QStringLiteral("Hora:"), Panel2_), 2, 0, Qt::AlignRight);
    timeValue_ = new QLabel(Panel2_);
    timeValue_->setObjectName(QStringLiteral("LabelHora"));
    dateLayout->addWidget(timeValue_, 2, 1);
    BitBtn2_ = new QPushButton(QStringLiteral("&Data e Hora OK"), Panel2_);
    BitBtn2_->setObjectName(QStringLiteral("BitBtn2"));
    connectGuarded(BitBtn2_, &QPushButton::clicked, [this] { BitBtn2Click(); });
    dateLayout->addWidget(BitBtn2_, 3, 0);
    BitBtn3_ = new QPushButton(QStringLiteral("&Fechar e Corrigir"), Panel2_);
    BitBtn3_->setObjectName(QStringLiteral("BitBtn3"));
    connectGuarded(BitBtn3_, &QPushButton::clicked, [this] { BitBtn3Click(); });
    dateLayout->addWidget(BitBtn3_, 3, 1);
    loginStack_->addWidget(Panel2_);
    // A stacked layout shows the page added first, which is the password page, so the date check
    // has to be chosen explicitly.
    loginStack_->setCurrentWidget(Panel2_);
    grid->addWidget(panel4, 0, 0, Qt::AlignCenter);
    outer->addWidget(panel6, 1);

    StatusBar1_ = new QStatusBar(this);
    StatusBar1_->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1_->setSizeGripEnabled(false);
    QFont bold = StatusBar1_->font();
    bold.setBold(true);
    StatusBar1_->setFont(bold);
    // Widths in pixels of the five panels. Edit2Exit changes the second one, which shows the
    // user's name.
    const int widths[5] = {350, 150, 90, 90, 80};
    for (int i = 0; i < 5; ++i) {
        auto* panel = new QLabel(StatusBar1_);
        panel->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        panel->setFixedWidth(widths[i]);
        panel->setAlignment(i == 0 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
        StatusBar1_->addWidget(panel);
        statusPanels_[i] = panel;
    }
    statusPanels_[0]->setText(QStringLiteral("Tarvo Depósito"));
    outer->addWidget(StatusBar1_);
    resize(1024, 700);
}

// Returns the menu for a path and creates it, with its parents, at the first request. For
// "Financeiro|Lançamentos" it cuts at the last bar, asks itself for "Financeiro" and adds
// "Lançamentos" there. The map ensures that a path asked for twice yields one menu.
QMenu* TF_Abertura::menuFor(const QString& path) {
    if (QMenu* existing = menus_.value(path))
        return existing;
    const int cut = path.lastIndexOf(QLatin1Char('|'));
    QMenu* menu = nullptr;
    if (cut < 0) {
        auto* bar = findChild<QMenuBar*>(QStringLiteral("MainMenu1"));
        menu = bar->addMenu(path);
    } else {
        menu = menuFor(path.left(cut))->addMenu(path.mid(cut + 1));
    }
    menus_.insert(path, menu);
    return menu;
}

void TF_Abertura::buildMenu() {
    // Creating the top menus first fixes their order on the bar, whatever order the entries come
    // in. They start disabled; only "&Sistema" is opened below, so that it works before the login.
    for (const char* top : shell::topMenus())
        menuFor(QString::fromUtf8(top))->menuAction()->setEnabled(false);
    menuFor(QStringLiteral("Manutenção do Sistema"))->menuAction()->setVisible(false);
    menuFor(QStringLiteral("&Sistema"))->menuAction()->setEnabled(true);

    auto* bar = findChild<QMenuBar*>(QStringLiteral("MainMenu1"));
    for (const shell::MainMenuEntry& e : shell::mainMenuEntries()) {
        const QString path = QString::fromUtf8(e.path);
        const int cut = path.lastIndexOf(QLatin1Char('|'));
        QAction* action = nullptr;
        // An entry without a bar in its path has no menu above it and becomes a direct item of the
        // menu bar.
        if (cut < 0) {
            action = bar->addAction(path);
        } else {
            QMenu* menu = menuFor(path.left(cut));
            if (e.separatorBefore) {
                QAction* separator = menu->addSeparator();
                // The separator is hidden with its entry, so that no stray line is left in the
                // menu. The one before the accounting report is remembered because logIn hides
                // both from users who are not administrators.
                separator->setVisible(!e.hidden);
                if (path == QStringLiteral("Relatórios|Relatório de Entrada (Contábil)"))
                    reportEntryAccountingSeparator_ = separator;
            }
            action = menu->addAction(lastCaption(path));
        }
        // An empty text means that there is no name or hint. The pointer itself is read without a
        // test, so the tables must hold "" and not null.
        if (*e.name)
            action->setObjectName(QString::fromUtf8(e.name));
        if (*e.hint)
            action->setToolTip(QString::fromUtf8(e.hint));
        action->setVisible(!e.hidden);
        action->setEnabled(!e.disabled);
        // The action keeps a pointer into the entry table, not a copy, so the table must stay in
        // place for as long as the action can be triggered.
        const shell::MainMenuEntry* entry = &e;
        connectGuarded(action, &QAction::triggered, [this, entry] { runEntry(*entry); });
        entries_.insert(path, action);
    }
}

void TF_Abertura::buildToolbar() {
    for (const shell::MainMenuEntry& e : shell::toolbarEntries()) {
        const QString path = QString::fromUtf8(e.path);
        auto* action = new QAction(lastCaption(path), this);
        // The button shows its caption with its Alt letter ("&Vendas Produtos"), which it then
        // answers; a text the button takes from the action would lose the letter.
        action->setIconText(lastCaption(path));
        if (e.action == shell::EntryAction::SupportSwitch) {
            action->setIcon(style()->standardIcon(QStyle::SP_DialogHelpButton));
            action->setIconText(QString());
            action->setText(QString());
        }
        if (*e.hint)
            action->setToolTip(QString::fromUtf8(e.hint));
        toolbar_->addAction(action);
        // The button exists only once the toolbar has been given the action. The name goes on the
        // button, whereas in the menu it goes on the action.
        QWidget* button = toolbar_->widgetForAction(action);
        button->setObjectName(QString::fromUtf8(e.name));
        // A letter two buttons share ("&Clientes", "&Contatos") moves the focus from one to the
        // other at each press, and Space presses the one that has it.
        if (lastCaption(path).contains(QLatin1Char('&')))
            button->setFocusPolicy(Qt::TabFocus);
        if (e.action == shell::EntryAction::SupportSwitch) {
            static_cast<QToolButton*>(button)->setToolButtonStyle(Qt::ToolButtonIconOnly);
        }
        // Only "&Sair" and the support-mode button work before the login.
        action->setEnabled(e.action == shell::EntryAction::Exit || e.action == shell::EntryAction::SupportSwitch);
        const shell::MainMenuEntry* entry = &e;
        connectGuarded(action, &QAction::triggered, [this, entry] { runEntry(*entry); });
        entries_.insert(path, action);
    }
    // The message button takes the focus at the login when messages wait.
    toolbar_->widgetForAction(entry(kToolbar + QStringLiteral("Mensagem")))->setFocusPolicy(Qt::TabFocus);
}

// ---------------------------------------------------------------- access to the window's parts

namespace {
// Never returns, so the accessors below can dereference rows_ right after the call. The db::Error
// reaches the caller in place of a null access.
[[noreturn]] void rowsNotOpen() { throw db::Error(QStringLiteral("Sem conexão com o banco de dados.")); }
} // namespace

db::Query& TF_Abertura::Qy_Usuario() const {
    if (!rows_)
        rowsNotOpen();
    return *rows_->Qy_Usuario;
}
db::Query& TF_Abertura::Qy_Param() const {
    if (!rows_)
        rowsNotOpen();
    return *rows_->Qy_Param;
}
db::Query& TF_Abertura::tEmpresa() const {
    if (!rows_)
        rowsNotOpen();
    return *rows_->tEmpresa;
}
// openLoginRows creates this dataset but leaves it closed; logIn opens it with the user's own
// filter.
db::Query& TF_Abertura::Qy_Agenda() const {
    if (!rows_)
        rowsNotOpen();
    return *rows_->Qy_Agenda;
}
db::Query& TF_Abertura::Qy_Abertura() const {
    if (!rows_)
        rowsNotOpen();
    return *rows_->Qy_Abertura;
}
db::Transaction& TF_Abertura::IBTransaction1() const {
    if (!rows_)
        rowsNotOpen();
    return *rows_->IBTransaction1;
}

// Valid indexes are 0 to 4; any other gives nullptr.
QLabel* TF_Abertura::statusPanel(int index) const { return index >= 0 && index < 5 ? statusPanels_[index] : nullptr; }

// An unknown path gives nullptr. Toolbar buttons are found with the "Toolbar|" prefix, menu
// entries by their full path.
QAction* TF_Abertura::entry(const QString& path) const { return entries_.value(path); }

QMenu* TF_Abertura::topMenu(const QString& caption) const { return menus_.value(caption); }

// ---------------------------------------------------------------- showing and closing

void TF_Abertura::showEvent(QShowEvent* event) {
    ui::Form::showEvent(event);
    if (shownOnce_)
        return;
    // Set before any work, so that showing the window again, after it was hidden for instance,
    // does not open the rows a second time.
    shownOnce_ = true;
    // A database the data module refused has been explained already: the program just ends.
    if (DM() && DM()->databaseRefused()) {
        // The close waits for the event loop, because the window is still in the middle of being
        // shown here.
        QTimer::singleShot(0, this, [this] { close(); });
        return;
    }
    // Without its login rows the program cannot go on: the error is shown and the program ends.
    if (!ui::runGuarded([this] { FormShow(); }))
        QTimer::singleShot(0, this, [this] { close(); });
}

void TF_Abertura::FormShow() {
    entry(kToolbar + QStringLiteral("&Vendas Produtos"))->setEnabled(false);
    entry(kToolbar + QStringLiteral("&Vendas Chapas"))->setEnabled(false);
    dateValue_->setText(text::dateToStr(QDate::currentDate()));
    timeValue_->setText(text::timeToStr(QTime::currentTime()));
    // Everything below reads these datasets. If opening them throws, the rest of FormShow is
    // skipped and showEvent closes the window.
    openLoginRows();
    setWindowTitle(QStringLiteral("Sistema Tarvo Depósito ") + kVersaoSistema);

    // The picture is looked for in the current working directory, which need not be the program's
    // own folder. Without it the label stays empty.
    const QString logo = QDir::current().filePath(QStringLiteral("logo.jpg"));
    if (QFileInfo::exists(logo))
        Image1_->setPixmap(QPixmap(logo));

    EvLabel3D1_->setText(tEmpresa().fieldByName(QStringLiteral("NOME1")).asString());
    const db::Field& size = tEmpresa().fieldByName(QStringLiteral("FONTE"));
    // A null, zero or negative size leaves the label's default font size.
    if (!size.isNull() && size.asInteger() > 0) {
        QFont font = EvLabel3D1_->font();
        font.setPointSize(static_cast<int>(size.asInteger()));
        EvLabel3D1_->setFont(font);
    }

    cleanWorkTables();
    showPayablesEntries();
}

void TF_Abertura::openLoginRows() {
    TDM* dm = DM();
    if (!dm)
        rowsNotOpen();
    db::Database& database = dm->IBDatabase1();
    // Built in a local object first: if a constructor throws, rows_ stays null and the accessors
    // go on reporting a missing connection.
    auto rows = std::make_unique<Rows>();
    rows->IBTransaction1 = std::make_unique<db::Transaction>(database, db::TransactionParams::readCommitted(),
                                                             db::EndAction::Rollback);
    // The in-use mark has a transaction of its own, so that other workstations see it at once. Read
    // committed: the login tests the mark as it stands, and writing it never meets an update
    // conflict with a workstation that changed the row since this one started.
    rows->IB_Abertura = std::make_unique<db::Transaction>(database, db::TransactionParams::readCommitted(),
                                                          db::EndAction::Rollback);
    db::Transaction& main = *rows->IBTransaction1;
    rows->Qy_Usuario = std::make_unique<db::Query>(main, QStringLiteral("Select * from Usuarios"));
    rows->Qy_Usuario->setReadOnly(true);
    rows->tEmpresa = std::make_unique<db::Query>(main, QStringLiteral("select * from EMPRESA order by CODIGO"));
    rows->tEmpresa->setReadOnly(true);
    rows->Qy_Param = std::make_unique<db::Query>(main, QStringLiteral("Select * from PARAM"));
    rows->Qy_Agenda = std::make_unique<db::Query>(main, QStringLiteral("Select * from Agenda_I"));
    rows->Qy_Agenda->setReadOnly(true);
    rows->Qy_Quegal = std::make_unique<db::Query>(main, QStringLiteral("Select * from Quegal"));
    rows->Qy_Quegal->setGeneratorField(QStringLiteral("CODIGO"), QStringLiteral("GEN_QUEGAL_ID"));
    rows->Qy_Quegal->afterPost = [this](db::Query&) { shell::commitOrUndo(*rows_->IBTransaction1); };
    rows->Qy_Abertura = std::make_unique<db::Query>(*rows->IB_Abertura, QStringLiteral("select * from USUARIOS"));
    // Only the mark is written: the rest of the row may have changed since it was read (a password
    // stored again as a hash, rights altered by an administrator).
    rows->Qy_Abertura->setModifySql(
        QStringLiteral("update USUARIOS set ALIAS_REMOTO = :ALIAS_REMOTO where CODIGO = :OLD_CODIGO"));
    rows->Qy_Abertura->afterPost = [this](db::Query&) { shell::commitOrUndo(*rows_->IB_Abertura); };
    // The afterPost handlers above reach their transactions through rows_, so no post may happen
    // before this move.
    rows_ = std::move(rows);
    login_ = std::make_unique<shell::LoginRules>(shell::LoginRules::Datasets{
        *rows_->Qy_Usuario, *rows_->Qy_Abertura, *rows_->Qy_Quegal, *rows_->IBTransaction1, *rows_->IB_Abertura});

    // Only the datasets needed before or during the password check are opened. The company table
    // is placed on its first row because FormShow reads the name from it.
    rows_->Qy_Usuario->open();
    rows_->tEmpresa->open();
    rows_->tEmpresa->first();
    rows_->Qy_Param->open();
    rows_->Qy_Abertura->open();
}

void TF_Abertura::cleanWorkTables() {
    // Rows that belong to no user; they go for good with the commit of the login's access-log row.
    for (const char* table : kWorkTables) {
        // Runs in the transaction that was set up to end in a rollback, so a start that ends
        // without a later commit leaves these rows in place.
        db::Statement st(*rows_->IBTransaction1,
                         QStringLiteral("Delete from %1 Where Usuario IS NULL").arg(QLatin1String(table)));
        st.execute();
    }
}

void TF_Abertura::showPayablesEntries() {
    const db::Field& version = Qy_Param().fieldByName(QStringLiteral("CFGVERSAOCONTASPAGAR"));
    // Only the value 1 selects the older entries; null and all other values select the newer one.
    // The two sets are therefore never visible together.
    const bool older = !version.isNull() && version.asInteger() == 1;
    entry(QStringLiteral("Financeiro|Pagamentos"))->setVisible(older);
    entry(QStringLiteral("Financeiro|Lançamentos|Contas a Pagar"))->setVisible(older);
    entry(QStringLiteral("Financeiro|&Contas a Pagar"))->setVisible(!older);
}

void TF_Abertura::changeEvent(QEvent* event) {
    ui::Form::changeEvent(event);
    // The event comes both when the window gains the activation and when it loses it; only the
    // gain counts here.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        FormActivate();
}

void TF_Abertura::FormActivate() {
    // A maximized window already fills the screen. Otherwise each activation brings the window
    // back to the available area, even after the user has resized it.
    if (isMaximized() || !screen())
        return;
    resize(screen()->availableGeometry().size());
}

void TF_Abertura::closeEvent(QCloseEvent* event) {
    if (!closedOnce_) {
        // Set before FormClose, so that a second close event neither releases the mark again nor
        // emits closed() twice. An error in FormClose is caught by the guard, and the window still
        // closes.
        closedOnce_ = true;
        ui::runGuarded([this] { FormClose(); });
        emit closed();
    }
    ui::Form::closeEvent(event);
}

void TF_Abertura::closeWithoutQuestions() {
    if (closedOnce_)
        return;
    closedOnce_ = true;
    // Open work is undone before FormClose, which still needs the database to release the mark.
    // The window is then hidden and not closed, so closed() is not emitted on this path.
    db::Transaction::rollbackEveryActive();
    ui::runGuarded([this] { FormClose(); });
    hide();
}

void TF_Abertura::FormClose() {
    // The timers stop first, so that no poll can reopen the messages after their dataset has been
    // closed.
    Timer1_->stop();
    Timer3_->stop();
    if (rows_ && isLoggedIn()) {
        // Must come before the datasets are closed below, since login_ was given the same ones.
        // After an entry by service code nobody is logged in, and there is no mark to release.
        login_->releaseMark(loggedUser_);
    }
    if (rows_) {
        for (db::Query* q : {rows_->Qy_Usuario.get(), rows_->Qy_Param.get(), rows_->Qy_Quegal.get(),
                             rows_->Qy_Agenda.get(), rows_->Qy_Abertura.get(), rows_->tEmpresa.get()})
            q->close();
    }
    shell::clearCurrentUser();
}

void TF_Abertura::BitBtn2Click() {
    loginStack_->setCurrentWidget(loginPage_);
    // The focus has to be in the field from here on, because both Enter in it and leaving it start
    // the login.
    Edit2_->setFocus(Qt::OtherFocusReason);
}

void TF_Abertura::BitBtn3Click() { close(); }

// The menu's exit asks first; SpeedButton4Click, the toolbar's exit, closes at once.
void TF_Abertura::Sair1Click() {
    if (ui::Messages::confirm(QStringLiteral("Tem certeza que deseja sair do sistema?")))
        close();
}

void TF_Abertura::SpeedButton4Click() { close(); }

// Ticking one box clears the other, and both may be clear. setChecked does not emit clicked, so
// the two handlers do not call each other.
void TF_Abertura::CheckBox1Click() {
    if (CheckBox1_->isChecked())
        CheckBox2_->setChecked(false);
}

void TF_Abertura::CheckBox2Click() {
    if (CheckBox2_->isChecked())
        CheckBox1_->setChecked(false);
}

// ---------------------------------------------------------------- login

bool TF_Abertura::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Edit2_) {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                ui::runGuarded([this] { Edit2Exit(); });
                // The key ends here; passed on, it could also move the focus and start the login a
                // second time.
                return true;
            }
        } else if (event->type() == QEvent::FocusOut) {
            // Leaving the field for another control, not the window losing the activation to a
            // message box or a menu.
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            // The login is queued so that the focus change is finished before a message box can
            // open. After a successful login the hidden panel makes the queued call return at
            // once.
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason &&
                reason != Qt::MenuBarFocusReason)
                QTimer::singleShot(0, this, ui::guarded([this] { Edit2Exit(); }));
        }
    }
    return ui::Form::eventFilter(watched, event);
}

void TF_Abertura::Edit2Exit() {
    // A message box below runs its own event loop, in which a queued call can arrive while the
    // first is still at work; inLogin_ turns it away. The rollback object resets the flag on every
    // way out, exceptions included.
    if (inLogin_ || Panel4_->isHidden() || !rows_)
        return;
    QScopedValueRollback<bool> busy(inLogin_, true);
    // The second status panel grows to 400 pixels unless the first box is ticked. buildWindow
    // hides both boxes, so 400 is the usual width.
    statusPanels_[1]->setFixedWidth(CheckBox1_->isChecked() ? 150 : 400);
    const QString typed = Edit2_->text();

    const QString serviceCode = shell::settings::serviceAccessCode();
    // Tested before the users, so the code works even while the users table is empty. An empty
    // setting switches this way in off, whatever was typed.
    if (!serviceCode.isEmpty() && shell::passwordMatches(typed, serviceCode)) {
        enterWithServiceCode();
        return;
    }

    const std::optional<int> found = login_->findUser(typed);
    if (!found) {
        ui::Messages::showMessage(QStringLiteral("Usuario não localizado"));
        // The wrong text stays selected, so that the next try simply types over it.
        Edit2_->selectAll();
        return;
    }
    db::Query& users = *rows_->Qy_Usuario;
    // Reads the current row of Qy_Usuario and so relies on findUser having left the dataset on the
    // row it found.
    const QString codigo = users.fieldByName(QStringLiteral("CODIGO")).asString();
    // Only a notice: after the message the login goes on, since a mark may also remain from a
    // session that ended abruptly.
    if (const std::optional<QString> name = login_->markedInUse(codigo))
        ui::Messages::showMessage(QStringLiteral("O sistema já esta em uso para o usuario: ") + *name +
                                  QStringLiteral(", ") + QStringLiteral("ou foi encerrado de forma inesperada"));
    login_->upgradeClearPassword(codigo, typed, users.fieldByName(QStringLiteral("SENHA")).asString());
    logIn(*found);
}

void TF_Abertura::enterWithServiceCode() {
    // Opens the users register alone, so that the first users can be created; nothing is written.
    serviceCodeEntry_ = true;
    topMenu(QStringLiteral("Cadastro de Usuários"))->menuAction()->setEnabled(true);
    hideLoginPanel(*this, *Panel4_);
}

void TF_Abertura::logIn(int userRow) {
    db::Query& users = *rows_->Qy_Usuario;
    // Moves to the found row again, so that the fields below belong to that user whatever was read
    // or written in between.
    users.moveTo(userRow);
    shell::LoggedUser user;
    user.codigo = users.fieldByName(QStringLiteral("CODIGO")).asString();
    user.nome = users.fieldByName(QStringLiteral("NOME")).asString();
    user.libera = users.fieldByName(QStringLiteral("LIBERA")).asString();
    user.master = users.fieldByName(QStringLiteral("MASTER")).asString();
    // The right checks in granted and the name in the status bar depend on this, so it is set
    // before any entry is enabled.
    shell::setCurrentUser(user);
    loggedUser_ = user.codigo;

    for (const char* menu : kLoginMenus)
        topMenu(QString::fromUtf8(menu))->menuAction()->setEnabled(true);
    for (const char* button : kLoginButtons)
        entry(kToolbar + QString::fromUtf8(button))->setEnabled(true);
    hideLoginPanel(*this, *Panel4_);
    // The first tick comes a second later; until then the status panels for name, date and time
    // stay empty.
    Timer1_->start();
    Timer3_->start();
    // An administrator gains the users menu. Everyone else loses the accounting report and the
    // separator before it, which would otherwise stand alone.
    if (shell::isAdministrator(user.master)) {
        topMenu(QStringLiteral("Cadastro de Usuários"))->menuAction()->setEnabled(true);
    } else {
        entry(QStringLiteral("Relatórios|Relatório de Entrada (Contábil)"))->setVisible(false);
        if (reportEntryAccountingSeparator_)
            reportEntryAccountingSeparator_->setVisible(false);
    }

    login_->writeAccessLog(user.nome);

    db::Query& agenda = *rows_->Qy_Agenda;
    // The dataset is closed before its statement changes, then opened again with only the messages
    // addressed to this user.
    agenda.close();
    agenda.setSql(QStringLiteral("Select * from Agenda_i Where Destino = :DESTINO"));
    agenda.setParam(QStringLiteral("DESTINO"), user.codigo);
    agenda.open();

    // Comes after the access log and the messages, so an error in either ends the login steps
    // before the user's row is marked.
    login_->markInUse(QStringLiteral("2"));

    QAction* messages = entry(kToolbar + QStringLiteral("Mensagem"));
    messages->setEnabled(true);
    // The button is enabled for everyone who logs in, but takes the focus only when there are
    // messages, so that Space opens them.
    if (!agenda.isEmpty())
        toolbar_->widgetForAction(messages)->setFocus(Qt::OtherFocusReason);
}

// ---------------------------------------------------------------- status bar and messages

void TF_Abertura::Timer1Timer() {
    const QDateTime now = QDateTime::currentDateTime();
    statusPanels_[1]->setText(shell::currentUser().nome);
    statusPanels_[2]->setText(text::formatDateTime(QStringLiteral("dd/mm/yyyy"), now));
    statusPanels_[3]->setText(text::formatDateTime(QStringLiteral("HH:MM:SS"), now));
    statusPanels_[4]->setText(kStatusVersion);
}

void TF_Abertura::Timer3Timer() {
    // Queued ticks may still arrive without rows or without a user; there is nothing to poll then.
    if (!rows_ || !isLoggedIn())
        return;
    try {
        shell::reopenUnreadMessages(*rows_->Qy_Agenda, loggedUser_);
        SpeedButton7_->setVisible(!rows_->Qy_Agenda->isEmpty());
        // A poll that succeeds clears the flag, so the next interruption is announced again.
        pollFailing_ = false;
    } catch (const db::Error&) {
        // The database cannot be reached: said once, then the poll goes on quietly each second
        // until it answers again (the timer also fires under a message box, so the flag is set
        // before the box is shown).
        if (pollFailing_)
            return;
        pollFailing_ = true;
        ui::Messages::warning(shell::kMessagesUnreachable);
    }
}

void TF_Abertura::SpeedButton7Click() {
    // The poll rests while the message window is open, so that Qy_Agenda is not reopened every
    // second beneath it.
    Timer3_->stop();
    openClassic(QStringLiteral("TF_Agenda_IN"));
    Timer3_->start();
}

// ---------------------------------------------------------------- menu and toolbar entries

bool TF_Abertura::granted(const shell::MainMenuEntry& e) const {
    switch (e.right) {
    case shell::EntryRight::None:
        return true;
    case shell::EntryRight::Position:
        return shell::userHasPosition(e.position);
    case shell::EntryRight::Administrator:
        return shell::userIsAdministrator();
    case shell::EntryRight::SupportMode:
        return shell::callerFlags().ModoSuporte != 0;
    }
    // Reached only by a value outside the cases above, which is refused.
    return false;
}

// Support mode has its own text, whatever refusal the entry names. The other entries show theirs,
// as a warning for the Newer windows and as a plain message for the rest.
void TF_Abertura::refuse(const shell::MainMenuEntry& e) const {
    if (e.right == shell::EntryRight::SupportMode)
        ui::Messages::warning(QStringLiteral("Modo Suporte Desativado\nNão é permitido o acesso"));
    else if (e.action == shell::EntryAction::Newer)
        ui::Messages::warning(refusalText(e.refusal));
    else
        ui::Messages::showMessage(refusalText(e.refusal));
}

void TF_Abertura::runEntry(const shell::MainMenuEntry& e) {
    shell::CallerFlags& flags = shell::callerFlags();
    // Flags marked beforeTest are written even when the entry is then refused; the others only
    // once the right is granted, so a refusal leaves them as they were. A null flag pointer is an
    // unused slot.
    for (const shell::FlagWrite& w : e.flags)
        if (w.flag && w.beforeTest)
            flags.*(w.flag) = QString::fromUtf8(w.value);
    if (!granted(e)) {
        refuse(e);
        return;
    }
    for (const shell::FlagWrite& w : e.flags)
        if (w.flag && !w.beforeTest)
            flags.*(w.flag) = QString::fromUtf8(w.value);

    const QString window = QString::fromUtf8(e.window);
    switch (e.action) {
    case shell::EntryAction::Nothing:
        break;
    case shell::EntryAction::Classic:
        openClassic(window);
        break;
    case shell::EntryAction::Newer:
        // Newer brings a window that is already open to the front, while Fresh always creates
        // another. Both have no owner, unlike Classic windows, which belong to this one.
        openNewer(window, true);
        break;
    case shell::EntryAction::Fresh:
        openNewer(window, false);
        break;
    case shell::EntryAction::ProductionOrder:
        openProductionOrder();
        break;
    case shell::EntryAction::Backup:
        startBackup();
        break;
    case shell::EntryAction::SupportSwitch:
        switchSupportMode();
        break;
    case shell::EntryAction::Exit:
        // Two entries share the Exit action. Only the one named "Sair1" asks for confirmation.
        if (QLatin1String(e.name) == QLatin1String("Sair1"))
            Sair1Click();
        else
            SpeedButton4Click();
        break;
    }
}

void TF_Abertura::openClassic(const QString& className) {
    // Owned by the main window, shown modally and released once it has closed.
    QPointer<QDialog> window = shell::createWindow(className, this);
    ui::execModal(*window);
    // The window may already have been destroyed while it was shown; the QPointer is null then and
    // nothing is deleted twice.
    if (window)
        window->deleteLater();
}

void TF_Abertura::openNewer(const QString& className, bool oncePerApplication) {
    // An open window is recognised by its form variable, not by its class. A class missing from
    // the table gives null, and a window is then created each time.
    const shell::WindowInfo* info = shell::findWindow(className);
    if (oncePerApplication && info && ui::Form::bringToFrontIfOpen(QString::fromUtf8(info->formVariable)))
        return;
    // Owned by the application; it goes away when it closes.
    QPointer<QDialog> window = shell::createWindow(className, nullptr);
    ui::execModal(*window);
    if (window)
        window->deleteLater();
}

void TF_Abertura::openProductionOrder() {
    // Only the text "0" opens TF_Ordprod; any other value opens TF_Vendas_rm, with PesquisaAvulsa
    // cleared first so that no earlier caller's value carries over.
    if (Qy_Param().fieldByName(QStringLiteral("ENTREGA")).asString() == QStringLiteral("0")) {
        openClassic(QStringLiteral("TF_Ordprod"));
    } else {
        shell::callerFlags().PesquisaAvulsa.clear();
        openClassic(QStringLiteral("TF_Vendas_rm"));
    }
}

void TF_Abertura::openDeliveryOrderDeletion() {
    if (shell::requireAdministratorOrPosition(130))
        openClassic(QStringLiteral("TF_Excluped_rm"));
}

void TF_Abertura::startBackup() {
    shell::startConfiguredProgram(QStringLiteral("programa de cópia de segurança"), shell::settings::backupProgram(),
                                  shell::settings::backupArguments());
}

void TF_Abertura::switchSupportMode() {
    shell::CallerFlags& flags = shell::callerFlags();
    if (flags.ModoSuporte == 1) {
        flags.ModoSuporte = 0;
        ui::Messages::warning(QStringLiteral("Modo Suporte Desativado..."));
        return;
    }
    openNewer(QStringLiteral("TfrmLogin"), false);
    // flags is a reference, so a change made while the login window was open is seen here. If the
    // login was cancelled the flag is still off and no message appears. Switching the mode off,
    // above, needs no password.
    if (flags.ModoSuporte == 1)
        ui::Messages::warning(QStringLiteral("Modo Suporte Ativado..."));
}

#include "moc_U_Abertura.cpp"
