/*
 * Shows the logged user the messages sent or received by them, marks received ones as read, and
 * writes new ones. The window is either browsing or composing: setComposing switches between the
 * two by changing ModoAgenda_ and the enabled controls together, and the scroll and click handlers
 * test that mode before touching the message boxes. Both queries share one transaction, and
 * sending or marking commits through it at once. The user query serves two purposes, as the pick
 * list's rows and as the lookup of a typed code, so its SQL is replaced before each use. Leaving
 * the code box or the pick list is caught in eventFilter, which queues the matching handler.
 */
#include "shell/U_Agenda_IN.h"

#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/text/Format.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Messages.h"
#include "platform/ui/TextInput.h"
#include "shell/CommitOrUndo.h"
#include "shell/Session.h"
#include "shell/U_DM.h"

#include <QCloseEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString kNoAddressee = QStringLiteral("Escolha um usuário existente em \"Para:\" antes de enviar a mensagem.");

} // namespace

// The transaction is created first because both queries are built on it, and the queries before
// buildWindow because the grids are attached to them there. No query is opened here: the message
// query still needs its USUARIO parameter, which firstShow supplies.
TF_Agenda_IN::TF_Agenda_IN(QWidget* owner) : ui::Form(owner) {
    setObjectName(QStringLiteral("F_Agenda_IN"));
    setWindowTitle(QStringLiteral("Agenda Interna"));
    setEnterKeys(ui::EnterKeys::EnterOnly);

    db::Database& database = DM()->IBDatabase1();
    transaction_ = std::make_unique<db::Transaction>(database, db::TransactionParams::readCommitted(),
                                                     db::EndAction::Rollback);
    // Only the columns the list and the message show; the messages of this user alone.
    Qy_Agenda_ = std::make_unique<db::Query>(
        *transaction_, QStringLiteral("Select CODIGO, ORIGEM, ORIGEM_NOM, DESTINO, DESTINO_NOM, DATA, HORA, MENSAGEM, LIDO "
                                      "from AGENDA_I Where ORIGEM = :USUARIO or DESTINO = :USUARIO Order By CODIGO"));
    // BtEnviarClick fills the other fields of a new row but never CODIGO; the number comes from
    // this generator. As the list is ordered by CODIGO, newer messages come later.
    Qy_Agenda_->setGeneratorField(QStringLiteral("CODIGO"), QStringLiteral("GEN_AGENDA_I_ID"));
    // The users' codes and names only: the password hashes stay in the database.
    Qy_Usuario_ = std::make_unique<db::Query>(*transaction_, QStringLiteral("Select CODIGO, NOME from USUARIOS"));
    Qy_Usuario_->setReadOnly(true);
    buildWindow();
}

TF_Agenda_IN::~TF_Agenda_IN() = default;

// The controls start in the browsing state, set one by one to match what setComposing(false)
// gives: code box, "..." and "Enviar" disabled, text read-only. A control added to one place must
// be added to the other.
void TF_Agenda_IN::buildWindow() {
    auto* outer = new QVBoxLayout(this);
    auto* head = new QGridLayout;
    head->addWidget(new QLabel(QStringLiteral("Usuário:"), this), 0, 0);
    LbUsuario_ = new QLabel(this);
    LbUsuario_->setObjectName(QStringLiteral("LbUsuario"));
    head->addWidget(LbUsuario_, 0, 1, 1, 3);
    head->addWidget(new QLabel(QStringLiteral("Data"), this), 1, 0);
    LbData_ = new QLabel(this);
    LbData_->setObjectName(QStringLiteral("LbData"));
    head->addWidget(LbData_, 1, 1);
    head->addWidget(new QLabel(QStringLiteral("Horas:"), this), 1, 2);
    LbHora_ = new QLabel(this);
    LbHora_->setObjectName(QStringLiteral("LbHora"));
    head->addWidget(LbHora_, 1, 3);
    head->addWidget(new QLabel(QStringLiteral("Para:"), this), 2, 0);
    auto* addressee = new QHBoxLayout;
    EdPara_ = new ui::Edit(this);
    EdPara_->setObjectName(QStringLiteral("EdPara"));
    EdPara_->setMaxLength(5);
    EdPara_->setFixedWidth(70);
    EdPara_->setEnabled(false);
    EdPara_->installEventFilter(this);
    addressee->addWidget(EdPara_);
    BtUsuarios_ = new QToolButton(this);
    BtUsuarios_->setObjectName(QStringLiteral("BtUsuarios"));
    BtUsuarios_->setText(QStringLiteral("..."));
    BtUsuarios_->setEnabled(false);
    connectGuarded(BtUsuarios_, &QToolButton::clicked, [this] { BtUsuariosClick(); });
    addressee->addWidget(BtUsuarios_);
    LbNomePara_ = new QLabel(this);
    LbNomePara_->setObjectName(QStringLiteral("LbNomePara"));
    addressee->addWidget(LbNomePara_, 1);
    head->addLayout(addressee, 2, 1, 1, 3);
    head->addWidget(new QLabel(QStringLiteral("Texto:"), this), 3, 0, Qt::AlignTop);
    MemoTexto_ = new QPlainTextEdit(this);
    MemoTexto_->setObjectName(QStringLiteral("MemoTexto"));
    MemoTexto_->setReadOnly(true);
    MemoTexto_->setMinimumHeight(110);
    head->addWidget(MemoTexto_, 3, 1, 1, 3);
    head->setColumnStretch(3, 1);
    outer->addLayout(head);

    auto* buttons = new QHBoxLayout;
    BtIncluir_ = new QPushButton(QStringLiteral("Incluir"), this);
    BtIncluir_->setObjectName(QStringLiteral("BtIncluir"));
    connectGuarded(BtIncluir_, &QPushButton::clicked, [this] { BtIncluirClick(); });
    BtEnviar_ = new QPushButton(QStringLiteral("Enviar"), this);
    BtEnviar_->setObjectName(QStringLiteral("BtEnviar"));
    BtEnviar_->setEnabled(false);
    connectGuarded(BtEnviar_, &QPushButton::clicked, [this] { BtEnviarClick(); });
    BtSair_ = new QPushButton(QStringLiteral("Sair"), this);
    BtSair_->setObjectName(QStringLiteral("BtSair"));
    connect(BtSair_, &QPushButton::clicked, this, &QWidget::close);
    buttons->addWidget(BtIncluir_);
    buttons->addWidget(BtEnviar_);
    buttons->addStretch(1);
    buttons->addWidget(BtSair_);
    outer->addLayout(buttons);

    DBGrid1_ = new ui::DbGrid(this);
    DBGrid1_->setObjectName(QStringLiteral("DBGrid1"));
    QList<ui::GridColumn> columns;
    // An alignment left out stays at the empty default; of the five columns only LIDO, which holds
    // a single mark, asks to be centred.
    auto column = [&columns](const char* field, const char* title, int width, Qt::Alignment alignment = {}) {
        ui::GridColumn c;
        c.field = QString::fromUtf8(field);
        c.title = QString::fromUtf8(title);
        c.width = width;
        c.alignment = alignment;
        columns << c;
    };
    column("ORIGEM_NOM", "ORIGEM", 180);
    column("DESTINO_NOM", "DESTINO", 180);
    column("DATA", "DATA", 80);
    column("HORA", "HORA", 50);
    column("LIDO", "LIDO", 40, Qt::AlignCenter);
    DBGrid1_->setColumns(columns);
    DBGrid1_->setQuery(Qy_Agenda_.get());
    connectGuarded(DBGrid1_, &ui::DbGrid::cellClicked, [this] { messageClicked(); });
    outer->addWidget(DBGrid1_, 1);
    // Moving through the list with the keyboard shows the message without marking it.
    connectGuarded(Qy_Agenda_.get(), &db::Query::scrolled, [this] {
        // While a message is being written, the boxes hold the user's unsaved text. A cursor move
        // in this query, such as the one append may cause in BtEnviarClick, must not replace that
        // text with a stored row.
        if (ModoAgenda_.isEmpty())
            showCurrentMessage();
    });

    // The pick list belongs to no layout. It floats over the other controls at a fixed place, so
    // it needs a filled background, or the controls under it would show through.
    PanelUsuarios_ = new QFrame(this);
    PanelUsuarios_->setObjectName(QStringLiteral("PanelUsuarios"));
    // setFrameShape belongs to QFrame, while the member is used as a plain widget elsewhere; the
    // cast holds because the object was created as a QFrame just above.
    static_cast<QFrame*>(PanelUsuarios_)->setFrameShape(QFrame::StyledPanel);
    PanelUsuarios_->setAutoFillBackground(true);
    auto* panelLayout = new QVBoxLayout(PanelUsuarios_);
    DBGrid2_ = new ui::DbGrid(PanelUsuarios_);
    DBGrid2_->setObjectName(QStringLiteral("DBGrid2"));
    QList<ui::GridColumn> userColumns;
    for (const char* field : {"CODIGO", "NOME"}) {
        ui::GridColumn c;
        c.field = QString::fromUtf8(field);
        // The name column gets 220 and the code column 60. The title is chosen separately because
        // the field name CODIGO has no accent and its heading does.
        c.width = QLatin1String(field) == QLatin1String("NOME") ? 220 : 60;
        c.title = QLatin1String(field) == QLatin1String("NOME") ? QStringLiteral("NOME") : QStringLiteral("CÓDIGO");
        userColumns << c;
    }
    DBGrid2_->setColumns(userColumns);
    DBGrid2_->setQuery(Qy_Usuario_.get());
    DBGrid2_->installEventFilter(this);
    connectGuarded(DBGrid2_, &ui::DbGrid::rowDoubleClicked, [this] { chooseUser(); });
    panelLayout->addWidget(DBGrid2_);
    PanelUsuarios_->setGeometry(80, 90, 320, 200);
    PanelUsuarios_->hide();
    resize(620, 520);
}

// The parameter must be set before the message query opens, since it limits the rows to this user.
// Going to the last row shows the message with the highest CODIGO first; with no messages,
// showCurrentMessage leaves the boxes blank.
void TF_Agenda_IN::firstShow() {
    Qy_Usuario_->open();
    Qy_Agenda_->setParam(QStringLiteral("USUARIO"), shell::currentUser().codigo);
    Qy_Agenda_->open();
    Qy_Agenda_->last();
    LbUsuario_->setText(shell::currentUser().nome);
    showCurrentMessage();
    BtIncluir_->setFocus(Qt::OtherFocusReason);
}

void TF_Agenda_IN::closeEvent(QCloseEvent* event) {
    // A message or read mark was committed when it was made; nothing else is kept.
    Qy_Agenda_->close();
    Qy_Usuario_->close();
    ui::Form::closeEvent(event);
}

// Copies the current row into the boxes. A closed or empty query clears them, so nothing of an
// earlier message stays visible, and a null DATA gives a blank label. The addressee's code and
// name are not touched here.
void TF_Agenda_IN::showCurrentMessage() {
    if (!Qy_Agenda_->isActive() || Qy_Agenda_->isEmpty()) {
        LbData_->clear();
        LbHora_->clear();
        MemoTexto_->clear();
        return;
    }
    const db::Field& data = Qy_Agenda_->fieldByName(QStringLiteral("DATA"));
    LbData_->setText(data.isNull() ? QString() : text::dateToStr(data.asDate()));
    LbHora_->setText(Qy_Agenda_->fieldByName(QStringLiteral("HORA")).asString());
    MemoTexto_->setPlainText(Qy_Agenda_->fieldByName(QStringLiteral("MENSAGEM")).asString());
}

// The mode is kept as text: "1" while composing, empty while browsing, and the handlers test only
// whether it is empty. The message list is disabled during composing so that the user cannot move
// to another row halfway through a message.
void TF_Agenda_IN::setComposing(bool composing) {
    ModoAgenda_ = composing ? QStringLiteral("1") : QString();
    EdPara_->setEnabled(composing);
    BtUsuarios_->setEnabled(composing);
    BtIncluir_->setEnabled(!composing);
    BtEnviar_->setEnabled(composing);
    MemoTexto_->setReadOnly(!composing);
    DBGrid1_->setEnabled(!composing);
}

// The mode changes before anything is cleared or focused: a disabled code box could not take the
// focus. The date and time are taken once, here, and stored later from the labels, so a message
// carries the moment its writing began, not the moment it was sent.
void TF_Agenda_IN::BtIncluirClick() {
    const QDateTime now = QDateTime::currentDateTime();
    setComposing(true);
    LbData_->setText(text::dateToStr(now.date()));
    LbHora_->setText(text::timeToStr(now.time()));
    MemoTexto_->clear();
    EdPara_->clear();
    LbNomePara_->clear();
    EdPara_->setFocus(Qt::OtherFocusReason);
}

void TF_Agenda_IN::BtUsuariosClick() {
    PanelUsuarios_->show();
    PanelUsuarios_->raise();
    // findUser leaves the query narrowed to one code, so the full select is put back before the
    // list is opened.
    Qy_Usuario_->close();
    Qy_Usuario_->setSql(QStringLiteral("Select CODIGO, NOME from USUARIOS"));
    Qy_Usuario_->open();
    DBGrid2_->setFocus(Qt::OtherFocusReason);
}

void TF_Agenda_IN::chooseUser() {
    // Choosing by double click hides the list, which makes it lose the focus and queues this
    // method again from eventFilter. The second call finds the list hidden and stops here.
    if (PanelUsuarios_->isHidden())
        return;
    PanelUsuarios_->hide();
    // With no user to take, the code already typed stays as it was.
    if (Qy_Usuario_->isActive() && !Qy_Usuario_->isEmpty()) {
        EdPara_->setText(Qy_Usuario_->fieldByName(QStringLiteral("CODIGO")).asString());
        LbNomePara_->setText(Qy_Usuario_->fieldByName(QStringLiteral("NOME")).asString());
    }
    EdPara_->setFocus(Qt::OtherFocusReason);
}

// On success the query is left open on the user found, and callers read CODIGO and NOME from it
// straight afterwards. An unknown code leaves it open but empty, so the fields may be read only
// after a true result.
bool TF_Agenda_IN::findUser(const QString& codigo) {
    Qy_Usuario_->close();
    Qy_Usuario_->setSql(QStringLiteral("Select CODIGO, NOME from USUARIOS Where CODIGO = :CODIGO"));
    Qy_Usuario_->setParam(QStringLiteral("CODIGO"), codigo);
    Qy_Usuario_->open();
    return !Qy_Usuario_->isEmpty();
}

void TF_Agenda_IN::EdParaExit() {
    const QString codigo = EdPara_->text().trimmed();
    if (codigo.isEmpty()) {
        LbNomePara_->clear();
        return;
    }
    // An unknown code only blanks the name; the user is not stopped until BtEnviarClick checks
    // again.
    LbNomePara_->setText(findUser(codigo) ? Qy_Usuario_->fieldByName(QStringLiteral("NOME")).asString() : QString());
}

void TF_Agenda_IN::BtEnviarClick() {
    // The addressee is the user whose code the box holds, looked up now: a message is never stored
    // for nobody, nor for whichever user the list last stood on.
    const QString codigo = EdPara_->text().trimmed();
    if (codigo.isEmpty() || !findUser(codigo)) {
        LbNomePara_->clear();
        ui::Messages::warning(kNoAddressee);
        EdPara_->setFocus(Qt::OtherFocusReason);
        return;
    }
    const QString message = MemoTexto_->toPlainText();
    const QString foreign = ui::firstForeignCharacter(message);
    // The check comes before append, so a refused text leaves no half-made row in the list and
    // stays in the box for correction.
    if (!foreign.isEmpty()) {
        ui::Messages::warning(ui::foreignCharacterMessage(foreign));
        MemoTexto_->setFocus(Qt::OtherFocusReason);
        return;
    }
    const shell::LoggedUser& user = shell::currentUser();
    db::Query& agenda = *Qy_Agenda_;
    agenda.append();
    agenda.fieldByName(QStringLiteral("ORIGEM")).setAsString(user.codigo);
    agenda.fieldByName(QStringLiteral("ORIGEM_NOM")).setAsString(user.nome);
    // Code and name come from the row findUser has just found, so the two always belong together.
    agenda.fieldByName(QStringLiteral("DESTINO")).setAsString(Qy_Usuario_->fieldByName(QStringLiteral("CODIGO")).asString());
    agenda.fieldByName(QStringLiteral("DESTINO_NOM")).setAsString(Qy_Usuario_->fieldByName(QStringLiteral("NOME")).asString());
    // The label is read back as a date, so its text must stay in day/month/year form: "05/03/2024"
    // becomes 5 March 2024. Another format would give an invalid date.
    agenda.fieldByName(QStringLiteral("DATA")).setValue(QDate::fromString(LbData_->text(), QStringLiteral("dd/MM/yyyy")));
    // Only the first five characters are kept: a label reading "14:35:20" is stored as "14:35".
    agenda.fieldByName(QStringLiteral("HORA")).setAsString(LbHora_->text().left(5));
    agenda.fieldByName(QStringLiteral("MENSAGEM")).setAsString(message);
    if (!shell::postAndCommit(agenda, *transaction_)) {
        // Still being written, in the boxes only: the refused row goes, so that the next
        // "Enviar" writes the message once.
        if (agenda.isEditing())
            agenda.cancel();
        return;
    }
    // Reached only once the message is committed. "Incluir" must be enabled again before it can
    // receive the focus below.
    setComposing(false);
    showCurrentMessage();
    BtIncluir_->setFocus(Qt::OtherFocusReason);
}

// Only the addressee's click marks a message as read; a sender clicking their own sent message
// just sees it. If the mark cannot be saved, the edit is cancelled so the row does not stay in
// edit mode, and the message is still shown.
void TF_Agenda_IN::messageClicked() {
    db::Query& agenda = *Qy_Agenda_;
    if (!agenda.isActive() || agenda.isEmpty() || !ModoAgenda_.isEmpty())
        return;
    if (agenda.fieldByName(QStringLiteral("DESTINO")).asString() == shell::currentUser().codigo) {
        agenda.edit();
        agenda.fieldByName(QStringLiteral("LIDO")).setAsString(QStringLiteral("X"));
        if (!shell::postAndCommit(agenda, *transaction_) && agenda.isEditing())
            agenda.cancel();
    }
    showCurrentMessage();
}

bool TF_Agenda_IN::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // Switching to another window or opening a popup or menu also takes the focus away, but
        // the user has not finished with the control then, so no lookup or choice is made.
        const bool toAnotherControl = reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason &&
                                      reason != Qt::MenuBarFocusReason;
        // The handlers run through a zero timer, after the focus change has completed, because
        // they move the focus, hide the list or reopen a query themselves. The event itself is
        // passed on to the base class either way.
        if (watched == EdPara_ && toAnotherControl && EdPara_->isEnabled())
            QTimer::singleShot(0, this, ui::guarded([this] { EdParaExit(); }));
        else if (watched == DBGrid2_ && toAnotherControl)
            QTimer::singleShot(0, this, ui::guarded([this] { chooseUser(); }));
    }
    return ui::Form::eventFilter(watched, event);
}

#include "moc_U_Agenda_IN.cpp"
