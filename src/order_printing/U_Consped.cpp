/*
 * Searches quotes and orders, shows them in a grid with the items of the current one below, and
 * hands the chosen one to the order window. A search asks rules() for a statement built from the
 * buttons as they stand, and run() puts it in movimento_, whose current row drives itens_. Lost
 * marks, comments and product exchanges go through SearchActions, after which the query concerned
 * is read again. Closing leads to done(), which loads the current document unless cancel() has set
 * cancelled_ first.
 */
#include "order_printing/U_Consped.h"

#include "order_printing/ListPosition.h"
#include "order_printing/SearchActions.h"
#include "order_printing/U_Acompanhamento.h"
#include "order_printing/U_Pesqprod1.h"
#include "order_printing/U_Relped.h"
#include "orders_products/OrderStock.h"
#include "orders_products/SellerByName.h"
#include "orders_products/SellerRestriction.h"
#include "orders_products/OrderWindowBase.h"
#include "platform/db/Error.h"
#include "registers/ColumnTitles.h"
#include "registers/SearchWindow.h"
#include "platform/db/Query.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DbComboBox.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/Edit.h"
#include "platform/ui/MaskEdit.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Modal.h"
#include "platform/ui/SearchKeys.h"
#include "platform/ui/TextInput.h"
#include "shell/CommitOrUndo.h"
#include "shell/Session.h"
#include "shell/TREdit.h"
#include "shell/U_DM.h"

#include <QAction>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using order_printing::DocType;
using order_printing::DocumentKind;
using order_printing::SearchActions;

namespace {

// Radio buttons by number: the search modes and the document types.
enum Radio {
    // Each value is also the number in the button's object name, and its place in radios_ is one
    // less: rCliente = 1 is at index 0, rEntregues = 11 at index 10. A new value also needs the
    // list in buildControls made longer.
    rCliente = 1, rNumero = 2, rData = 3, rOrcamento = 4, rPedidos = 5, rTodos = 6, rOrigem = 7, rObra = 8,
    rContrato = 9, rAEntregar = 10, rEntregues = 11
};

// The document's number leads the order (it is one value here) so that the engine reads the items
// in order from the index on both columns.
const QString kItems = QStringLiteral(
    "SELECT I_VENDAS, N_VENDAS, OS, COD_PRODUTO, DESCRICAO, QTDE, COMPRIMENTO, LARGURA, QTDE_M2, TOTAL_VISTA "
    "FROM MOVIMENTO1 WHERE N_VENDAS = :CODIGO ORDER BY N_VENDAS, I_VENDAS");
const QString kNeedsRow = QStringLiteral("É Necessario Ter Pelo Menos um Item Selecionado...");
const QColor kYellow(Qt::yellow);

// Without a title the column takes the one registered for its field: column("VENDEDOR") looks its
// title up, column("OP", "PER") shows "PER".
ui::GridColumn column(const char* field, const QString& title = {}, const QString& format = {}) {
    return registers::withFormat(registers::searchColumn(field, title.isEmpty() ? registers::columnTitle(field) : title, 0), format);
}

// The slab search shows every column of the items, as the slab window stores them.
const QString kSlabItems = QStringLiteral(
    "SELECT I_VENDAS, N_VENDAS, COD_PRODUTO, DESCRICAO, QTDE, COMPRIMENTO, LARGURA, QTDE_M2, TOTAL_VISTA, AMBIENTE, UM, "
    "DATA, COND_PGTO, MARCA, N_FABRICANTE, VENDEDOR, ICMS, TOTAL_ICMS, PRECO_UNIT, PRECO_VISTA, PRECO_PRAZO, DESCONTO, "
    "TOTAL_PRAZO, COMISSAO_VISTA, COMISSAO_PRAZO, MAODEOBRA, GRUPO, TIPO_ITEM, CODCLI "
    "FROM MOVIMENTO1 WHERE N_VENDAS = :CODIGO ORDER BY N_VENDAS, I_VENDAS");

} // namespace

TF_Consped::TF_Consped(QWidget* owner) : TF_Consped(DocumentKind::Product, owner) {}

// The queries are built on *transaction_, and members are initialised in the order the class
// declares them, so transaction_ has to stay declared ahead of the queries. Read committed matters
// as well: SearchActions is given the database and not this transaction, and a list read again
// here must see what has been committed in the meantime.
TF_Consped::TF_Consped(DocumentKind kind, QWidget* owner)
    : ui::Form(owner), kind_(kind),
      transaction_(std::make_unique<db::Transaction>(DM()->IBDatabase1(), db::TransactionParams::readCommitted())),
      movimento_(std::make_unique<db::Query>(*transaction_)), itens_(std::make_unique<db::Query>(*transaction_)),
      vendedores_(std::make_unique<db::Query>(*transaction_)), arquitetos_(std::make_unique<db::Query>(*transaction_)) {
    const bool slab = kind == DocumentKind::Slab;
    setObjectName(slab ? QStringLiteral("F_Conspedd") : QStringLiteral("F_Consped"));
    setWindowTitle(QStringLiteral("Pesquisa de Orçamentos e Pedidos"));
    setEnterKeys(ui::EnterKeys::EnterOnly);
    for (db::Query* q : {movimento_.get(), itens_.get(), vendedores_.get(), arquitetos_.get()})
        q->setReadOnly(true);
    itens_->setSql(slab ? kSlabItems : kItems);
    // The :CODIGO of the item statement takes its value from the field of that name in the current
    // row of movimento_, so a statement given to run() has to select CODIGO.
    itens_->setMasterSource(movimento_.get(), QStringLiteral("CODIGO"));
    vendedores_->setSql(QStringLiteral("SELECT NOME FROM FUNCIONARIOS WHERE SETOR = '1' ORDER BY NOME"));
    arquitetos_->setSql(QStringLiteral("SELECT DESCRICAO, TELEFONE, CELULAR FROM ARQUITETO ORDER BY DESCRICAO"));
    // The controls come last because the combo boxes and the grids are attached to the queries set
    // up above.
    buildControls();
}

TF_Consped::~TF_Consped() = default;

// Creates the controls, then the layouts, then the connections. The order counts: the bottom row
// takes its buttons out of buttons_, and the connections need the controls they name. Product and
// slab windows share this code; a slab window leaves out the contract search, the two delivery
// types and the follow-up entry, so code that touches those tests for null.
void TF_Consped::buildControls() {
    // Radio buttons are exclusive among siblings, so the parent passed here decides the group. The
    // search modes under modeBox and the document types under typeBox each keep a choice of their
    // own.
    auto radio = [this](int n, const QString& caption, QWidget* parent) {
        auto* r = new QRadioButton(caption, parent);
        r->setObjectName(QStringLiteral("RadioButton%1").arg(n));
        radios_[n - 1] = r;
        return r;
    };
    // All eleven places must exist first, because the lambda above assigns by index. A slab window
    // fills eight of them, five modes and three types; numbers 9 to 11 stay null there, and
    // checked() takes null as not checked.
    for (int i = 0; i < 11; ++i)
        radios_ << nullptr;
    // Edit1 takes the customer or work site, Edit2 the number, Edit3 the comment; Edit4 and Edit5
    // show the product being exchanged, Edit6 and Edit7 take the one replacing it. They are
    // created on the window and move to their boxes and panels below. The index is the number less
    // one, so edits_[5] is Edit6.
    for (int i = 1; i <= 7; ++i) {
        auto* e = new ui::Edit(this);
        e->setObjectName(QStringLiteral("Edit%1").arg(i));
        edits_ << e;
    }

    const bool slab = kind_ == DocumentKind::Slab;
    auto* modeBox = new QGroupBox(QStringLiteral("Pesquisar por"), this);
    auto* modeLayout = new QGridLayout(modeBox);
    // The slab documents have no contract search and no delivery types.
    const QList<QPair<int, QString>> modes =
        slab ? QList<QPair<int, QString>>{{rCliente, QStringLiteral("Cliente")}, {rObra, QStringLiteral("Por Obra")},
                                          {rNumero, QStringLiteral("Número")}, {rOrigem, QStringLiteral("Número de Origem")},
                                          {rData, QStringLiteral("Data")}}
             : QList<QPair<int, QString>>{{rCliente, QStringLiteral("Cliente")}, {rObra, QStringLiteral("P/Obra")},
                                          {rNumero, QStringLiteral("Número")}, {rOrigem, QStringLiteral("N. Origem")},
                                          {rContrato, QStringLiteral("Contrato")}, {rData, QStringLiteral("Data")}};
    for (int i = 0; i < modes.size(); ++i)
        modeLayout->addWidget(radio(modes[i].first, modes[i].second, modeBox), 0, i);
    radios_[rCliente - 1]->setChecked(true);
    modeLayout->addWidget(new QLabel(QStringLiteral("Cliente/Obra"), modeBox), 1, 0);
    modeLayout->addWidget(edits_[0], 1, 1, 1, 5);
    modeLayout->addWidget(new QLabel(QStringLiteral("Número:"), modeBox), 2, 0);
    modeLayout->addWidget(edits_[1], 2, 1);
    mask1_ = new ui::MaskEdit(modeBox);
    mask1_->setObjectName(QStringLiteral("MaskEdit1"));
    mask2_ = new ui::MaskEdit(modeBox);
    mask2_->setObjectName(QStringLiteral("MaskEdit2"));
    order_printing::makeDateBox(*mask1_);
    order_printing::makeDateBox(*mask2_);
    modeLayout->addWidget(new QLabel(QStringLiteral("Período:"), modeBox), 2, 2);
    modeLayout->addWidget(mask1_, 2, 3);
    modeLayout->addWidget(new QLabel(QStringLiteral("Até"), modeBox), 2, 4);
    modeLayout->addWidget(mask2_, 2, 5);
    // The window starts in the customer mode, so only the text box is open until modeChosen
    // switches the boxes.
    edits_[1]->setEnabled(false);
    fitSearchBoxes(rCliente);
    mask1_->setEnabled(false);
    mask2_->setEnabled(false);

    auto* typeBox = new QGroupBox(QStringLiteral("Tipo"), this);
    auto* typeLayout = new QGridLayout(typeBox);
    QList<QPair<int, QString>> types = {{rOrcamento, QStringLiteral("Orçamento")},
                                        {rPedidos, slab ? QStringLiteral("Pedido") : QStringLiteral("Pedidos")},
                                        {rTodos, QStringLiteral("Todos")}};
    if (!slab)
        types << QPair<int, QString>{rAEntregar, QStringLiteral("A Entregar")} << QPair<int, QString>{rEntregues, QStringLiteral("Entregues")};
    // Three buttons to a row: "A Entregar" at i = 3 starts row 1 and "Entregues" at i = 4 stands
    // beside it. The check boxes are in row 2, which stays free for up to six types.
    for (int i = 0; i < types.size(); ++i)
        typeLayout->addWidget(radio(types[i].first, types[i].second, typeBox), i / 3, i % 3);
    radios_[rOrcamento - 1]->setChecked(true);
    loss_ = new QCheckBox(QStringLiteral("Prejuízo"), typeBox);
    loss_->setObjectName(QStringLiteral("CheckBox1"));
    noMarked_ = new QCheckBox(QStringLiteral("Não imprimir marcados"), typeBox);
    noMarked_->setObjectName(QStringLiteral("CheckBox2"));
    typeLayout->addWidget(loss_, 2, 0);
    typeLayout->addWidget(noMarked_, 2, 1, 1, 2);

    auto* filterBox = new QWidget(this);
    auto* filterLayout = new QGridLayout(filterBox);
    sellerBox_ = new ui::DbLookupComboBox(filterBox);
    sellerBox_->setObjectName(QStringLiteral("DBLookupComboBox1"));
    // Key and shown text are the same column, so keyValue() gives the seller's name itself, and
    // that is what bySeller receives. The architect box works the same way with DESCRICAO.
    sellerBox_->setListSource(vendedores_.get(), QStringLiteral("NOME"), QStringLiteral("NOME"));
    architectBox_ = new ui::DbLookupComboBox(filterBox);
    architectBox_->setObjectName(QStringLiteral("DBLookupComboBox2"));
    architectBox_->setListSource(arquitetos_.get(), QStringLiteral("DESCRICAO"), QStringLiteral("DESCRICAO"));
    filterLayout->addWidget(new QLabel(QStringLiteral("Funcionário:"), filterBox), 0, 0);
    filterLayout->addWidget(sellerBox_, 0, 1);
    filterLayout->addWidget(new QLabel(QStringLiteral("Arquiteto:"), filterBox), 1, 0);
    filterLayout->addWidget(architectBox_, 1, 1);

    grid_ = new ui::DbGrid(this);
    grid_->setObjectName(QStringLiteral("EvDBGrid3D1"));
    grid_->setQuery(movimento_.get());
    grid_->setColumns({column("OP", QStringLiteral("PER")), column("CODIGO", QStringLiteral("NÚMERO")),
                       column("ORC_ORIGEM", QStringLiteral("N. ORIGEM")), column("NOMCLI", QStringLiteral("CLIENTE")),
                       column("VALOR", {}, QStringLiteral("########,0.00")), column("VENDEDOR"), column("DATA"),
                       column("CONTRATO"), column("OBRA"), column("OBS"), column("ARQUITETO"), column("TIPO_ATEND"),
                       column("ENTREGA"), column("DESCONTO"), column("MAODEOBRA"), column("COMISSAO_ARQ"),
                       column("COMISSAO_VEN"), column("DATA_PGTO")});
    // An order without a delivery manifest stands out, from "PER" to "OBRA"; the slab search
    // alternates its rows' colours.
    if (slab)
        grid_->setAlternatingRowColors(true);
    else
        grid_->setCellStyler([this](int row, int col, ui::CellStyle& style) {
        // Columns 0 to 8 are OP to OBRA in the order set above. The test goes by position, so a
        // column moved or inserted there shifts what gets coloured.
        if (col > 8)
            return;
        const auto* m = grid_->queryModel();
        // Both fields are read from the query's row and are not among the columns shown, so the
        // list statement has to select them. TIPO "2" marks an order; a quote carries "1" and
        // stays plain.
        if (m->value(row, QStringLiteral("TIPO")).toString() == QLatin1String("2") &&
            m->value(row, QStringLiteral("ROMANEIO")).isNull()) {
            style.background = kYellow;
            style.foreground = Qt::black;
        }
    });
    itemGrid_ = new ui::DbGrid(this);
    itemGrid_->setObjectName(QStringLiteral("DBGrid2"));
    itemGrid_->setQuery(itens_.get());
    if (slab) {
        itemGrid_->setColumns(
            {column("COD_PRODUTO", QStringLiteral("CÓDIGO")), column("DESCRICAO", QStringLiteral("DESCRIÇÃO")), column("QTDE"),
             column("COMPRIMENTO", QStringLiteral("COMP.")), column("LARGURA", QStringLiteral("LARG.")),
             column("QTDE_M2", QStringLiteral("M2")), column("TOTAL_VISTA", QStringLiteral("VALOR")), column("AMBIENTE"),
             column("UM"), column("N_VENDAS", QStringLiteral("NUMERO")), column("DATA"), column("COND_PGTO"), column("MARCA"),
             column("N_FABRICANTE"), column("VENDEDOR"), column("ICMS"), column("TOTAL_ICMS"), column("PRECO_UNIT"),
             column("PRECO_VISTA"), column("PRECO_PRAZO"), column("DESCONTO"), column("TOTAL_PRAZO"),
             column("COMISSAO_VISTA"), column("COMISSAO_PRAZO"), column("MAODEOBRA"), column("GRUPO"), column("TIPO_ITEM"),
             column("I_VENDAS"), column("CODCLI", QStringLiteral("COD. CLIENTE"))});
    } else {
        itemGrid_->setColumns({column("OS", QStringLiteral("OE")), column("COD_PRODUTO", QStringLiteral("CÓDIGO")),
                               column("DESCRICAO", QStringLiteral("DESCRIÇÃO")), column("QTDE"),
                               column("COMPRIMENTO", QStringLiteral("COMP.")), column("LARGURA", QStringLiteral("LARG.")),
                               column("QTDE_M2", QStringLiteral("M2")), column("TOTAL_VISTA", QStringLiteral("VALOR"))});
    }
    // An item with a production mark stands out, from "OE" to "M2".
    if (!slab)
        itemGrid_->setCellStyler([this](int row, int col, ui::CellStyle& style) {
        // Position 6 is QTDE_M2 in the list above, so only the value column after it stays
        // uncoloured.
        if (col > 6)
            return;
        if (!itemGrid_->queryModel()->value(row, QStringLiteral("OS")).toString().isEmpty()) {
            style.background = kYellow;
            style.foreground = Qt::black;
        }
    });

    auto* contacts = new QGridLayout;
    // The number becomes the object name and the key in labels_, by which gridClicked fills the
    // labels: 13, 15 and 17 for the customer's name and phones, 9, 10 and 11 for the architect's,
    // 27 and 28 for a caption and the text of COLOCADOR.
    auto label = [this, contacts](int n, int row, int col) {
        auto* l = new QLabel(this);
        l->setObjectName(QStringLiteral("Label%1").arg(n));
        labels_.insert(n, l);
        contacts->addWidget(l, row, col);
    };
    contacts->addWidget(new QLabel(QStringLiteral("Cliente:"), this), 0, 0);
    label(13, 0, 1);
    contacts->addWidget(new QLabel(QStringLiteral("Fone:"), this), 0, 2);
    label(15, 0, 3);
    contacts->addWidget(new QLabel(QStringLiteral("Celular:"), this), 0, 4);
    label(17, 0, 5);
    contacts->addWidget(new QLabel(QStringLiteral("Arquiteto:"), this), 1, 0);
    label(9, 1, 1);
    contacts->addWidget(new QLabel(QStringLiteral("Fone:"), this), 1, 2);
    label(10, 1, 3);
    contacts->addWidget(new QLabel(QStringLiteral("Celular:"), this), 1, 4);
    label(11, 1, 5);
    label(27, 2, 0);
    label(28, 2, 1);

    auto button = [this](int n, const QString& caption, QWidget* parent) {
        auto* b = new QPushButton(caption, parent);
        b->setObjectName(QStringLiteral("BitBtn%1").arg(n));
        // Push buttons in a Qt dialog are auto-default, so Enter in a search box could press one
        // of them.
        b->setAutoDefault(false);
        buttons_.insert(n, b);
        return b;
    };
    commentPanel_ = new QGroupBox(this);
    commentPanel_->setObjectName(QStringLiteral("Panel2"));
    auto* commentLayout = new QHBoxLayout(commentPanel_);
    commentLayout->addWidget(new QLabel(QStringLiteral("Comentário:"), commentPanel_));
    edits_[2]->setParent(commentPanel_);
    edits_[2]->setMaxLength(250);
    commentLayout->addWidget(edits_[2], 1);
    commentLayout->addWidget(button(3, QStringLiteral("Gravar"), commentPanel_));
    commentLayout->addWidget(button(4, QStringLiteral("Sair"), commentPanel_));
    commentPanel_->setVisible(false);

    exchangePanel_ = new QGroupBox(this);
    exchangePanel_->setObjectName(QStringLiteral("Panel3"));
    auto* exchangeLayout = new QGridLayout(exchangePanel_);
    quantity1_ = new TRealEdit(exchangePanel_);
    quantity1_->setObjectName(QStringLiteral("RealEdit1"));
    quantity2_ = new TRealEdit(exchangePanel_);
    quantity2_->setObjectName(QStringLiteral("RealEdit2"));
    // The two quantities are for display: showExchangeFigures sets them, and the user cannot type
    // into them.
    for (TRealEdit* q : {quantity1_, quantity2_}) {
        q->SetFormatSize(QStringLiteral("10.2"));
        q->setEnabled(false);
    }
    for (int i = 3; i <= 6; ++i)
        edits_[i]->setParent(exchangePanel_);
    // The product leaving the item is shown and cannot be typed over; the code and description of
    // its replacement can.
    edits_[3]->setReadOnly(true);
    edits_[4]->setReadOnly(true);
    edits_[6]->setMaxLength(60);
    exchangeLayout->addWidget(new QLabel(QStringLiteral("Código"), exchangePanel_), 0, 1);
    exchangeLayout->addWidget(new QLabel(QStringLiteral("Descrição"), exchangePanel_), 0, 2);
    exchangeLayout->addWidget(new QLabel(QStringLiteral("Qtde"), exchangePanel_), 0, 3);
    exchangeLayout->addWidget(edits_[3], 1, 1);
    exchangeLayout->addWidget(edits_[4], 1, 2);
    exchangeLayout->addWidget(quantity1_, 1, 3);
    exchangeLayout->addWidget(new QLabel(QStringLiteral("Trocar Por:"), exchangePanel_), 2, 0);
    exchangeLayout->addWidget(edits_[5], 2, 1);
    exchangeLayout->addWidget(edits_[6], 2, 2);
    exchangeLayout->addWidget(quantity2_, 2, 3);
    exchangeLayout->addWidget(button(8, QStringLiteral("?"), exchangePanel_), 2, 4);
    exchangeLayout->addWidget(button(6, QStringLiteral("Gravar"), exchangePanel_), 3, 2);
    exchangeLayout->addWidget(button(7, QStringLiteral("Sair"), exchangePanel_), 3, 3);
    exchangePanel_->setVisible(false);

    auto* lost = button(2, QStringLiteral("Perdido"), this);
    lost->setToolTip(QStringLiteral("Considerar orçamento como perdido. (Fazer anotaçao em comentário)"));
    button(5, QStringLiteral("Comentário"), this);
    button(1, QStringLiteral("&Retornar"), this);

    popup_ = new QMenu(this);
    popup_->setObjectName(QStringLiteral("PopupMenu1"));
    print_ = popup_->addAction(QStringLiteral("Imprimir"));
    print_->setObjectName(QStringLiteral("Imprimir1"));
    exchange_ = popup_->addAction(QStringLiteral("Alterar Pedido"));
    exchange_->setObjectName(QStringLiteral("AlterarPedido1"));
    // The window opens on the quotes, and an exchange is for orders. typeChosen shows the entry
    // once the orders are listed and the user is an administrator.
    exchange_->setVisible(false);
    if (!slab) {
        followUp_ = popup_->addAction(QStringLiteral("Acompanhamento"));
        followUp_->setObjectName(QStringLiteral("Acompanhamento1"));
    }

    auto* top = new QHBoxLayout;
    top->addWidget(modeBox, 3);
    top->addWidget(typeBox, 2);
    top->addWidget(filterBox, 2);
    auto* bottom = new QHBoxLayout;
    bottom->addLayout(contacts, 1);
    bottom->addWidget(buttons_[2]);
    bottom->addWidget(buttons_[5]);
    bottom->addWidget(buttons_[1]);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(grid_, 3);
    layout->addWidget(commentPanel_);
    layout->addWidget(exchangePanel_);
    panels_ = new QVBoxLayout;
    layout->addLayout(panels_);
    layout->addWidget(itemGrid_, 2);
    layout->addLayout(bottom);
    resize(1000, 680);

    // These connections use clicked, which setChecked does not emit. Code that checks a button
    // itself, as lossToggled and noMarkedToggled do, therefore has to call typeChosen or
    // modeChosen afterwards.
    for (int n : {rOrcamento, rPedidos, rTodos, rAEntregar, rEntregues})
        if (radios_[n - 1])
            connectGuarded(radios_[n - 1], &QRadioButton::clicked, [this] { typeChosen(); });
    for (int n : {rCliente, rObra, rNumero, rOrigem, rContrato, rData})
        if (radios_[n - 1])
            connectGuarded(radios_[n - 1], &QRadioButton::clicked, [this, n] { modeChosen(n); });
    connectGuarded(loss_, &QCheckBox::clicked, [this](bool on) { lossToggled(on); });
    connectGuarded(noMarked_, &QCheckBox::clicked, [this](bool on) { noMarkedToggled(on); });
    // textEdited is emitted for typing but not for setText, so each change the user makes runs a
    // search and text set by the program runs none.
    connectGuarded(edits_[0], &QLineEdit::textEdited, [this](const QString& t) { textTyped(t); });
    connectGuarded(edits_[1], &QLineEdit::textEdited, [this](const QString& t) { numberTyped(t); });
    connectGuarded(sellerBox_, &ui::DbLookupComboBox::keyChosen, [this] { sellerChosen(false); });
    connectGuarded(architectBox_, &ui::DbLookupComboBox::keyChosen, [this] { architectChosen(); });
    // eventFilter handles what has no signal connected here: leaving the second date box, a key
    // released in the seller box and the context menu of the grid. The grid's viewport is watched
    // besides the grid itself, because a right click on the rows arrives there.
    sellerBox_->installEventFilter(this);
    mask2_->installEventFilter(this);
    grid_->installEventFilter(this);
    grid_->viewport()->installEventFilter(this);
    // A click and a released key both refresh the contact labels and the comment, so these follow
    // the row by mouse and by keyboard alike.
    connectGuarded(grid_, &ui::DbGrid::cellClicked, [this] { gridClicked(); });
    connectGuarded(grid_, &ui::DbGrid::keyLetGo, [this] { gridClicked(); });
    connectGuarded(grid_, &ui::DbGrid::rowDoubleClicked, [this] { close(); });
    // The first handler closes the window and so loads the current row; the second goes through
    // cancel(), which closes it without loading.
    new ui::SearchKeys(this, grid_, [this] { close(); }, [this] { cancel(); });
    connectGuarded(itemGrid_, &ui::DbGrid::rowDoubleClicked, [this] { BitBtn1Click(); });
    connectGuarded(buttons_[1], &QPushButton::clicked, [this] { BitBtn1Click(); });
    connectGuarded(buttons_[2], &QPushButton::clicked, [this] { BitBtn2Click(); });
    connectGuarded(buttons_[5], &QPushButton::clicked, [this] {
        commentPanel_->setVisible(true);
        edits_[2]->setFocus();
    });
    connectGuarded(buttons_[3], &QPushButton::clicked, [this] { BitBtn3Click(); });
    connectGuarded(buttons_[4], &QPushButton::clicked, [this] { commentPanel_->setVisible(false); });
    connectGuarded(buttons_[6], &QPushButton::clicked, [this] { BitBtn6Click(); });
    connectGuarded(buttons_[7], &QPushButton::clicked, [this] { showExchangePanel(false); });
    connectGuarded(buttons_[8], &QPushButton::clicked, [this] { BitBtn8Click(); });
    // The new product's quantity follows the product typed or chosen.
    connectGuarded(edits_[5], &QLineEdit::textChanged, [this] {
        // AlterarPedido1Click clears this box before it shows the panel, and asks for the figures
        // itself afterwards. Without the test that clearing could already ask for them once more.
        if (exchangePanel_->isVisible())
            showExchangeFigures();
    });
    connectGuarded(print_, &QAction::triggered, [this] { Imprimir1Click(); });
    connectGuarded(exchange_, &QAction::triggered, [this] { AlterarPedido1Click(); });
    if (followUp_)
        connectGuarded(followUp_, &QAction::triggered, [this] { Acompanhamento1Click(); });
}

// These four take the number in the object name, counted from 1. value() gives a null pointer for
// a number that has no control, as for the contract button of a slab window.
QRadioButton* TF_Consped::RadioButton(int n) const { return radios_.value(n - 1); }
ui::Edit* TF_Consped::Edit(int n) const { return edits_.value(n - 1); }
QLabel* TF_Consped::Label(int n) const { return labels_.value(n); }
QPushButton* TF_Consped::BitBtn(int n) const { return buttons_.value(n); }

bool TF_Consped::restricted() const { return orders_products::restrictedSeller().has_value(); }

bool TF_Consped::checked(int radio) const {
    const QRadioButton* r = radios_.value(radio - 1);
    return r && r->isChecked();
}

// One type button is checked from the start, so the last return stands for rOrcamento. A slab
// window cannot yield the two delivery types, as checked() finds no button for them.
DocType TF_Consped::type() const {
    if (checked(rPedidos))
        return DocType::Pedidos;
    if (checked(rTodos))
        return DocType::Todos;
    if (checked(rAEntregar))
        return DocType::AEntregar;
    if (checked(rEntregues))
        return DocType::Entregues;
    return DocType::Orcamento;
}

// Built anew for each search, so it takes the type, the loss box and the restriction as they are
// at that moment. A caller that changes a button has to do so before calling this. A user without
// restriction gives false and an empty name.
order_printing::OrderSearchRules TF_Consped::rules() const {
    const std::optional<QString> seller = orders_products::restrictedSeller();
    return order_printing::OrderSearchRules({seller.has_value(), seller.value_or(QString())}, type(), loss_->isChecked(), kind_);
}

// The order counts: the architects have to be open before gridClicked can look one up, and
// movimento_ before itens_, which takes its document number from it. Both name lists are fetched
// whole for the combo boxes.
void TF_Consped::firstShow() {
    vendedores_->open();
    vendedores_->fetchAll();
    arquitetos_->open();
    arquitetos_->fetchAll();
    if (const auto seller = orders_products::restrictedSeller()) {
        // The employee the user's name is, as the seller list spells it.
        const auto registered = orders_products::sellerByName(*transaction_, *seller);
        // When no employee is found, the user's own name goes into the box. The box is then
        // locked, which also keeps eventFilter from searching on its keys.
        sellerBox_->setKeyValue(registered ? registered->name : *seller);
        sellerBox_->setEnabled(false);
    }
    run(rules().openingList(), true);
    itens_->open();
    edits_[0]->setFocus();
}

// Replaces the list. The parameters of the last search are cleared before the new statement goes
// in, since the two need not share any names. atLast moves to the last row, as the opening list
// and the type lists ask; the typed and filtered searches stay where open() leaves them.
void TF_Consped::run(const order_printing::SearchStatement& s, bool atLast) {
    movimento_->close();
    movimento_->clearParams();
    movimento_->sql() = s.lines();
    for (auto it = s.params.cbegin(); it != s.params.cend(); ++it)
        movimento_->setParam(it.key(), it.value());
    movimento_->open();
    if (atLast)
        movimento_->last();
}

// The type list takes no seller from the box, so the box is emptied rather than left showing a
// filter that is not applied. A restricted seller's name stays, because there rules() holds the
// restriction itself.
void TF_Consped::typeChosen() {
    if (!restricted())
        sellerBox_->setKeyValue(QVariant());
    exchange_->setVisible(type() == DocType::Pedidos && shell::userIsAdministrator());
    run(rules().typeList(), true);
}

void TF_Consped::lossToggled(bool ticked) {
    QRadioButton* target = radios_[(ticked ? rTodos : rOrcamento) - 1];
    if (target->isChecked() && !ticked)
        return;   // already on the quotes: the list stays as it is
    target->setChecked(true);
    typeChosen();
}

void TF_Consped::noMarkedToggled(bool ticked) {
    radios_[(ticked ? rTodos : rOrcamento) - 1]->setChecked(true);
    typeChosen();
    const int mode = ticked ? rData : rCliente;
    radios_[mode - 1]->setChecked(true);
    modeChosen(mode);
}

void TF_Consped::fitSearchBoxes(int radio) {
    // The texts are searched for anywhere in the column chosen, each within its width.
    edits_[0]->setMaxLength(ui::containsSearchLength(radio == rObra ? 50 : 60));   // OBRA, NOMCLI
    // setMaxLength also cuts what already stands in a box, so going from customer to work site
    // shortens a text too long for OBRA. A contract number gets the same limit as CODIGO.
    edits_[1]->setMaxLength(ui::containsSearchLength(radio == rOrigem ? 10 : ui::kIntegerAsTextWidth));   // ORC_ORIGEM, a number
}

// The contract search is accepted only while the orders are listed; otherwise the boxes keep the
// state they had. Changing the mode runs no search by itself: that waits for typing or for leaving
// the second date box.
void TF_Consped::modeChosen(int radio) {
    if (radio == rContrato && type() != DocType::Pedidos) {
        ui::Messages::showMessage(QStringLiteral("Não se trata de pedido"));
        return;
    }
    const bool text = radio == rCliente || radio == rObra;
    const bool number = radio == rNumero || radio == rOrigem || radio == rContrato;
    fitSearchBoxes(radio);
    edits_[0]->setEnabled(text);
    edits_[1]->setEnabled(number);
    mask1_->setEnabled(radio == rData);
    mask2_->setEnabled(radio == rData);
    if (text)
        edits_[0]->setFocus();
    else if (number)
        edits_[1]->setFocus();
    else
        mask1_->setFocus();
}

void TF_Consped::textTyped(const QString& typed) {
    const QString column = radios_[rObra - 1]->isChecked() ? QStringLiteral("OBRA") : QStringLiteral("NOMCLI");
    run(rules().byText(column, typed), false);
}

// The column follows the checked mode, with CODIGO for any mode other than origin and contract.
// checked() is needed for the contract, whose button a slab window does not have.
void TF_Consped::numberTyped(const QString& typed) {
    QString column = QStringLiteral("CODIGO");
    if (checked(rOrigem))
        column = QStringLiteral("ORC_ORIGEM");
    else if (checked(rContrato))
        column = QStringLiteral("CONTRATO");
    run(rules().byNumber(column, typed), false);
}

// Runs when the focus leaves the second date box. A period that cannot be read is reported, and
// the list stays as it was.
void TF_Consped::MaskEdit2Exit() {
    const auto period = order_printing::typedPeriod(*mask1_, *mask2_);
    if (!period) {
        ui::Messages::showMessage(order_printing::kInvalidPeriod);
        return;
    }
    run(rules().byPeriod(*period), false);
}

// Having no period is a normal case here, not an error. Outside the date mode, with either box
// blank, or with dates that typedPeriod turns down, the seller or architect search simply goes
// without one, and no message is shown.
std::optional<order_printing::Period> TF_Consped::filterPeriod() const {
    if (!checked(rData) || mask1_->isBlank() || mask2_->isBlank())
        return std::nullopt;
    return order_printing::typedPeriod(*mask1_, *mask2_);
}

// byKey is false for a name picked from the list and true for a key released in the box, and is
// passed on to the rules. An empty box leaves the list alone.
void TF_Consped::sellerChosen(bool byKey) {
    const QString seller = sellerBox_->keyValue().toString();
    if (seller.isEmpty())
        return;
    run(rules().bySeller(seller, filterPeriod(), byKey), false);
}

void TF_Consped::architectChosen() {
    const QString architect = architectBox_->keyValue().toString();
    if (architect.isEmpty())
        return;
    run(rules().byArchitect(architect, filterPeriod()), false);
}

// Only the context menu is consumed, so the grid does not handle it a second time. Focus and key
// events go on to the base class, because the widgets still need them. The isEnabled tests keep a
// locked box, such as a restricted seller's, from starting a search.
bool TF_Consped::eventFilter(QObject* watched, QEvent* event) {
    if (watched == mask2_ && event->type() == QEvent::FocusOut && mask2_->isEnabled())
        ui::runGuarded([this] { MaskEdit2Exit(); });
    else if (watched == sellerBox_ && event->type() == QEvent::KeyRelease && sellerBox_->isEnabled())
        ui::runGuarded([this] { sellerChosen(true); });
    else if ((watched == grid_ || watched == grid_->viewport()) && event->type() == QEvent::ContextMenu) {
        popup_->popup(static_cast<QContextMenuEvent*>(event)->globalPos());
        return true;
    }
    return ui::Form::eventFilter(watched, event);
}

// 0 stands for no document, whether the query is closed or empty. Callers test for it before they
// read a field of the current row.
int TF_Consped::currentDocument() const {
    if (!movimento_->isActive() || movimento_->isEmpty())
        return 0;
    return static_cast<int>(movimento_->fieldByName(QStringLiteral("CODIGO")).asInteger());
}

// All labels are emptied first. An architect not found, an empty COLOCADOR or a customer number
// that cannot be read then leaves blanks, and not the contacts of the row before.
void TF_Consped::gridClicked() {
    for (QLabel* l : labels_)
        l->clear();
    if (!currentDocument()) {
        edits_[2]->clear();
        return;
    }
    db::Query& m = *movimento_;
    edits_[2]->setText(m.fieldByName(QStringLiteral("COMENTARIO")).asString());
    const QString architect = m.fieldByName(QStringLiteral("ARQUITETO")).asString();
    if (!architect.isEmpty() && arquitetos_->locate(QStringLiteral("DESCRICAO"), architect)) {
        labels_[9]->setText(arquitetos_->fieldByName(QStringLiteral("DESCRICAO")).asString());
        labels_[10]->setText(arquitetos_->fieldByName(QStringLiteral("TELEFONE")).asString());
        labels_[11]->setText(arquitetos_->fieldByName(QStringLiteral("CELULAR")).asString());
    }
    const QString modality = m.fieldByName(QStringLiteral("COLOCADOR")).asString();
    if (!modality.isEmpty()) {
        labels_[27]->setText(QStringLiteral("Marketing"));
        labels_[28]->setText(modality);
    }
    // The customer is read by its number alone, never the whole register.
    bool ok = false;
    // CODCLI is read as text and converted: " 120 " gives 120, while an empty text sets ok to
    // false and the customer's labels stay blank.
    const int customer = m.fieldByName(QStringLiteral("CODCLI")).asString().trimmed().toInt(&ok);
    if (!ok)
        return;
    db::Statement st(*transaction_, QStringLiteral("SELECT CLI_NOME, CLI_TELEFONE, CLI_CELULAR FROM CLIENTES WHERE CLI_NUMERO = :N"));
    st.bind(QStringLiteral("N"), customer);
    st.openCursor();
    if (st.fetch()) {
        labels_[13]->setText(st.value(0).toString());
        labels_[15]->setText(st.value(1).toString());
        labels_[17]->setText(st.value(2).toString());
    }
}

void TF_Consped::relistKeepingRow() { order_printing::reopenAtSamePosition(*movimento_); }

// Closing is all there is to do, since done() loads the document. The test keeps the window open,
// with a message, while there is none to load.
void TF_Consped::BitBtn1Click() {
    if (!currentDocument()) {
        ui::Messages::showMessage(kNeedsRow);
        return;
    }
    close();
}

// Puts the lost mark on the current document or takes it off. A product window accepts only a
// quote, TIPO "1", and words its question by the mark as listed, OP "X" meaning already lost.
void TF_Consped::BitBtn2Click() {
    const int document = currentDocument();
    if (!document)
        return;
    // The slab search marks quotes and orders alike, at once.
    if (kind_ == DocumentKind::Product) {
        if (movimento_->fieldByName(QStringLiteral("TIPO")).asString() != QLatin1String("1")) {
            ui::Messages::showMessage(QStringLiteral("Somente orçamentos podem ser marcados como perdidos."));
            return;
        }
        const bool marked = movimento_->fieldByName(QStringLiteral("OP")).asString() == QLatin1String("X");
        if (!ui::Messages::confirm(marked ? QStringLiteral("Retirar a marca de orçamento perdido?")
                                          : QStringLiteral("Considerar este orçamento como perdido?")))
            return;
    }
    SearchActions::LostMark outcome;
    try {
        outcome = SearchActions(DM()->IBDatabase1(), kind_).toggleLost(document);
    } catch (const db::Error& e) {
        ui::Messages::error(shell::kWriteFailed, {}, e.message());
        return;
    }
    // The document may have changed since it was listed, so these two answers can come back even
    // after the test above. The list is read again in that case too, to show the present state; a
    // db::Error returns earlier and leaves it as it is.
    if (outcome == SearchActions::LostMark::Gone || outcome == SearchActions::LostMark::NotAQuote)
        ui::Messages::showMessage(shell::kWriteFailed);
    relistKeepingRow();
}

// Saves the text of the comment box to the current document. A false answer and a db::Error are
// both reported as a failed write, but only the first goes on to read the list again.
void TF_Consped::BitBtn3Click() {
    const int document = currentDocument();
    if (!document)
        return;
    bool saved = false;
    try {
        saved = SearchActions(DM()->IBDatabase1(), kind_).saveComment(document, edits_[2]->text());
    } catch (const db::Error& e) {
        ui::Messages::error(shell::kWriteFailed, {}, e.message());
        return;
    }
    if (!saved)
        ui::Messages::showMessage(shell::kWriteFailed);
    relistKeepingRow();
}

// Both grids are locked while the panel is open, so the user cannot move to another document or
// item behind it. The items read again after an exchange then still belong to the document on
// screen.
void TF_Consped::showExchangePanel(bool on) {
    grid_->setEnabled(!on);
    itemGrid_->setEnabled(!on);
    exchangePanel_->setVisible(on);
}

// The item's key goes into exchangedItem_ before the panel opens, because showExchangeFigures and
// BitBtn6Click work from it and not from the grid. The administrator's right is tested here and
// again on saving, besides hiding the menu entry.
void TF_Consped::AlterarPedido1Click() {
    if (!shell::userIsAdministrator()) {
        ui::Messages::showMessage(QStringLiteral("Lançamento não autorizado..."));
        return;
    }
    if (!itens_->isActive() || itens_->isEmpty()) {
        ui::Messages::showMessage(kNeedsRow);
        return;
    }
    exchangedItem_ = static_cast<int>(itens_->fieldByName(QStringLiteral("I_VENDAS")).asInteger());
    edits_[3]->setText(itens_->fieldByName(QStringLiteral("COD_PRODUTO")).asString());
    edits_[4]->setText(itens_->fieldByName(QStringLiteral("DESCRICAO")).asString());
    edits_[5]->clear();
    edits_[6]->clear();
    showExchangePanel(true);
    showExchangeFigures();
    edits_[5]->setFocus();
}

// The figures go into shownFigures_ as well as into the two boxes. BitBtn6Click passes them back
// to exchangeProduct, which can then tell whether what the user saw still holds. Without figures
// both boxes show 0.
void TF_Consped::showExchangeFigures() {
    // What the exchange moves by the item's kind: the area of an item sold by area, the units of a
    // resale item, nothing for a service, labour or a slab document's item (its slab carries the
    // stock), nothing when the company kept its stock by invoice when the order was posted.
    shownFigures_ = SearchActions(DM()->IBDatabase1(), kind_).exchangeFigures(exchangedItem_, edits_[5]->text());
    quantity1_->SetValue(shownFigures_ ? shownFigures_->givenBack : 0);
    quantity2_->SetValue(shownFigures_ ? shownFigures_->taken : 0);
}

void TF_Consped::BitBtn6Click() {
    if (!shell::userIsAdministrator()) {
        ui::Messages::showMessage(QStringLiteral("Lançamento não autorizado..."));
        return;
    }
    if (!ui::Messages::confirm(QStringLiteral("Confirma esta alteração?")))
        return;
    // A named object, because unreturned() is read from it after the exchange has been made.
    SearchActions actions(DM()->IBDatabase1());
    SearchActions::Exchange outcome;
    try {
        outcome = actions.exchangeProduct(exchangedItem_, edits_[5]->text(), edits_[6]->text(), shownFigures_);
    } catch (const db::Error& e) {
        ui::Messages::error(shell::kWriteFailed, {}, e.message());
        return;
    }
    // Only Done leaves the switch by break and reaches the reopening of the items at the end. The
    // other outcomes return with the panel open and the typed product still in it, ready for
    // another try.
    switch (outcome) {
    case SearchActions::Exchange::Done:
        // The item holds the new product now: the panel shows it as the one to exchange, so that
        // "Gravar" pressed again has no product to exchange it for.
        edits_[3]->setText(edits_[5]->text().trimmed());
        // Code and description are copied up before the new boxes are cleared; the other way round
        // they would be lost. The cut at 60 matches the length Edit7 accepts.
        edits_[4]->setText(edits_[6]->text().left(60));
        edits_[5]->clear();
        edits_[6]->clear();
        showExchangeFigures();
        if (!actions.unreturned().isEmpty())
            ui::Messages::showMessage(orders_products::unreturnedStockText(actions.unreturned()));
        break;
    case SearchActions::Exchange::Changed:
        // This replaces shownFigures_ with the present figures, so the next "Gravar" is compared
        // with what the user sees now and not with the outdated ones.
        showExchangeFigures();
        ui::Messages::showMessage(QStringLiteral("O item ou os produtos foram alterados em outra estação depois de mostrados "
                                                 "aqui. Nada foi gravado: confira as quantidades e grave de novo."));
        return;
    case SearchActions::Exchange::UnknownProduct:
        ui::Messages::showMessage(QStringLiteral("Produto não cadastrado! Escolha um produto existente para a troca."));
        return;
    case SearchActions::Exchange::NotAnOrder:
        ui::Messages::showMessage(QStringLiteral("Não se trata de pedido"));
        return;
    case SearchActions::Exchange::Gone:
        ui::Messages::showMessage(shell::kWriteFailed);
        return;
    }
    itens_->reopen();
}

// Setting the code emits textChanged, and the connection on that box refreshes the quantities. A
// cancelled search leaves both boxes as they were.
void TF_Consped::BitBtn8Click() {
    TF_Pesqprod1 search(this);
    search.showModal();
    if (search.cancelled())
        return;
    edits_[5]->setText(search.chosenRow().value(QStringLiteral("CODIGO")).toString());
    edits_[6]->setText(search.chosenRow().value(QStringLiteral("DESCRICAO")).toString());
}

// With "Não imprimir marcados" ticked, the list is first replaced by the one forPrint builds for
// the typed period, so the grid shows what gets printed. Otherwise the list on screen is printed
// as it stands. The test for an empty list comes after that search and so covers both cases.
void TF_Consped::Imprimir1Click() {
    if (noMarked_->isChecked()) {
        if (!checked(rData) || type() != DocType::Todos) {
            ui::Messages::showMessage(QStringLiteral(
                "Para emissão deste relatório, é necessário que as opções TODOS e DATA, estejam marcadas"));
            return;
        }
        const auto period = order_printing::typedPeriod(*mask1_, *mask2_);
        if (!period) {
            ui::Messages::showMessage(order_printing::kInvalidPeriod);
            return;
        }
        run(rules().forPrint(*period), false);
    }
    if (!currentDocument()) {
        ui::Messages::showMessage(QStringLiteral("Não possui registros a serem impressos"));
        return;
    }
    // Where orders can be marked, a marked order is counted with the lost documents.
    TF_Relped printout(*movimento_, kind_ == DocumentKind::Slab ? order_printing::ListSummary::Marks::AnyDocument
                                                                 : order_printing::ListSummary::Marks::QuotesOnly);
    printout.preview(this);
}

void TF_Consped::Acompanhamento1Click() {
    const int document = currentDocument();
    if (!document) {
        ui::Messages::showMessage(kNeedsRow);
        return;
    }
    TF_Acompanhamento followUp(document, this);
    followUp.showModal();
}

// The flag has to be set before close(), since closing leads into done(), which reads it.
void TF_Consped::cancel() {
    cancelled_ = true;
    close();
}

// The load is wrapped in runGuarded so that neither an early return nor an error in it keeps the
// window from closing. movimento_ is closed only afterwards, because currentDocument() reads the
// number from it.
void TF_Consped::done(int result) {
    // Every way of closing but Esc loads the current document; the window closes in any case.
    ui::runGuarded([this] {
        if (cancelled_)
            return;
        const int document = currentDocument();
        if (!document) {
            ui::Messages::showMessage(QStringLiteral("Não possui dados..."));
            return;
        }
        // The load gets the restricted seller along with the number. The result stays in loaded_;
        // a parent that is an order window is told to open it below, and with any other parent
        // nothing more happens here.
        loaded_ = order_printing::DocumentLoader(DM()->IBDatabase1(), kind_).load(document, orders_products::restrictedSeller());
        // The order window shows the loaded document from its own header dataset, and saves it
        // only over the state read with the items just copied.
        if (auto* window = qobject_cast<orders_products::OrderWindowBase*>(parentWidget()); window && loaded_)
            window->openConsultedDocument(document, loaded_->state, loaded_->slabsMissing);
    });
    movimento_->close();
    ui::Form::done(result);
}

#include "moc_U_Consped.cpp"
