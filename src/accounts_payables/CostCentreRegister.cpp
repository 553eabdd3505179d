/*
 * Lists, adds, changes, shows and deletes the CENTROCUSTO rows of one kind through a dataset the
 * caller owns. The register puts the dataset into insert or edit state and calls showData, where
 * the derived class opens its data dialog on the current row. The dialog's fields write straight
 * into that row, and the dialog either posts or cancels it, so register and dialog share the
 * dataset's state. Deletion takes another path: it runs as a write of its own, after which the
 * dataset is reopened.
 */
#include "accounts_payables/CostCentreRegister.h"

#include "accounts_payables/CashPosting.h"
#include "accounts_payables/CostCentres.h"
#include "accounts_payables/NewerWindowParts.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/Edit.h"
#include "platform/ui/KeyRules.h"
#include "platform/ui/Messages.h"
#include "shell/CommitOrUndo.h"
#include "registers/SearchWindow.h"
#include "shell/U_DM.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace accounts_payables {

namespace {


const QString kNoneSelected = QStringLiteral("Nenhum Lançamento selecionado, não é possível Excluir...");

QString requiredText(const QString& label) {
    return QStringLiteral("Campo ") + label + QStringLiteral(", deve ser preenchido obrigatoriamente...");
}

} // namespace

// The parameter is moved into kind_, so the body reads kind_ only. No search runs here:
// setSearchLines is virtual, and a call from this constructor would not reach the derived class's
// version.
CostCentreRegister::CostCentreRegister(CostCentreKind kind, db::Query& rows, QWidget* owner)
    : ui::Form(owner), kind_(std::move(kind)), rows_(rows) {
    setObjectName(kind_.objectName);
    setWindowTitle(kind_.caption);
    setEnterKeys(ui::EnterKeys::EnterOnly);

    auto* bar = new QHBoxLayout;
    btnNovo = ui::commandButton(this, "btnNovo", QStringLiteral("Novo"));
    btnAlterar = ui::commandButton(this, "btnAlterar", QStringLiteral("Alterar"));
    btnVisualizar = ui::commandButton(this, "btnVisualizar", QStringLiteral("Visualizar"));
    btnExcluir = ui::commandButton(this, "btnExcluir", QStringLiteral("Excluir"));
    btnFechar = ui::commandButton(this, "btnFechar", QStringLiteral("Fechar"));
    for (QPushButton* b : {btnNovo, btnAlterar, btnVisualizar, btnExcluir, btnFechar})
        bar->addWidget(b);
    bar->addStretch(1);

    auto* search = new QGroupBox(QStringLiteral("  Pesquisa  "), this);
    searchRow_ = new QHBoxLayout(search);
    auto* label = new QLabel(QStringLiteral("Descrição"), search);
    edtDescricao = new ui::Edit(search);
    edtDescricao->setObjectName(QStringLiteral("edtDescricao"));
    edtDescricao->setMaxLength(100);
    label->setBuddy(edtDescricao);
    btnPesquisar = ui::commandButton(search, "btnPesquisar", QStringLiteral("&Pesquisar"));
    searchRow_->addWidget(label);
    searchRow_->addWidget(edtDescricao, 1);
    searchRow_->addWidget(btnPesquisar);
    ui::keys::setEnterJob(edtDescricao, ui::keys::EnterJob::Searches);

    gridDados = new ui::DbGrid(this);
    gridDados->setObjectName(QStringLiteral("gridDados"));
    QList<ui::GridColumn> columns{registers::searchColumn("CCUCODIGO", QStringLiteral("Código"), 70),
                                  registers::searchColumn("CCUDESCRICAO", QStringLiteral("Descrição"), 380)};
    // Rows of level 0 would show the same level on every line, so the column is added only for a
    // kind whose new rows start above 0.
    if (kind_.newLevel > 0)
        columns << registers::searchColumn("CCUNIVEL", QStringLiteral("Nível"), 60);
    gridDados->setColumns(columns);
    gridDados->setQuery(&rows_);
    gridDados->setEditTriggers(QAbstractItemView::NoEditTriggers);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(search);
    layout->addWidget(gridDados, 1);
    resize(640, 480);

    connectGuarded(btnPesquisar, &QPushButton::clicked, [this] { btnPesquisarClick(); });
    connectGuarded(edtDescricao, &ui::Edit::returnPressed, [this] { btnPesquisarClick(); });
    connectGuarded(btnNovo, &QPushButton::clicked, [this] { btnNovoClick(); });
    connectGuarded(btnAlterar, &QPushButton::clicked, [this] { btnAlterarClick(); });
    connectGuarded(btnVisualizar, &QPushButton::clicked, [this] { btnVisualizarClick(); });
    connectGuarded(gridDados, &ui::DbGrid::rowDoubleClicked, [this] { btnVisualizarClick(); });
    connectGuarded(btnExcluir, &QPushButton::clicked, [this] { btnExcluirClick(); });
    connectGuarded(btnFechar, &QPushButton::clicked, [this] { close(); });
}

// The dataset outlives the window, so it is handed back with no grid attached, no edit pending and
// closed. The guard keeps a database error from leaving the destructor.
CostCentreRegister::~CostCentreRegister() {
    gridDados->setQuery(nullptr);
    ui::runGuarded([this] {
        if (rows_.isEditing())
            rows_.cancel();
        rows_.close();
    });
}

// Inserting at the button's index puts the control just before the search button; several controls
// keep the order in which they were added.
void CostCentreRegister::addSearchControl(QWidget* control) {
    searchRow_->insertWidget(searchRow_->indexOf(btnPesquisar), control);
}

// Starts with an empty description, so the first search lists the rows whatever their description.
void CostCentreRegister::firstShow() {
    edtDescricao->clear();
    btnPesquisarClick();
    edtDescricao->setFocus();
}

void CostCentreRegister::btnPesquisarClick() {
    // The dataset is closed first so that setSearchLines can change its selection; the parameter
    // is set after that, on the final SQL. Typing abc binds %abc%, and a % typed by the user works
    // as a wildcard too.
    rows_.close();
    setSearchLines();
    rows_.setParam(QStringLiteral("xDescricao"), QStringLiteral("%") + edtDescricao->text() + QStringLiteral("%"));
    rows_.open();
}

void CostCentreRegister::btnNovoClick() {
    // A row can be appended only to an open dataset, so a closed one is opened with the current
    // search.
    if (!rows_.isActive())
        btnPesquisarClick();
    rows_.append();
    // The level is set before the dialog opens because a dialog without a level field gives no way
    // to enter it; with that field, this is the starting value.
    rows_.fieldByName(QStringLiteral("CCUNIVEL")).setValue(kind_.newLevel);
    // dataDialogClosed follows as soon as showData returns, after a save and after a cancel alike,
    // so showData has to return only once its dialog is closed.
    showData(true);
    dataDialogClosed();
}

void CostCentreRegister::btnAlterarClick() {
    if (!rows_.isActive() || rows_.isEmpty())
        return;
    rows_.edit();
    showData(true);
    dataDialogClosed();
}

void CostCentreRegister::btnVisualizarClick() {
    if (!rows_.isActive() || rows_.isEmpty())
        return;
    // The row is shown without edit or append, so the dialog finds nothing pending to post or
    // cancel.
    showData(false);
}

void CostCentreRegister::btnExcluirClick() {
    if (!rows_.isActive() || rows_.isEmpty()) {
        ui::Messages::warning(kNoneSelected);
        return;
    }
    db::Transaction& tr = DM()->BcoDadosTransaction();
    // The code is copied out now, so the deletion works on this number and does not depend on
    // where the dataset stands later.
    const int code = static_cast<int>(rows_.fieldByName(QStringLiteral("CCUCODIGO")).asInteger());
    // This early check spares the user a question about a row that cannot go; deleteCostCentre's
    // own result, tested further down, is what decides.
    if (costCentreInUse(tr, code)) {
        ui::Messages::warning(kind_.inUse);
        return;
    }
    if (!ui::Messages::confirm(kind_.confirmDeletion, QStringLiteral("Exclusão"), ui::Button::No))
        return;
    bool deleted = false;
    // On a failed write the method leaves before the in-use message, so that a database failure is
    // not reported as a linked bill.
    if (!runWrite([&](db::Transaction& t) { deleted = deleteCostCentre(t, code); }, shell::kDeleteFailed))
        return;
    if (!deleted) {   // a bill was linked to it meanwhile
        ui::Messages::warning(kind_.inUse);
        return;
    }
    // The row was deleted outside this dataset, which would go on listing it until reopened.
    rows_.reopen();
}

// The row must already be in the state the caller wants, as the dialog calls neither edit nor
// append; the editable flag only governs the controls and the cancel button.
CostCentreDataDialog::CostCentreDataDialog(const QString& objectName, const QString& caption, db::Query& row,
                                           bool withLevel, bool editable, QWidget* owner)
    : ui::Form(owner), row_(row), editable_(editable) {
    setObjectName(objectName);
    setWindowTitle(caption);
    setEnterKeys(ui::EnterKeys::EnterOnly);

    grpDados = new QGroupBox(this);
    grpDados->setObjectName(QStringLiteral("grpDados"));
    auto* g = new QGridLayout(grpDados);
    g->addWidget(new QLabel(QStringLiteral("Código"), grpDados), 0, 0);
    lblCodigo = new QLabel(grpDados);
    lblCodigo->setObjectName(QStringLiteral("lblCodigo"));
    g->addWidget(lblCodigo, 0, 1);
    auto* description = new QLabel(QStringLiteral("Descrição"), grpDados);
    description->setObjectName(QStringLiteral("lblDescricao"));
    edtDescricao = new ui::DbEdit(grpDados);
    edtDescricao->setObjectName(QStringLiteral("edtDescricao"));
    edtDescricao->setField(&row_, QStringLiteral("CCUDESCRICAO"));
    description->setBuddy(edtDescricao);
    g->addWidget(description, 1, 0);
    g->addWidget(edtDescricao, 1, 1);
    // Without a level edtNivel stays null, and btnSalvarClick uses that to skip the level check.
    if (withLevel) {
        auto* level = new QLabel(QStringLiteral("Nível"), grpDados);
        level->setObjectName(QStringLiteral("lblNivel"));
        edtNivel = new ui::DbEdit(grpDados);
        edtNivel->setObjectName(QStringLiteral("edtNivel"));
        edtNivel->setField(&row_, QStringLiteral("CCUNIVEL"));
        level->setBuddy(edtNivel);
        g->addWidget(level, 2, 0);
        g->addWidget(edtNivel, 2, 1);
    }
    // Disabling the group box disables the fields inside it; the cancel button lies outside and
    // still closes the dialog.
    grpDados->setEnabled(editable_);

    btnSalvar = ui::commandButton(this, "btnSalvar", QStringLiteral("&Salvar"));
    btnCancelar = ui::commandButton(this, "btnCancelar", QStringLiteral("&Cancelar"));
    btnSalvar->setEnabled(editable_);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grpDados);
    layout->addLayout(buttonRow({btnSalvar, btnCancelar}));
    resize(460, 160);

    connectGuarded(btnSalvar, &QPushButton::clicked, [this] { btnSalvarClick(); });
    connectGuarded(btnCancelar, &QPushButton::clicked, [this] { btnCancelarClick(); });
}

CostCentreDataDialog::~CostCentreDataDialog() = default;

void CostCentreDataDialog::firstShow() {
    const db::Field& code = row_.fieldByName(QStringLiteral("CCUCODIGO"));
    // A new row has no code until it is posted, so the label stays blank for it.
    lblCodigo->setText(code.isNull() ? QString() : code.asString());
    edtDescricao->setFocus();
}

void CostCentreDataDialog::btnSalvarClick() {
    if (!row_.isEditing())
        return;
    // A description of spaces alone counts as empty.
    if (row_.fieldByName(QStringLiteral("CCUDESCRICAO")).asString().trimmed().isEmpty()) {
        ui::Messages::warning(requiredText(QStringLiteral("Descrição")));
        edtDescricao->setFocus();
        return;
    }
    // Levels start at 1 where the field exists, so 0 and negative values are refused. Rows of
    // level 0 come through a dialog without the field and pass.
    if (edtNivel && row_.fieldByName(QStringLiteral("CCUNIVEL")).asInteger() <= 0) {
        ui::Messages::warning(requiredText(QStringLiteral("Nível")));
        edtNivel->setFocus();
        return;
    }
    try {
        row_.post();   // committed at once; a new row draws its code
    } catch (const db::Error&) {
        ui::Messages::warning(shell::kWriteFailed);
        // Leaving before close keeps the dialog open, so the user can correct the row and save
        // again.
        return;
    }
    // A successful post has ended the edit, so the cancel in done finds nothing to undo.
    close();
}

// A dialog opened for viewing leaves the dataset alone here and only closes.
void CostCentreDataDialog::btnCancelarClick() {
    if (editable_ && row_.isEditing())
        row_.cancel();
    close();
}

// Catches the endings that bypass the cancel button, so the shared dataset does not go back to the
// register still in edit or insert state. Only the cancel is guarded; the base class's done comes
// after it as a step of its own.
void CostCentreDataDialog::done(int result) {
    ui::runGuarded([this] {
        if (row_.isEditing())
            row_.cancel();
    });
    ui::Form::done(result);
}

} // namespace accounts_payables

#include "moc_CostCentreRegister.cpp"
