/*
 * Lists the products and stores, replaces or removes the JPEG picture of the current one. Grid,
 * navigator and both searches move the same query, list_, and its scrolled signal has
 * MostraImagem() read the picture of the row reached. Browsing runs in a read-only transaction, so
 * changes go through writePicture() on the database instead, and reopen() then reads the list
 * again to show what was stored. The list is opened at the first show and closed, with its
 * transaction ended, in done().
 */
#include "registers/U_Imagem.h"

#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DbNavigator.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Messages.h"
#include "platform/ui/SearchNote.h"
#include "platform/ui/TextInput.h"
#include "registers/ProductPicture.h"
#include "registers/SearchWindow.h"
#include "shell/CommitOrUndo.h"
#include "shell/Session.h"
#include "shell/U_DM.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

// IMAGEM is left out on purpose of the list: MostraImagem() reads it for one product at a time, so
// opening the list does not load every picture.
const QString listSql = QStringLiteral(
    "SELECT CODIGO, DESCRICAO, VL_VENDA, CUSTO, GRUPO, DTCAD, MARCA, UN, SALDO_M2, FORNECEDOR "
    "FROM PRODUTOS ORDER BY DESCRICAO");

// Read committed lets a reopened list see what writePicture() and other users have committed
// since, without starting a new transaction.
db::TransactionParams browsing() {
    db::TransactionParams p = db::TransactionParams::readCommitted();
    p.readOnly = true;
    return p;
}

} // namespace

// list_ is built on *transaction_, so transaction_ has to be declared before it in the class:
// members are initialized in the order of declaration, whatever the order written here.
TF_Imagem::TF_Imagem(QWidget* owner)
    : ui::Form(owner), transaction_(std::make_unique<db::Transaction>(DM()->IBDatabase1(), browsing())),
      list_(std::make_unique<db::Query>(*transaction_, listSql)) {
    setObjectName(QStringLiteral("F_Imagem"));
    setWindowTitle(QStringLiteral("Manutenção de Imagens no Cadastro de Produtos e Serviços"));
    setEnterKeys(ui::EnterKeys::EnterOnly);
    list_->setReadOnly(true);

    picture_ = new registers::PictureBox(this);
    picture_->setObjectName(QStringLiteral("Image1"));
    picture_->setFixedSize(320, 240);
    store_ = new QPushButton(QStringLiteral("Selecionar e Gravar Imagem"), this);
    store_->setObjectName(QStringLiteral("BitBtn1"));
    remove_ = new QPushButton(QStringLiteral("Excluir Imagem"), this);
    remove_->setObjectName(QStringLiteral("BitBtn2"));
    exit_ = new QPushButton(QStringLiteral("Sair"), this);
    exit_->setObjectName(QStringLiteral("BitBtn3"));
    // Push buttons in a Qt dialog are auto-default, and Enter in a search box could press one of
    // them; switched off, Enter cannot start storing or removing a picture.
    for (QPushButton* b : {store_, remove_, exit_})
        b->setAutoDefault(false);
    code_ = new QLabel(this);
    code_->setObjectName(QStringLiteral("DBText1"));
    navigator_ = new ui::DbNavigator(this);
    navigator_->setObjectName(QStringLiteral("DBNavigator1"));
    // Shares list_ with the grid, so a step here moves the grid's row and the other way round.
    navigator_->setQuery(list_.get());

    auto* side = new QVBoxLayout;
    side->addWidget(store_);
    side->addWidget(remove_);
    auto* codeRow = new QHBoxLayout;
    codeRow->addWidget(new QLabel(QStringLiteral("Código"), this));
    codeRow->addWidget(code_, 1);
    side->addLayout(codeRow);
    side->addWidget(navigator_);
    side->addStretch(1);
    side->addWidget(exit_);
    auto* top = new QHBoxLayout;
    top->addWidget(picture_);
    top->addLayout(side, 1);

    grid_ = new ui::DbGrid(this);
    grid_->setObjectName(QStringLiteral("DBGrid1"));
    grid_->setColumns({registers::searchColumn("CODIGO", QStringLiteral("CÓDIGO"), 70),
                       registers::searchColumn("DESCRICAO", QStringLiteral("DESCRIÇÃO"), 260),
                       registers::withFormat(registers::searchColumn("VL_VENDA", QStringLiteral("VALOR DE VENDA"), 100), QStringLiteral("#########,0.00")),
                       registers::withFormat(registers::searchColumn("CUSTO", QStringLiteral("CUSTO"), 90), QStringLiteral("#########,0.00")),
                       registers::searchColumn("GRUPO", QStringLiteral("GRUPO"), 120),
                       registers::searchColumn("DTCAD", QStringLiteral("DT. CADAST."), 90),
                       registers::searchColumn("MARCA", QStringLiteral("MARCA"), 110),
                       registers::searchColumn("UN", QStringLiteral("UN"), 40),
                       registers::searchColumn("SALDO_M2", QStringLiteral("SALDO"), 80),
                       registers::searchColumn("FORNECEDOR", QStringLiteral("FORNECEDOR"), 160)});
    grid_->setQuery(list_.get());

    codeSearch_ = new ui::Edit(this);
    codeSearch_->setObjectName(QStringLiteral("Edit1"));
    descriptionSearch_ = new ui::Edit(this);
    descriptionSearch_->setObjectName(QStringLiteral("Edit2"));
    auto* searches = new QHBoxLayout;
    searches->addWidget(new QLabel(QStringLiteral("Código"), this));
    searches->addWidget(codeSearch_);
    searches->addWidget(new QLabel(QStringLiteral("Descrição"), this));
    searches->addWidget(descriptionSearch_, 2);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(grid_, 1);
    layout->addLayout(searches);
    resize(900, 640);

    connectGuarded(store_, &QPushButton::clicked, [this] { GravarClick(); });
    connectGuarded(remove_, &QPushButton::clicked, [this] { ExcluirClick(); });
    connectGuarded(picture_, &registers::PictureBox::doubleClicked, [this] { ExcluirClick(); });
    connectGuarded(exit_, &QPushButton::clicked, [this] { close(); });
    connectGuarded(codeSearch_, &QLineEdit::textChanged,
                   [this](const QString& typed) { search(QStringLiteral("CODIGO"), typed); });
    connectGuarded(descriptionSearch_, &QLineEdit::textChanged,
                   [this](const QString& typed) { search(QStringLiteral("DESCRICAO"), typed); });
    note_ = ui::SearchNote::below(codeSearch_);
    // The picture follows the current product, however it was reached.
    connect(list_.get(), &db::Query::scrolled, this, [this] { ui::runGuarded([this] { MostraImagem(); }); });
}

// Closed here too, while the transaction it runs in still exists.
TF_Imagem::~TF_Imagem() { list_->close(); }

void TF_Imagem::showEvent(QShowEvent* event) {
    ui::Form::showEvent(event);
    // Qt can show a window more than once, for example after it was hidden; only the first show
    // loads the list, so later ones keep the current product.
    if (started_)
        return;
    started_ = true;
    ui::runGuarded([this] { reopen(QVariant()); });
}

// Closing first forces the rows to be read afresh. With a code the same product is looked up
// again; with a null one the list stays where opening left it, on the first description.
void TF_Imagem::reopen(const QVariant& code) {
    list_->close();
    list_->open();
    if (!code.isNull())
        list_->locate(QStringLiteral("CODIGO"), code);
    MostraImagem();
}

void TF_Imagem::MostraImagem() {
    // With no product there is nothing to read, and the picture and code of the last one must not
    // stay on screen.
    if (!list_->isActive() || list_->isEmpty()) {
        picture_->clearPicture();
        code_->clear();
        return;
    }
    const QVariant code = list_->fieldByName(QStringLiteral("CODIGO")).value();
    code_->setText(code.toString());
    // The picture is read for the product shown only, and decoded in memory.
    db::Statement st(*transaction_, QStringLiteral("SELECT IMAGEM FROM PRODUTOS WHERE CODIGO = :CODIGO"));
    st.bind(QStringLiteral("CODIGO"), code);
    st.openCursor();
    // A product without a row or with a null IMAGEM gives empty bytes, and these too go to
    // showPicture(), so the previous product's picture is not left standing.
    const QByteArray bytes = st.fetch() ? st.value(0).toByteArray() : QByteArray();
    st.closeCursor();
    picture_->showPicture(bytes);
}

// A null for bytes empties the column, which is how ExcluirClick() removes a picture.
bool TF_Imagem::writePicture(const QVariant& code, const QVariant& bytes) {
    return shell::writeOneRow(DM()->IBDatabase1(), QStringLiteral("UPDATE PRODUTOS SET IMAGEM = :IMAGEM WHERE CODIGO = :CODIGO"),
                              {{QStringLiteral("IMAGEM"), bytes}, {QStringLiteral("CODIGO"), code}});
}

void TF_Imagem::GravarClick() {
    if (!shell::requireAnyPosition({41, 42}))
        return;
    if (!list_->isActive() || list_->isEmpty())
        return;
    // Taken before the dialogs open, so the picture is written to, and the list returns to, the
    // product that was current at the click.
    const QVariant code = list_->fieldByName(QStringLiteral("CODIGO")).value();
    const QString file = ui::Messages::openFileName(
        QStringLiteral("Selecionar Imagem"),
        QStringLiteral("All (*.jpg *.jpeg);;JPEG Image File (*.jpg);;JPEG Image File (*.jpeg)"));
    // A cancelled dialog gives an empty name. A file that readJpegFile() refuses shows its reason
    // and is not offered for storing.
    if (!file.isEmpty()) {
        const registers::PictureFile picture = registers::readJpegFile(file);
        if (!picture.ok())
            ui::Messages::showMessage(picture.refusal);
        else if (ui::Messages::confirm(QStringLiteral("Deseja gravar este arquivo?")))
            writePicture(code, picture.bytes);
    }
    // In every case the products are read again and the same one shown, the searches emptied.
    {
        // Clearing a box emits textChanged, which would run search() with an empty text and move
        // the list; the blockers end with this block, before reopen().
        const QSignalBlocker blockCode(codeSearch_);
        const QSignalBlocker blockDescription(descriptionSearch_);
        codeSearch_->clear();
        descriptionSearch_->clear();
    }
    reopen(code);
}

// Reached from the button and from a double click on the picture, so the question below guards
// against an accidental one.
void TF_Imagem::ExcluirClick() {
    if (!shell::requireAnyPosition({41, 42}))
        return;
    if (!list_->isActive() || list_->isEmpty())
        return;
    const QVariant code = list_->fieldByName(QStringLiteral("CODIGO")).value();
    if (ui::Messages::confirm(QStringLiteral("Deseja Excluir Esta Imagem?")))
        writePicture(code, QVariant());
    reopen(QVariant());   // back on the first product by description
}

// Called at each change of either search box. It asks the database for the lowest matching code
// and moves the list there; if nothing matches, the current product stays and only the note is
// told.
void TF_Imagem::search(const QString& column, const QString& typed) {
    // The code column is compared as text, so typing 12 finds 12, 112 and 120.
    db::Statement st(*transaction_, QStringLiteral("SELECT FIRST 1 CODIGO FROM PRODUTOS WHERE UPPER(%1) LIKE :N ORDER BY CODIGO")
                                        .arg(column == QLatin1String("CODIGO") ? QStringLiteral("CODIGO")
                                                                               : QStringLiteral("DESCRICAO")));
    // The first % has no digit after it, so arg() leaves it and replaces %1: "telha" becomes
    // "%TELHA%", matching the UPPER() on the column. An emptied box gives "%%", which any non-null
    // value matches, so the lowest code is found.
    st.bind(QStringLiteral("N"), QStringLiteral("%%1%").arg(ui::applyCharCase(typed, ui::CharCase::Upper)));
    st.openCursor();
    const QVariant found = st.fetch() ? st.value(0) : QVariant();
    st.closeCursor();
    note_->follow(found.isNull());
    if (found.isNull())
        return;
    list_->locate(QStringLiteral("CODIGO"), found);
    MostraImagem();
}

// The query is closed before its transaction ends. Rolling back loses nothing, as the transaction
// only reads and the pictures were written outside it.
void TF_Imagem::done(int result) {
    ui::runGuarded([this] {
        list_->close();
        if (transaction_->isActive())
            transaction_->rollback();
    });
    ui::Form::done(result);
}

#include "moc_U_Imagem.cpp"
