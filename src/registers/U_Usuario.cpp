#include "registers/U_Usuario.h"

#include "platform/db/Error.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Messages.h"
#include "registers/SearchWindow.h"
#include "shell/PasswordHash.h"
#include "shell/KeyCounters.h"
#include "shell/Rights.h"
#include "shell/Session.h"
#include "shell/U_Abertura.h"

#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <tuple>

namespace {

registers::RegisterProfile userProfile() {
    registers::RegisterProfile p;
    p.objectName = QStringLiteral("F_Usuario");
    p.caption = QStringLiteral("Manutenção do Cadastro de Usuários");
    p.table = QStringLiteral("USUARIOS");
    p.keyField = QStringLiteral("CODIGO");   // numbered by the window at the save
    p.style = registers::RegisterStyle::List;
    p.keys = ui::EnterKeys::Full;
    p.deleteFailure = QStringLiteral("Houve erro na gravação!");
    return p;   // no position of the rights string guards its buttons
}

const char* const kPages[] = {"CADASTROS", "ROTINA DIARIA", "RELATÓRIOS", "FINANCEIRO", "UTILITÁRIOS", "OUTROS"};

QCheckBox* boldBox(const QString& text, const QString& objectName, QWidget* parent) {
    auto* box = new QCheckBox(text, parent);
    box->setObjectName(objectName);
    QFont f = box->font();
    f.setBold(true);
    box->setFont(f);
    return box;
}

} // namespace

TF_Usuario::TF_Usuario(QWidget* owner) : registers::RegisterFrame(userProfile(), owner) {
    db::Query& q = Query1();
    // The columns the window keeps; the modify statement addresses the row by the code it was
    // read with. The in-use mark of the login is left as it stands unless it is empty. An
    // alteration never writes back the password it read (a login may have replaced it by its hash
    // meanwhile); a password typed anew is written by a statement of its own before the post.
    q.setInsertSql(QStringLiteral("insert into USUARIOS (CODIGO, NOME, SENHA, LIBERA, MASTER, ALIAS_REMOTO) "
                                  "values (:CODIGO, :NOME, :SENHA, :LIBERA, :MASTER, :ALIAS_REMOTO)"));
    q.setModifySql(QStringLiteral("update USUARIOS set NOME = :NOME, LIBERA = :LIBERA, "
                                  "MASTER = :MASTER, ALIAS_REMOTO = coalesce(nullif(ALIAS_REMOTO, ''), :ALIAS_REMOTO) "
                                  "where CODIGO = :OLD_CODIGO"));
    q.setDeleteSql(QStringLiteral("delete from USUARIOS where CODIGO = :OLD_CODIGO"));
    connect(&q, &db::Query::stateChanged, this, [this] { followState(); });

    bt_sair()->setObjectName(QStringLiteral("Bt_Sair"));
    // No search: the users are all in the grid.
    arrangeToolbar({bt_inclui(), bt_alterar(), bt_excluir(), nullptr, bt_cancela(), bt_grava(), nullptr, bt_sair()});

    auto* layout = new QVBoxLayout(body());
    layout->setContentsMargins(0, 0, 0, 0);
    buildFields();
    buildRightPages();
    setBoxesEnabled(false);
    resize(788, 597);
}

TF_Usuario::~TF_Usuario() = default;

bool TF_Usuario::mayOpen() {
    const TF_Abertura* main = F_Abertura();
    return shell::userIsAdministrator() || (main && main->enteredWithServiceCode());
}

// ---------------------------------------------------------------- layout

void TF_Usuario::buildFields() {
    auto* top = new QHBoxLayout;
    static_cast<QVBoxLayout*>(body()->layout())->addLayout(top);

    auto* fields = new QGridLayout;
    top->addLayout(fields);
    auto* nameLabel = new QLabel(QStringLiteral("NOME"), body());
    DBEdit1_ = new ui::DbEdit(body());
    DBEdit1_->setObjectName(QStringLiteral("DBEdit1"));
    DBEdit1_->setField(&Query1(), QStringLiteral("NOME"));
    DBEdit1_->setMinimumWidth(260);
    nameLabel->setBuddy(DBEdit1_);
    addRecordControl(DBEdit1_);
    fields->addWidget(nameLabel, 0, 0);
    fields->addWidget(DBEdit1_, 1, 0, 1, 2);

    auto* passwordLabel = new QLabel(QStringLiteral("SENHA"), body());
    DBEdit2_ = new ui::Edit(body());
    DBEdit2_->setObjectName(QStringLiteral("DBEdit2"));
    DBEdit2_->setCharCase(ui::CharCase::Upper);
    DBEdit2_->setEchoMode(QLineEdit::Password);
    DBEdit2_->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));
    DBEdit2_->setMaximumWidth(140);
    DBEdit2_->setToolTip(QStringLiteral("Em branco, a senha gravada é mantida"));
    passwordLabel->setBuddy(DBEdit2_);
    addRecordControl(DBEdit2_);
    fields->addWidget(passwordLabel, 2, 0);
    fields->addWidget(DBEdit2_, 3, 0);

    CheckBox99_ = boldBox(QStringLiteral("MASTER"), QStringLiteral("CheckBox99"), body());
    CheckBox103_ = boldBox(QStringLiteral("Limpar todas as opções"), QStringLiteral("CheckBox103"), body());
    fields->addWidget(CheckBox99_, 4, 0);
    fields->addWidget(CheckBox103_, 4, 1);
    fields->setRowStretch(5, 1);
    connect(CheckBox99_, &QCheckBox::toggled, this, [this](bool ticked) {
        if (ticked)
            CheckBox99Click();
    });
    connect(CheckBox103_, &QCheckBox::toggled, this, [this](bool ticked) {
        if (ticked)
            CheckBox103Click();
    });

    DBGrid1_ = new ui::DbGrid(body());
    DBGrid1_->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1_->setQuery(&Query1());
    QList<ui::GridColumn> columns;
    for (const auto& [field, title, width] : {std::tuple{QStringLiteral("CODIGO"), QStringLiteral("CÓDIGO"), 70},
                                              std::tuple{QStringLiteral("NOME"), QStringLiteral("NOME"), 300}}) {
        ui::GridColumn c;
        c.field = field;
        c.title = title;
        c.width = width;
        columns << c;
    }
    DBGrid1_->setColumns(columns);
    DBGrid1_->setMinimumHeight(120);
    DBGrid1_->installEventFilter(this);
    connectGuarded(DBGrid1_, &ui::DbGrid::cellClicked, [this] { loadBoxes(); });
    connectGuarded(DBGrid1_, &ui::DbGrid::keyLetGo, [this] { loadBoxes(); });
    top->addWidget(DBGrid1_, 1);
}

void TF_Usuario::buildRightPages() {
    auto* layout = static_cast<QVBoxLayout*>(body()->layout());
    rightBoxes_.fill(nullptr, shell::kRightPositions);

    pages_ = new QTabWidget(body());
    pages_->setObjectName(QStringLiteral("PageControl1"));

    // Every box comes from the table of positions: the boxes of a register row side by side after
    // its label ("R" first, in a column of its own where the page has one), single boxes in two
    // columns below the rows.
    struct RowOfBoxes {
        QString label;
        bool hidden = true;
        QList<const shell::RightPosition*> boxes;
    };
    QHash<QString, QList<RowOfBoxes>> rowsOf;
    QHash<QString, QList<const shell::RightPosition*>> singlesOf;
    QHash<QString, bool> pageHasR;
    const shell::RightPosition* above = nullptr;
    for (const shell::RightPosition& p : shell::rightPositionsInLayoutOrder()) {
        const QString page = QString::fromUtf8(p.page);
        if (page.isEmpty()) {
            above = &p;
            continue;
        }
        const QString row = QString::fromUtf8(p.row);
        if (row.isEmpty()) {
            singlesOf[page].append(&p);
            continue;
        }
        QList<RowOfBoxes>& rows = rowsOf[page];
        auto it = std::find_if(rows.begin(), rows.end(), [&row](const RowOfBoxes& r) { return r.label == row; });
        if (it == rows.end()) {
            rows.append({row, true, {}});
            it = rows.end() - 1;
        }
        it->hidden = it->hidden && p.hidden;
        if (QLatin1String(p.caption) == QLatin1String("R")) {
            it->boxes.prepend(&p);
            pageHasR[page] = true;
        } else {
            it->boxes.append(&p);
        }
    }

    auto makeBox = [this](const shell::RightPosition& p, QWidget* parent) {
        auto* box = new QCheckBox(QString::fromUtf8(p.caption), parent);
        box->setObjectName(registers::rightBoxName(p.position));
        if (p.hidden)
            box->setVisible(false);   // on the page, loaded and saved, never shown
        rightBoxes_[p.position - 1] = box;
        return box;
    };

    for (const char* name : kPages) {
        const QString page = QString::fromUtf8(name);
        auto* pageWidget = new QWidget(pages_);
        pages_->addTab(pageWidget, page);
        auto* pageLayout = new QHBoxLayout(pageWidget);
        auto* column = new QVBoxLayout;
        pageLayout->addLayout(column, 1);
        auto* rowsGrid = new QGridLayout;
        rowsGrid->setVerticalSpacing(2);
        column->addLayout(rowsGrid);

        // Shown boxes first, so that the hidden ones leave no gaps between them.
        QList<const shell::RightPosition*> singles = singlesOf.value(page);
        std::stable_partition(singles.begin(), singles.end(), [](const shell::RightPosition* p) { return !p->hidden; });
        int line = 0;
        for (const RowOfBoxes& r : rowsOf.value(page)) {
            // A single box whose caption names the row stands as the row's label.
            QWidget* label = nullptr;
            for (int i = 0; i < singles.size() && !label; ++i)
                if (QString::fromUtf8(singles[i]->caption) == r.label)
                    label = makeBox(*singles.takeAt(i), pageWidget);
            if (!label)
                label = new QLabel(r.label, pageWidget);
            if (r.hidden)
                label->setVisible(false);
            rowsGrid->addWidget(label, line, 0);
            int next = pageHasR.value(page) ? 2 : 1;
            for (const shell::RightPosition* p : r.boxes) {
                const bool isR = QLatin1String(p->caption) == QLatin1String("R");
                rowsGrid->addWidget(makeBox(*p, pageWidget), line, isR ? 1 : next++);
            }
            ++line;
        }
        rowsGrid->setColumnStretch(rowsGrid->columnCount(), 1);

        auto* singlesGrid = new QGridLayout;
        singlesGrid->setVerticalSpacing(2);
        column->addLayout(singlesGrid);
        for (int i = 0; i < singles.size(); ++i)
            singlesGrid->addWidget(makeBox(*singles[i], pageWidget), i / 2, i % 2);
        column->addStretch(1);

        if (page == QLatin1String("CADASTROS")) {
            // The legend of the register rows.
            auto* legend = new QFrame(pageWidget);
            legend->setObjectName(QStringLiteral("Panel2"));
            legend->setFrameShape(QFrame::StyledPanel);
            auto* legendLayout = new QVBoxLayout(legend);
            for (const char* text : {"R = Relação (Impressão)", "I = Incluir", "A = Alterar", "E = Excluir",
                                     "C = Consultar", "Obs.: Se for marcada qualquer das opções, deverá  ser",
                                     "marcada a opção C"})
                legendLayout->addWidget(new QLabel(QString::fromUtf8(text), legend));
            pageLayout->addWidget(legend, 0, Qt::AlignTop);
        }
    }

    if (above)
        layout->addWidget(makeBox(*above, body()));
    layout->addWidget(pages_, 1);
}

QCheckBox* TF_Usuario::rightBox(int position) const {
    return position >= 1 && position <= rightBoxes_.size() ? rightBoxes_[position - 1] : nullptr;
}

QWidget* TF_Usuario::firstField() const { return DBEdit1_; }

// ---------------------------------------------------------------- who may open it

void TF_Usuario::showEvent(QShowEvent* event) {
    if (!accessChecked_) {
        accessChecked_ = true;
        refused_ = !mayOpen();
        if (refused_) {
            // Nothing of the users is read: the window says no and goes away.
            ui::Form::showEvent(event);
            refuseAndClose();
            return;
        }
    }
    if (refused_) {
        ui::Form::showEvent(event);
        return;
    }
    RegisterFrame::showEvent(event);
}

void TF_Usuario::refuseAndClose() {
    body()->setEnabled(false);
    for (QToolButton* b : findChildren<QToolButton*>())
        b->setEnabled(false);
    ui::Messages::showMessage(shell::refusal::standard);
    QTimer::singleShot(0, this, [this] { done(QDialog::Rejected); });
}

// ---------------------------------------------------------------- the frame's steps

void TF_Usuario::started() {
    setBoxesEnabled(false);
    loadBoxes();
    followState();
}

void TF_Usuario::followState() {
    // The grid would post a row being edited by moving off it, past the confirmation.
    const bool editing = Query1().isEditing();
    bt_alterar()->setEnabled(!editing);
    bt_excluir()->setEnabled(!editing);
    DBGrid1_->setEnabled(!editing);
    DBEdit2_->clear();
}

void TF_Usuario::included() {
    // A new user starts with no right and is no administrator, whoever the list showed before:
    // rights are given by ticking them, never copied unseen from another user.
    if (Query1().state() == db::DatasetState::Insert) {
        CheckBox99_->setChecked(false);
        setBoxes({});
    }
    editingStarted();
}

void TF_Usuario::altered() { editingStarted(); }

void TF_Usuario::editingStarted() {
    if (Query1().isEditing()) {
        setBoxesEnabled(true);
        DBEdit2_->clear();
    }
    followState();
}

void TF_Usuario::beforeCancel() { setBoxesEnabled(false); }

void TF_Usuario::cancelled() { followState(); }

void TF_Usuario::deleted() {
    loadBoxes();
    followState();
}

bool TF_Usuario::checkBeforeSave() {
    // A user is known by his name and logs in with his password: a record without either is
    // refused before the question, the box named, the record still in editing with its rights
    // open. An alteration with no password typed keeps the stored one.
    const auto refuse = [](const QString& text, QWidget* box) {
        ui::Messages::showMessage(text);
        ui::focusNamedBox(box);
        return false;
    };
    if (DBEdit1_->text().trimmed().isEmpty())
        return refuse(QStringLiteral("Informe o nome do usuário."), DBEdit1_);
    if (Query1().state() == db::DatasetState::Insert && DBEdit2_->text().isEmpty())
        return refuse(QStringLiteral("Informe a senha do usuário."), DBEdit2_);
    // The boxes are closed before the question, whatever the answer.
    setBoxesEnabled(false);
    return true;
}

QString TF_Usuario::highestCode() {
    // Locked until the new row is committed: an administrator saving at another workstation at
    // the same moment waits for it and then numbers after it.
    return shell::lockedHighestTextKey(IBTransaction1(), QStringLiteral("USUARIOS"), QStringLiteral("CODIGO"));
}

void TF_Usuario::beforePost() {
    db::Query& q = Query1();
    // A row being inserted is a new user, also when "&Alterar" started it on an empty list.
    const bool newUser = q.state() == db::DatasetState::Insert;
    if (newUser) {
        const QString highest = highestCode();
        const std::optional<QString> code = registers::nextUserCode(highest);
        if (!code) {
            static const QRegularExpression digits(QStringLiteral("^\\s*[0-9]+\\s*$"));
            if (!highest.isEmpty() && !digits.match(highest).hasMatch())
                ui::Messages::showMessage(QStringLiteral("O maior código de usuário gravado, \"%1\", não é um número: "
                                                         "corrija-o para que novos usuários possam ser numerados.")
                                              .arg(highest.trimmed()));
            else
                ui::Messages::showMessage(QStringLiteral("Não há mais códigos livres para novos usuários."));
            throw db::Abort();
        }
        q.fieldByName(QStringLiteral("CODIGO")).setAsString(*code);
    }
    q.fieldByName(QStringLiteral("LIBERA")).setAsString(registers::liberaFromBoxes(boxes()));
    q.fieldByName(QStringLiteral("MASTER")).setAsString(CheckBox99_->isChecked() ? QStringLiteral("S") : QStringLiteral("N"));
    db::Field& alias = q.fieldByName(QStringLiteral("ALIAS_REMOTO"));
    if (newUser || alias.asString().isEmpty())
        alias.setAsString(QStringLiteral("TMP_M"));
    // Only a typed password changes the stored one, and only its salted hash is kept.
    if (!DBEdit2_->text().isEmpty()) {
        const QString hash = shell::hashPassword(DBEdit2_->text());
        if (newUser) {
            q.fieldByName(QStringLiteral("SENHA")).setAsString(hash);
        } else {
            db::Statement st(IBTransaction1(), QStringLiteral("update USUARIOS set SENHA = :SENHA where CODIGO = :CODIGO"));
            st.bind(QStringLiteral("SENHA"), hash);
            st.bind(QStringLiteral("CODIGO"), q.fieldByName(QStringLiteral("CODIGO")).asString());
            st.execute();
        }
    }
}

// ---------------------------------------------------------------- the boxes

bool TF_Usuario::eventFilter(QObject* watched, QEvent* event) {
    if (watched == DBGrid1_ && event->type() == QEvent::FocusIn)
        ui::runGuarded([this] { loadBoxes(); });
    return RegisterFrame::eventFilter(watched, event);
}

void TF_Usuario::loadBoxes() {
    db::Query& q = Query1();
    if (!q.isActive() || q.isEditing())
        return;
    const bool hasRow = !q.isEmpty();
    setBoxes(registers::boxesFromLibera(hasRow ? q.fieldByName(QStringLiteral("LIBERA")).asString() : QString()));
    // Ticking the box applies its rule to the boxes just loaded.
    CheckBox99_->setChecked(hasRow && shell::isAdministrator(q.fieldByName(QStringLiteral("MASTER")).asString()));
}

registers::RightBoxes TF_Usuario::boxes() const {
    registers::RightBoxes b;
    for (int i = 0; i < rightBoxes_.size(); ++i)
        b[static_cast<size_t>(i)] = rightBoxes_[i]->isChecked();
    return b;
}

void TF_Usuario::setBoxes(const registers::RightBoxes& b) {
    for (int i = 0; i < rightBoxes_.size(); ++i)
        rightBoxes_[i]->setChecked(b[static_cast<size_t>(i)]);
}

void TF_Usuario::setBoxesEnabled(bool enabled) {
    for (QCheckBox* box : rightBoxes_)
        box->setEnabled(enabled);
    CheckBox99_->setEnabled(enabled);
    CheckBox103_->setEnabled(enabled);
}

void TF_Usuario::CheckBox99Click() { setBoxes(registers::withAdministratorTicked(boxes())); }

void TF_Usuario::CheckBox103Click() { setBoxes({}); }

#include "moc_U_Usuario.cpp"
