/*
 * Lists the suppliers of the data module's shared query and runs the search, add, alter, view and
 * delete actions on it. A search rewrites two lines of the query's SQL and opens it again; the
 * other actions work on its current row or append one. Adding and altering put the dataset in
 * insert or edit state before the data window opens, and that window posts or cancels on the same
 * dataset. Because the query is shared, closing puts its SQL lines back and the destructor
 * detaches the grid.
 */
#include "registers/untFornecedor.h"

#include "platform/db/Error.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/Statement.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/Edit.h"
#include "platform/ui/KeyRules.h"
#include "platform/ui/Messages.h"
#include "registers/SearchWindow.h"
#include "registers/SupplierRules.h"
#include "registers/untFornecedorDados.h"
#include "shell/Session.h"
#include "shell/U_DM.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kRefusal = QStringLiteral("Usuário Não Autorizado..., Acesso Negado...");

const auto column = registers::searchColumn;

// The register's include, alter and delete rights, refused in a warning box.
bool granted(int position) {
    if (shell::userHasPosition(position))
        return true;
    // The refusal is shown here, so a caller simply returns when it gets false.
    shell::refuse(kRefusal, QStringLiteral("Atenção"));
    return false;
}

} // namespace

TfrmFornecedor::TfrmFornecedor(QWidget* owner) : ui::Form(owner) {
    setObjectName(QStringLiteral("frmFornecedor"));
    setWindowTitle(QStringLiteral("Cadastro de Fornecedores"));
    setEnterKeys(ui::EnterKeys::EnterOnly);

    auto* bar = new QHBoxLayout;
    auto button = [&](const char* name, const QString& caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        // Qt makes push buttons in a dialog auto-default, so Enter could click one of them; here
        // Enter in the name box has to search.
        b->setAutoDefault(false);
        bar->addWidget(b);
        return b;
    };
    btnNovo = button("btnNovo", QStringLiteral("Novo"));
    btnAlterar = button("btnAlterar", QStringLiteral("Alterar"));
    btnVisualizar = button("btnVisualizar", QStringLiteral("Visualizar"));
    btnExcluir = button("btnExcluir", QStringLiteral("Excluir"));
    btnFechar = button("btnFechar", QStringLiteral("Fechar"));
    bar->addStretch(1);

    auto* search = new QGroupBox(QStringLiteral("  Pesquisa  "), this);
    auto* s = new QHBoxLayout(search);
    cmbPesquisa = new QComboBox(search);
    cmbPesquisa->setObjectName(QStringLiteral("cmbPesquisa"));
    // The order matters: btnPesquisarClick takes index 1 as the trade name and every other index
    // as the company name.
    cmbPesquisa->addItems({QStringLiteral("Razão Social"), QStringLiteral("Nome Fantasia")});
    auto* nameLabel = new QLabel(QStringLiteral("Nome"), search);
    edtNome = new ui::Edit(search);
    edtNome->setObjectName(QStringLiteral("edtNome"));
    nameLabel->setBuddy(edtNome);
    btnPesquisar = new QPushButton(QStringLiteral("&Pesquisar"), search);
    btnPesquisar->setObjectName(QStringLiteral("btnPesquisar"));
    btnPesquisar->setAutoDefault(false);
    s->addWidget(cmbPesquisa);
    s->addWidget(nameLabel);
    s->addWidget(edtNome, 1);
    s->addWidget(btnPesquisar);
    ui::keys::setEnterJob(edtNome, ui::keys::EnterJob::Searches);

    gridFornecedor = new ui::DbGrid(this);
    gridFornecedor->setObjectName(QStringLiteral("gridFornecedor"));
    gridFornecedor->setColumns({column("CODIGO", QStringLiteral("Código"), 60),
                                column("DTCAD", QStringLiteral("Data Cadastro"), 90),
                                column("CGC", QStringLiteral("CNPJ / CPF"), 130),
                                column("RAZAO", QStringLiteral("Razão Social"), 220),
                                column("FANTAZIA", QStringLiteral("Nome Fantasia"), 180),
                                column("ENDERECO", QStringLiteral("Endereço"), 220),
                                column("BAIRRO", QStringLiteral("Bairro"), 120),
                                column("CIDADE", QStringLiteral("Cidade"), 120),
                                column("CEP", QStringLiteral("CEP"), 80),
                                column("UF", QStringLiteral("UF"), 30),
                                column("CONTATO", QStringLiteral("Contato"), 120),
                                column("TELEFONE", QStringLiteral("Telefone"), 110),
                                column("EMAIL", QStringLiteral("e-mail"), 160),
                                column("SITE", QStringLiteral("Site"), 140),
                                column("TIPO", QStringLiteral("Tipo"), 40),
                                column("OBS", QStringLiteral("Observação"), 200)});
    gridFornecedor->setQuery(DM()->qrFornecedor);
    // No editing in the grid itself: a supplier is changed in the data window, which is opened for
    // editing only behind the rights checks.
    gridFornecedor->setEditTriggers(QAbstractItemView::NoEditTriggers);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(search);
    layout->addWidget(gridFornecedor, 1);
    resize(900, 520);

    connectGuarded(btnPesquisar, &QPushButton::clicked, [this] { btnPesquisarClick(); });
    connectGuarded(btnNovo, &QPushButton::clicked, [this] { btnNovoClick(); });
    connectGuarded(btnAlterar, &QPushButton::clicked, [this] { btnAlterarClick(); });
    connectGuarded(btnVisualizar, &QPushButton::clicked, [this] { btnVisualizarClick(); });
    connectGuarded(btnExcluir, &QPushButton::clicked, [this] { btnExcluirClick(); });
    connectGuarded(btnFechar, &QPushButton::clicked, [this] { close(); });
    connectGuarded(gridFornecedor, &ui::DbGrid::rowDoubleClicked, [this] { btnVisualizarClick(); });
    connectGuarded(edtNome, &ui::Edit::returnPressed, [this] { btnPesquisarClick(); });
}

// The query belongs to the data module, not to this window, so the grid lets go of it before it is
// destroyed with the other child widgets.
TfrmFornecedor::~TfrmFornecedor() {
    gridFornecedor->setQuery(nullptr);
}

// Qt can send a show event more than once, for instance when a minimized window is restored.
// started_ limits the clearing and the first search to the first one, so a later show keeps the
// typed name and the current row.
void TfrmFornecedor::showEvent(QShowEvent* event) {
    ui::Form::showEvent(event);
    if (started_)
        return;
    started_ = true;
    ui::runGuarded([this] {
        edtNome->clear();
        btnPesquisarClick();
    });
    edtNome->setFocus();
}

// Closes the query, swaps its filter and order lines and opens it again. The typed name never
// enters the SQL text: it travels as the parameter xRazao, which both filters use. Typing "Silva"
// searches for "%Silva%"; an empty box gives "%%", which matches every name that is not null.
void TfrmFornecedor::btnPesquisarClick() {
    db::Query& q = *DM()->qrFornecedor;
    q.close();
    const bool byTradeName = cmbPesquisa->currentIndex() == 1;
    // Lines count from 0, so these are the third and fourth lines of the SQL; the query's text
    // must keep its filter and its order there.
    q.sql()[2] = byTradeName ? QStringLiteral("Where Fantazia like :xRazao") : QStringLiteral("Where Razao like :xRazao");
    q.sql()[3] = byTradeName ? QStringLiteral("order by Fantazia") : QStringLiteral("order by Razao");
    // As typed: the list search tells capitals from small letters.
    q.setParam(QStringLiteral("xRazao"), QStringLiteral("%") + edtNome->text() + QStringLiteral("%"));
    q.open();
}

// The caller chooses the dataset's state beforehand: insert or edit for an editable window,
// untouched for viewing. The call returns only after the window has closed.
void TfrmFornecedor::showData(bool editable) {
    TfrmFornecedorDados data(editable, this);
    data.showModal();
}

void TfrmFornecedor::btnNovoClick() {
    // Rights position 7 covers adding; altering checks 13 and deleting 19.
    if (!granted(7))
        return;
    db::Query& q = *DM()->qrFornecedor;
    q.append();
    // "2" is the value of "Jurídica" in the data window's type group, so a new supplier starts out
    // as a company.
    q.fieldByName(QStringLiteral("TIPO")).setValue(QStringLiteral("2"));
    showData(true);
}

void TfrmFornecedor::btnAlterarClick() {
    db::Query& q = *DM()->qrFornecedor;
    // Without a current row there is nothing to edit, so this returns silently, before the rights
    // check can show a refusal.
    if (!q.isActive() || q.isEmpty())
        return;
    if (!granted(13))
        return;
    // Must come before the window opens: its save button does nothing unless the dataset is being
    // edited.
    q.edit();
    showData(true);
}

// Needs no right and does not start an edit; a double click on a grid row ends up here too.
void TfrmFornecedor::btnVisualizarClick() {
    db::Query& q = *DM()->qrFornecedor;
    if (!q.isActive() || q.isEmpty())
        return;
    showData(false);
}

// The checks run from a selected row through the right and the payables to the user's
// confirmation, whose default answer is No. Only then is the row removed, and the log entry is
// written last, so a failed deletion leaves none.
void TfrmFornecedor::btnExcluirClick() {
    db::Query& q = *DM()->qrFornecedor;
    if (!q.isActive() || q.isEmpty()) {
        ui::Messages::warning(QStringLiteral("Nenhum Fornecedor selecionado, não é possível Excluir..."));
        return;
    }
    if (!granted(19))
        return;
    const int code = static_cast<int>(q.fieldByName(QStringLiteral("CODIGO")).asInteger());
    // Only payables keep a supplier from being deleted.
    db::Statement inUse(DM()->BcoDadosTransaction(), QStringLiteral("select first 1 CodFor from contasp where CodFor = :CODFOR"));
    inUse.bind(QStringLiteral("CODFOR"), QString::number(code));   // kept there as text
    inUse.openCursor();
    // One row is enough to refuse, hence "first 1": a successful fetch means that at least one
    // payable names this supplier.
    const bool used = inUse.fetch();
    inUse.closeCursor();
    if (used) {
        ui::Messages::warning(QStringLiteral("Fornecedor com movimentação no sistema, não é possível Excluir..."));
        return;
    }
    if (!ui::Messages::confirm(QStringLiteral("Deseja realmente Excluir esse Fornecedor?"), QStringLiteral("Exclusão"),
                               ui::Button::No))
        return;
    // Built before the removal, because afterwards the query no longer stands on this supplier and
    // its name could not be read.
    const QString entry = registers::supplierDeletionLog(code, q.fieldByName(QStringLiteral("RAZAO")).asString());
    try {
        q.remove();   // committed at once by the shared transaction
    } catch (const db::Error&) {
        ui::Messages::warning(QStringLiteral("Houve erro na exclusão!"));
        return;
    }
    DM()->GravaLog(entry);
}

// Puts back the company name filter and order and closes the query, so that its next user does not
// inherit a trade name search.
void TfrmFornecedor::restoreSearchLines() {
    db::Query& q = *DM()->qrFornecedor;
    q.sql()[2] = QStringLiteral("Where Razao like :xRazao");
    q.sql()[3] = QStringLiteral("order by Razao");
    q.close();
}

// The SQL lines are restored before the base class ends the dialog, whichever result it ends with.
void TfrmFornecedor::done(int result) {
    ui::runGuarded([this] { restoreSearchLines(); });
    ui::Form::done(result);
}

#include "moc_untFornecedor.cpp"
