/*
 * Runs the production order window: a sales order is looked up, quantities of its lines are
 * released, production orders are generated from them, and each one is taken through forecast,
 * production, printing and delivery. Seven read-only queries on one transaction feed the grids,
 * with lines following the order and items following the production order. Changes go to rules_
 * through write(), which turns refusals into messages, and the queries are then reopened to show
 * what was stored. Both lower panels share the movpro_ query, so a listing made in one replaces
 * the rows of the other.
 */
#include "operations/U_Ordprod.h"

#include "operations/GridColumns.h"
#include "operations/OperationRefusal.h"
#include "operations/ProductionOrders.h"
#include "operations/U_Improd.h"
#include "operations/U_OsBS.h"
#include "operations/U_Relordprod.h"
#include "operations/WriteFailure.h"
#include "order_printing/PeriodFields.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/text/ConversionError.h"
#include "platform/text/Format.h"
#include "platform/ui/DbComboBox.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/Edit.h"
#include "platform/ui/MaskEdit.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Modal.h"
#include "platform/ui/TextInput.h"
#include "shell/CommitOrUndo.h"
#include "shell/Session.h"
#include "shell/WindowRegistry.h"
#include "shell/TREdit.h"
#include "shell/U_DM.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QVBoxLayout>

using namespace operations::production;

using operations::listColumn;

namespace {

// Has no where clause of its own: listOrders adds the condition and the order by CODIGO.
const QString kOrders = QStringLiteral(
    "select CODIGO, NOMCLI, DATA, VENDEDOR, VALOR, DESCONTO, CODCLI, ARQUITETO, MEDIDOR, FINAL from MOVIMENTO");
// :CODIGO is filled from the current row of movimento_. Items of type '4' are left out here;
// BitBtn12Click reads those by itself when an installation is to be scheduled.
const QString kLines = QStringLiteral(
    "select I_VENDAS, N_VENDAS, OS, COD_PRODUTO, DESCRICAO, DESCRICAO1, QTDE, COMPRIMENTO, LARGURA, QTDE_M2, "
    "QTDE_E, COMPRIMENTO_E, LARGURA_E, QTDE_M2_E, AMBIENTE, TIPO_ITEM, OBS, M2_SALDO, M2_SAIDA, TOTAL_VISTA "
    "from MOVIMENTO1 where N_VENDAS = :CODIGO and TIPO_ITEM < '4' order by I_VENDAS");
// The base text only. firstShow, BitBtn4Click and listWhere each put their own condition and
// sorting after it.
const QString kProductionOrders = QStringLiteral("select * from MOVIPRO");
// :CODIGO comes from the current MOVIPRO row, so in this table N_VENDA is matched with the code of
// the production order. In MOVIPRO the column of the same name holds the number of the sales
// order.
const QString kItems = QStringLiteral("select * from MOVIPRO1 where N_VENDA = :CODIGO order by SEQUENCIA");
const QString kNegative = QStringLiteral("Valor não pode ser menor que 0.00");
const QString kQuantityMask = QStringLiteral("#######,0.000");
// A forecast before this day counts as none in the window.
const QDate kForecastFloor(1999, 1, 1);

// Used by the grids of both lower panels, which show the same query; a column changed here changes
// in both.
QList<ui::GridColumn> productionOrderColumns() {
    return {listColumn("SEQUENCIA", QStringLiteral("SEQ")), listColumn("DESCRICAO", QStringLiteral("DESCRIÇÃO")), listColumn("DATA"),
            listColumn("DATA_PRODUCAO", QStringLiteral("DT. PRODUÇÃO")), listColumn("DATA_PREVISAO", QStringLiteral("DT. PREVISÃO"))};
}

// Used by the item grids of both lower panels, like the columns above.
QList<ui::GridColumn> itemColumns() {
    return {listColumn("QTDE", {}, kQuantityMask), listColumn("DESCRICAO", QStringLiteral("DESCRIÇÃO")),
            listColumn("COMPRIMENTO", {}, kQuantityMask), listColumn("LARGURA", {}, kQuantityMask),
            listColumn("M2_LANC", QStringLiteral("M2 LANÇ."), kQuantityMask)};
}

// An invalid date gives an empty text, so a date box filled from a null column ends up blank.
QString dateText(const QDate& date) { return date.isValid() ? date.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }

} // namespace

// All seven queries take the same read committed transaction, which must exist before them. rules_
// gets the database and not this transaction, so a change it makes is seen here only once the
// query concerned is run again; hence the reloads after each write.
TF_Ordprod::TF_Ordprod(QWidget* owner)
    : ui::Form(owner),
      transaction_(std::make_unique<db::Transaction>(DM()->IBDatabase1(), db::TransactionParams::readCommitted())),
      movimento_(std::make_unique<db::Query>(*transaction_)), linhas_(std::make_unique<db::Query>(*transaction_)),
      movpro_(std::make_unique<db::Query>(*transaction_)), movpro1_(std::make_unique<db::Query>(*transaction_)),
      medidores_(std::make_unique<db::Query>(*transaction_)), mo_(std::make_unique<db::Query>(*transaction_)),
      mo1_(std::make_unique<db::Query>(*transaction_)),
      rules_(std::make_unique<operations::ProductionOrders>(DM()->IBDatabase1())) {
    setObjectName(QStringLiteral("F_Ordprod"));
    setWindowTitle(QStringLiteral("Manutenção da Ordem de Produção"));
    setEnterKeys(ui::EnterKeys::EnterOnly);
    // The window never writes through its queries. A new query that is to feed a grid belongs in
    // this list, and in the one in closeEvent.
    for (db::Query* q : {movimento_.get(), linhas_.get(), movpro_.get(), movpro1_.get(), medidores_.get(), mo_.get(), mo1_.get()})
        q->setReadOnly(true);
    linhas_->setSql(kLines);
    // Moving to another order makes the lines follow by its CODIGO, so no code here has to reopen
    // them for that.
    linhas_->setMasterSource(movimento_.get(), QStringLiteral("CODIGO"));
    movpro1_->setSql(kItems);
    movpro1_->setMasterSource(movpro_.get(), QStringLiteral("CODIGO"));
    medidores_->setSql(QStringLiteral("select NOME from FUNCIONARIOS where SETOR = '6' order by NOME"));

    auto* top = new QWidget(this);
    // Must run before the two areas below: it creates all seven date boxes, and those areas only
    // take over their own.
    buildTopArea(top);
    panel2_ = buildProductionArea();
    panel3_ = buildListingArea();
    // Each panel stays out of sight until asked for: the first by BitBtn4Click, the second by
    // listProductionOrders.
    panel2_->hide();
    panel3_->hide();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(top, 3);
    layout->addWidget(panel2_, 2);
    layout->addWidget(panel3_, 2);
    resize(1000, 720);

    // Connected once the areas are built, because the handlers write to labels, boxes and buttons
    // made there.
    connect(movimento_.get(), &db::Query::scrolled, this, [this] { ui::runGuarded([this] { orderChanged(); }); });
    connect(movimento_.get(), &db::Query::reset, this, [this] { ui::runGuarded([this] { orderChanged(); }); });
    connect(linhas_.get(), &db::Query::scrolled, this, [this] { ui::runGuarded([this] { lineChanged(); }); });
    connect(linhas_.get(), &db::Query::reset, this, [this] { ui::runGuarded([this] { lineChanged(); }); });
    // Only scrolled is connected for movpro_, not reset as for the two queries above. That is why
    // reloadProductionOrders and BitBtn4Click call productionOrderChanged themselves after
    // reopening it.
    connect(movpro_.get(), &db::Query::scrolled, this, [this] { ui::runGuarded([this] { productionOrderChanged(); }); });
}

TF_Ordprod::~TF_Ordprod() = default;

// Builds the search keys, the order and line grids, the release boxes and the commands. It also
// fills the lists that MaskEdit(n) and RadioButton(n) index, so the order in which boxes and
// radios are appended fixes their numbers.
void TF_Ordprod::buildTopArea(QWidget* area) {
    auto* keyBox = new QGroupBox(QStringLiteral("Pesquisar por"), area);
    auto* keyLayout = new QGridLayout(keyBox);
    const QStringList keys = {QStringLiteral("Cliente"), QStringLiteral("Número"), QStringLiteral("Data")};
    for (int i = 0; i < 3; ++i) {
        auto* r = new QRadioButton(keys[i], keyBox);
        r->setObjectName(QStringLiteral("RadioButton%1").arg(i + 1));
        radios_ << r;
    }
    radios_[0]->setChecked(true);
    edit1_ = new ui::Edit(keyBox);
    edit1_->setObjectName(QStringLiteral("Edit1"));
    edit1_->setMaxLength(ui::containsSearchLength(60));   // MOVIMENTO.NOMCLI
    edit2_ = new ui::Edit(keyBox);
    edit2_->setObjectName(QStringLiteral("Edit2"));
    edit2_->setMaxLength(ui::containsSearchLength(ui::kIntegerAsTextWidth));   // MOVIMENTO.CODIGO as text
    edit2_->setEnabled(false);
    // All seven boxes are born as children of the window and are moved later: 1 and 2 to the
    // search box, 3 to this area, 4 and 5 to the production panel, 6 and 7 to the listing panel.
    for (int i = 1; i <= 7; ++i) {
        auto* m = new ui::MaskEdit(this);
        m->setObjectName(QStringLiteral("MaskEdit%1").arg(i));
        order_printing::makeDateBox(*m);
        masks_ << m;
    }
    MaskEdit(1)->setParent(keyBox);
    MaskEdit(2)->setParent(keyBox);
    // The search starts by customer, so the period boxes and the number box wait until chooseKey
    // enables them.
    MaskEdit(1)->setEnabled(false);
    MaskEdit(2)->setEnabled(false);
    keyLayout->addWidget(radios_[0], 0, 0);
    keyLayout->addWidget(edit1_, 0, 1, 1, 4);
    keyLayout->addWidget(radios_[1], 1, 0);
    keyLayout->addWidget(edit2_, 1, 1);
    keyLayout->addWidget(radios_[2], 2, 0);
    keyLayout->addWidget(new QLabel(QStringLiteral("Período:"), keyBox), 2, 1);
    keyLayout->addWidget(MaskEdit(1), 2, 2);
    keyLayout->addWidget(new QLabel(QStringLiteral("Até"), keyBox), 2, 3);
    keyLayout->addWidget(MaskEdit(2), 2, 4);

    auto* people = new QGridLayout;
    const QStringList captions = {QStringLiteral("Arquiteto:"), QStringLiteral("Fone:"), QStringLiteral("Celular:"),
                                  QStringLiteral("Cliente:"), QStringLiteral("Fone:"), QStringLiteral("Celular:")};
    // Three caption and value pairs to a row. For i = 4 the row is 4 / 3 = 1, the caption goes to
    // column (4 % 3) * 2 = 2 and the value to column 3. The first three values belong to the
    // architect, the last three to the customer, in the order fillLabels writes them.
    for (int i = 0; i < 6; ++i) {
        auto* value = new QLabel(area);
        value->setObjectName(QStringLiteral("LabelValor%1").arg(i + 1));
        people->addWidget(new QLabel(captions[i], area), i / 3, (i % 3) * 2);
        people->addWidget(value, i / 3, (i % 3) * 2 + 1);
        (i < 3 ? architect_ : customer_) << value;
    }

    orderGrid_ = new ui::DbGrid(area);
    orderGrid_->setObjectName(QStringLiteral("EvDBGrid3D1"));
    orderGrid_->setQuery(movimento_.get());
    orderGrid_->setColumns({listColumn("CODIGO", QStringLiteral("NÚMERO")), listColumn("NOMCLI", QStringLiteral("CLIENTE")),
                            listColumn("DATA"), listColumn("VENDEDOR"), listColumn("VALOR", {}, QStringLiteral("##########,0.00"))});
    lineGrid_ = new ui::DbGrid(area);
    lineGrid_->setObjectName(QStringLiteral("DBGrid2"));
    lineGrid_->setQuery(linhas_.get());
    lineGrid_->setColumns({listColumn("OS", QStringLiteral("O.S.")), listColumn("COD_PRODUTO", QStringLiteral("CÓDIGO")),
                           listColumn("DESCRICAO", QStringLiteral("DESCRIÇÃO")), listColumn("QTDE", {}, kQuantityMask),
                           listColumn("COMPRIMENTO", QStringLiteral("COMP."), kQuantityMask),
                           listColumn("LARGURA", QStringLiteral("LARG."), kQuantityMask),
                           listColumn("QTDE_M2", QStringLiteral("M2"), kQuantityMask),
                           listColumn("QTDE_E", QStringLiteral("QTDE_L"), kQuantityMask),
                           listColumn("COMPRIMENTO_E", QStringLiteral("COMP_L"), kQuantityMask),
                           listColumn("LARGURA_E", QStringLiteral("LARG. L"), kQuantityMask),
                           listColumn("QTDE_M2_E", QStringLiteral("M2 LAN"), kQuantityMask), listColumn("AMBIENTE")});

    MaskEdit(3)->setParent(area);
    // The date for new production orders cannot be typed; firstShow puts the current day in it and
    // BitBtn3Click reads it.
    MaskEdit(3)->setReadOnly(true);
    auto number = [area](const char* name) {
        auto* e = new TRealEdit(area);
        e->setObjectName(QString::fromLatin1(name));
        e->SetFormatSize(QStringLiteral("10.3"));
        // A quantity or a measure of a line: its column keeps up to six digits before the decimals.
        e->SetMaxIntegerDigits(6);
        e->SetValue(0);
        return e;
    };
    qtde_ = number("RealEdit1");
    comp_ = number("RealEdit2");
    larg_ = number("RealEdit3");
    // Each box is checked on leaving it, which happens before a click on a command button is
    // handled; readNumbers relies on that through negativeTold_.
    for (TRealEdit* box : {qtde_, comp_, larg_})
        box->OnExit = [this, box] { checkNotNegative(box); };
    edit3_ = new ui::Edit(area);
    edit3_->setObjectName(QStringLiteral("Edit3"));
    edit3_->setMaxLength(150);

    // The number is both the key in buttons_ and the end of the object name, so BitBtn(11) finds
    // the button named BitBtn11. The order of the entries has no bearing on the layout, which
    // picks the buttons by number.
    const struct { int n; const char* caption; } commands[] = {
        {11, "Ok"}, {2, "Confirma"}, {3, "Gerar Ord. Prod."}, {4, "Visualizar"}, {1, "&Sair"}, {13, "&Desenho"}};
    // The name is a temporary that lives until the end of this statement, which is long enough for
    // the call but not for keeping the pointer.
    for (const auto& c : commands)
        buttons_[c.n] = ui::commandButton(area, QStringLiteral("BitBtn%1").arg(c.n).toLatin1().constData(),
                                          QString::fromUtf8(c.caption));
    // The internal service order pictures are kept out of sight, as the shop has them.
    buttons_[13]->hide();

    auto* release = new QHBoxLayout;
    release->addWidget(new QLabel(QStringLiteral("Data:"), area));
    release->addWidget(MaskEdit(3));
    const struct { const char* caption; TRealEdit* box; } boxes[] = {{"Qtde.:", qtde_}, {"Comp.:", comp_}, {"Larg.:", larg_}};
    for (const auto& b : boxes) {
        release->addWidget(new QLabel(QString::fromUtf8(b.caption), area));
        release->addWidget(b.box);
    }
    release->addWidget(new QLabel(QStringLiteral("Obs.:"), area));
    release->addWidget(edit3_, 2);
    release->addWidget(buttons_[11]);
    auto* commandsRow = new QHBoxLayout;
    for (int n : {2, 3, 4})
        commandsRow->addWidget(buttons_[n]);
    commandsRow->addWidget(buttons_[13]);
    const QStringList states = {QStringLiteral("Andamento"), QStringLiteral("Encerrado"), QStringLiteral("Todos"),
                                QStringLiteral("Não Encaminhado"), QStringLiteral("Somente Selecionado")};
    auto* stateBox = new QGroupBox(QStringLiteral("Ordens de Produção"), area);
    auto* stateLayout = new QHBoxLayout(stateBox);
    // These radios follow the three search keys in radios_: i = 0 becomes RadioButton4 at index 3,
    // and i = 4 becomes RadioButton8 at index 7. They sit in a box of their own, so Qt keeps their
    // choice apart from that of the search keys.
    for (int i = 0; i < states.size(); ++i) {
        auto* r = new QRadioButton(states[i], stateBox);
        r->setObjectName(QStringLiteral("RadioButton%1").arg(i + 4));
        radios_ << r;
        stateLayout->addWidget(r);
        // clicked is used because setChecked does not emit it: BitBtn17Click can clear the radios
        // without starting a listing, and a click on the radio already chosen lists again.
        connectGuarded(r, &QRadioButton::clicked, [this, i] { listProductionOrders(i + 4); });
    }
    commandsRow->addWidget(stateBox, 1);
    commandsRow->addWidget(buttons_[1]);

    auto* layout = new QVBoxLayout(area);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(keyBox);
    layout->addWidget(orderGrid_, 2);
    layout->addLayout(people);
    layout->addWidget(lineGrid_, 2);
    layout->addLayout(release);
    layout->addLayout(commandsRow);

    for (int key = 1; key <= 3; ++key)
        connectGuarded(radios_[key - 1], &QRadioButton::clicked, [this, key] { chooseKey(key); });
    // Runs the query again at each change of the text. Typing "sil" binds "%SIL%", which finds the
    // letters anywhere in the name; an emptied box binds "%%", which matches each name that is not
    // null. FINAL is not tested, so finished orders are found too, unlike in the first list and
    // the period search.
    connectGuarded(edit1_, &QLineEdit::textChanged, [this](const QString& typed) {
        listOrders(QStringLiteral("TIPO = '2' and UPPER(NOMCLI) like :N"),
                   {{QStringLiteral("N"), QStringLiteral("%%1%").arg(text::upperAsDatabase(typed))}}, false);
    });
    // The number is compared as text, so "12" finds 12 as well as 112 and 1205. Finished orders
    // are included here too.
    connectGuarded(edit2_, &QLineEdit::textChanged, [this](const QString& typed) {
        listOrders(QStringLiteral("TIPO = '2' and UPPER(CODIGO) like :N"),
                   {{QStringLiteral("N"), QStringLiteral("%%1%").arg(text::upperAsDatabase(typed))}}, false);
    });
    // The period is searched on leaving its second date; eventFilter catches that.
    MaskEdit(2)->installEventFilter(this);
    connect(lineGrid_, &ui::DbGrid::rowDoubleClicked, this, [this](int) { ui::runGuarded([this] { reverseRelease(); }); });
    connectGuarded(buttons_[2], &QPushButton::clicked, [this] { BitBtn2Click(); });
    connectGuarded(buttons_[3], &QPushButton::clicked, [this] { BitBtn3Click(); });
    connectGuarded(buttons_[4], &QPushButton::clicked, [this] { BitBtn4Click(); });
    connectGuarded(buttons_[11], &QPushButton::clicked, [this] { BitBtn11Click(); });
    connectGuarded(buttons_[13], &QPushButton::clicked, [this] { BitBtn13Click(); });
    // The window closes from here only while the order list has a row. After a search that found
    // nothing, the message is shown and the window stays open.
    connectGuarded(buttons_[1], &QPushButton::clicked, [this] {
        if (movimento_->isActive() && !movimento_->isEmpty())
            close();
        else
            ui::Messages::showMessage(QStringLiteral("É Necessario Ter Pelo Menos um Item Selecionado..."));
    });
}

// Builds the panel that handles the production orders of one sales order. Its buttons are switched
// on and off by productionOrderChanged according to the current row.
QGroupBox* TF_Ordprod::buildProductionArea() {
    auto* panel = new QGroupBox(QStringLiteral("Ordens de Produção do Pedido"), this);
    panel->setObjectName(QStringLiteral("Panel2"));
    proGrid_ = new ui::DbGrid(panel);
    proGrid_->setObjectName(QStringLiteral("EvDBGrid3D2"));
    proGrid_->setQuery(movpro_.get());
    proGrid_->setColumns(productionOrderColumns());
    itemGrid_ = new ui::DbGrid(panel);
    itemGrid_->setObjectName(QStringLiteral("DBGrid1"));
    itemGrid_->setQuery(movpro1_.get());
    itemGrid_->setColumns(itemColumns());
    medidor_ = new ui::DbLookupComboBox(panel);
    medidor_->setObjectName(QStringLiteral("DBLookupComboBox3"));
    // The name serves as both key and shown text, so setKeyValue is given a name and displayText
    // returns one.
    medidor_->setListSource(medidores_.get(), QStringLiteral("NOME"), QStringLiteral("NOME"));
    MaskEdit(4)->setParent(panel);
    // The day of sending to production is not typed: productionOrderChanged shows the stored one
    // or else the current day. The forecast in box 5 is typed.
    MaskEdit(4)->setReadOnly(true);
    MaskEdit(5)->setParent(panel);

    const struct { int n; const char* caption; } commands[] = {
        {7, "Previsão da Dt. Entrega"}, {5, "Enviar P/ Produção"}, {6, "Enviar para entrega"}, {10, "Gravar"},
        {8, "Imprimir"}, {12, "Agendar Colocação"}, {9, "Sair"}};
    for (const auto& c : commands)
        buttons_[c.n] = ui::commandButton(panel, QStringLiteral("BitBtn%1").arg(c.n).toLatin1().constData(),
                                          QString::fromUtf8(c.caption));
    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel(QStringLiteral("Medidor"), panel), 0, 0);
    fields->addWidget(medidor_, 0, 1);
    fields->addWidget(buttons_[10], 0, 2);
    fields->addWidget(new QLabel(QStringLiteral("Previsão de Entrega:"), panel), 1, 0);
    fields->addWidget(MaskEdit(5), 1, 1);
    fields->addWidget(buttons_[7], 1, 2);
    fields->addWidget(new QLabel(QStringLiteral("Envio p/ Produção:"), panel), 2, 0);
    fields->addWidget(MaskEdit(4), 2, 1);
    fields->addWidget(buttons_[5], 2, 2);
    fields->addWidget(buttons_[6], 3, 2);
    auto* side = new QVBoxLayout;
    side->addLayout(fields);
    for (int n : {8, 12, 9})
        side->addWidget(buttons_[n]);
    side->addStretch(1);
    auto* layout = new QHBoxLayout(panel);
    layout->addWidget(proGrid_, 2);
    layout->addWidget(itemGrid_, 3);
    layout->addLayout(side);

    // A double click on an item removes that item, and on the grid beside it the whole production
    // order; both ask for the removal right and for confirmation first.
    connect(itemGrid_, &ui::DbGrid::rowDoubleClicked, this, [this](int) { ui::runGuarded([this] { removeItem(); }); });
    connect(proGrid_, &ui::DbGrid::rowDoubleClicked, this,
            [this](int) { ui::runGuarded([this] { removeProductionOrder(); }); });
    connectGuarded(buttons_[5], &QPushButton::clicked, [this] { BitBtn5Click(); });
    connectGuarded(buttons_[6], &QPushButton::clicked, [this] { BitBtn6Click(); });
    connectGuarded(buttons_[7], &QPushButton::clicked, [this] { BitBtn7Click(); });
    connectGuarded(buttons_[8], &QPushButton::clicked, [this] { BitBtn8Click(); });
    connectGuarded(buttons_[10], &QPushButton::clicked, [this] { BitBtn10Click(); });
    connectGuarded(buttons_[12], &QPushButton::clicked, [this] { BitBtn12Click(); });
    // Only hides the panel. movpro_ stays open with its rows.
    connectGuarded(buttons_[9], &QPushButton::clicked, [this] { panel2_->hide(); });
    return panel;
}

// Builds the panel that lists production orders by state or period. Its grids show the same two
// queries as the production panel, so their current row is shared as well.
QGroupBox* TF_Ordprod::buildListingArea() {
    auto* panel = new QGroupBox(QStringLiteral("Relação de Ordens de Produção"), this);
    panel->setObjectName(QStringLiteral("Panel3"));
    listGrid_ = new ui::DbGrid(panel);
    listGrid_->setObjectName(QStringLiteral("EvDBGrid3D3"));
    listGrid_->setQuery(movpro_.get());
    listGrid_->setColumns(productionOrderColumns());
    listItemGrid_ = new ui::DbGrid(panel);
    listItemGrid_->setObjectName(QStringLiteral("DBGrid3"));
    listItemGrid_->setQuery(movpro1_.get());
    listItemGrid_->setColumns(itemColumns());
    period_ = new QCheckBox(QStringLiteral("Por Periodo de:"), panel);
    period_->setObjectName(QStringLiteral("CheckBox2"));
    MaskEdit(6)->setParent(panel);
    MaskEdit(7)->setParent(panel);
    // Disabled until the period check box is ticked; eventFilter then ignores box 7, so no period
    // is applied.
    MaskEdit(6)->setEnabled(false);
    MaskEdit(7)->setEnabled(false);
    buttons_[16] = ui::commandButton(panel, "BitBtn16", QStringLiteral("Imprimir"));
    buttons_[17] = ui::commandButton(panel, "BitBtn17", QStringLiteral("Sair"));
    auto* periodRow = new QHBoxLayout;
    periodRow->addWidget(period_);
    periodRow->addWidget(MaskEdit(6));
    periodRow->addWidget(new QLabel(QStringLiteral("Até"), panel));
    periodRow->addWidget(MaskEdit(7));
    periodRow->addStretch(1);
    periodRow->addWidget(buttons_[16]);
    periodRow->addWidget(buttons_[17]);
    auto* grids = new QHBoxLayout;
    grids->addWidget(listGrid_, 2);
    grids->addWidget(listItemGrid_, 3);
    auto* layout = new QVBoxLayout(panel);
    layout->addLayout(grids);
    layout->addLayout(periodRow);

    // Here only items can be removed by double click; the grid of production orders in this panel
    // has no such handler.
    connect(listItemGrid_, &ui::DbGrid::rowDoubleClicked, this, [this](int) { ui::runGuarded([this] { removeItem(); }); });
    connectGuarded(period_, &QCheckBox::clicked, [this] { CheckBox2Click(); });
    MaskEdit(7)->installEventFilter(this);
    connectGuarded(buttons_[16], &QPushButton::clicked, [this] { BitBtn16Click(); });
    connectGuarded(buttons_[17], &QPushButton::clicked, [this] { BitBtn17Click(); });
    return panel;
}

// Numbers count from 1 as in the object names, while the lists count from 0. value() gives a null
// pointer for a number out of range instead of failing.
QRadioButton* TF_Ordprod::RadioButton(int n) const { return radios_.value(n - 1); }
ui::MaskEdit* TF_Ordprod::MaskEdit(int n) const { return masks_.value(n - 1); }
QPushButton* TF_Ordprod::BitBtn(int n) const { return buttons_.value(n); }

QStringList TF_Ordprod::architectLabels() const {
    QStringList out;
    for (QLabel* l : architect_)
        out << l->text();
    return out;
}

QStringList TF_Ordprod::customerLabels() const {
    QStringList out;
    for (QLabel* l : customer_)
        out << l->text();
    return out;
}

// Opens the queries when the window is first shown, the master movpro_ before the items that
// follow it. The order list starts with the unfinished orders and stands on the last one, which
// has the highest number.
void TF_Ordprod::firstShow() {
    movpro_->sql() = QStringList{kProductionOrders, QStringLiteral("order by CODIGO, SEQUENCIA")};
    movpro_->open();
    movpro1_->open();
    medidores_->open();
    MaskEdit(3)->setText(dateText(QDate::currentDate()));
    MaskEdit(4)->setText(dateText(QDate::currentDate()));
    listOrders(QStringLiteral("TIPO = '2' and FINAL is null"), {}, true);
    edit1_->setFocus();
}

// Turns the loss of focus by the closing date of a period into a search. A disabled box is passed
// over, so a period that is switched off starts no query. The event always goes on to the base
// class, so the box still handles it.
bool TF_Ordprod::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut) {
        if (watched == MaskEdit(2) && MaskEdit(2)->isEnabled())
            ui::runGuarded([this] { MaskEdit2Exit(); });
        else if (watched == MaskEdit(7) && MaskEdit(7)->isEnabled())
            ui::runGuarded([this] { MaskEdit7Exit(); });
    }
    return ui::Form::eventFilter(watched, event);
}

// Detail queries are closed before the masters they follow: items before production orders, lines
// before orders.
void TF_Ordprod::closeEvent(QCloseEvent* event) {
    for (db::Query* q : {movpro1_.get(), movpro_.get(), linhas_.get(), movimento_.get(), medidores_.get(), mo1_.get(), mo_.get()})
        q->close();
    ui::Form::closeEvent(event);
}

// Enables the boxes of one search key, so that two keys are never typed in at once. Nothing is
// searched yet: the list keeps its rows until a text changes or the second date is left.
void TF_Ordprod::chooseKey(int key) {
    edit1_->setEnabled(key == 1);
    edit2_->setEnabled(key == 2);
    MaskEdit(1)->setEnabled(key == 3);
    MaskEdit(2)->setEnabled(key == 3);
    if (key == 1)
        edit1_->setFocus();
    else if (key == 2)
        edit2_->setFocus();
    else
        MaskEdit(1)->setFocus();
}

// Rebuilds the order list for one condition. The where text is joined into the SQL, so callers
// give fixed text there and pass anything typed by the user through values, which are bound as
// parameters.
void TF_Ordprod::listOrders(const QString& where, const QVariantMap& values, bool atLast) {
    movimento_->close();
    // The conditions use different parameters, :N for a text and :D1 with :D2 for a period, so
    // those of the previous search are dropped before the SQL is replaced.
    movimento_->clearParams();
    movimento_->sql() = QStringList{kOrders, QStringLiteral("where ") + where, QStringLiteral("order by CODIGO")};
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        movimento_->setParam(it.key(), it.value());
    movimento_->open();
    if (atLast)
        movimento_->last();
    // Needed for the first listing only; afterwards the open lines follow their master.
    if (!linhas_->isActive())
        linhas_->open();
    // Called outright so that the labels are right also when the new list is empty.
    orderChanged();
}

// Lists the unfinished orders of the typed period, both end days included. A period that cannot be
// read brings a message and leaves the list as it was.
void TF_Ordprod::MaskEdit2Exit() {
    const auto period = order_printing::typedPeriod(*MaskEdit(1), *MaskEdit(2));
    if (!period) {
        ui::Messages::showMessage(order_printing::kInvalidPeriod);
        return;
    }
    listOrders(QStringLiteral("DATA >= :D1 and DATA <= :D2 and TIPO = '2' and FINAL is null"),
               {{QStringLiteral("D1"), period->from}, {QStringLiteral("D2"), period->to}}, false);
}

// Returns 0 when no order is current, because the list is closed or empty. The commands test for 0
// before doing anything; currentLine and currentProductionOrder follow the same rule.
int TF_Ordprod::currentOrder() const {
    if (!movimento_->isActive() || movimento_->isEmpty())
        return 0;
    return static_cast<int>(movimento_->fieldByName(QStringLiteral("CODIGO")).asInteger());
}

// The key of the line is I_VENDAS; N_VENDAS is the number of the order it belongs to.
int TF_Ordprod::currentLine() const {
    if (!linhas_->isActive() || linhas_->isEmpty())
        return 0;
    return static_cast<int>(linhas_->fieldByName(QStringLiteral("I_VENDAS")).asInteger());
}

int TF_Ordprod::currentProductionOrder() const {
    if (!movpro_->isActive() || movpro_->isEmpty())
        return 0;
    return static_cast<int>(movpro_->fieldByName(QStringLiteral("CODIGO")).asInteger());
}

void TF_Ordprod::orderChanged() { fillLabels(); }

// Shows name, telephone and mobile of the architect and the customer. The architect is found by
// name, the customer by number. The texts start empty and are written at the end in any case, so a
// missing record clears what the previous order showed.
void TF_Ordprod::fillLabels() {
    QStringList arch(3), cust(3);
    if (currentOrder() != 0) {
        // Reads at most one row of three columns; when nothing is found, out keeps its empty
        // texts.
        auto read = [this](const QString& sql, const QVariant& key, QStringList& out) {
            db::Statement st(*transaction_, sql);
            st.bind(QStringLiteral("K"), key);
            st.openCursor();
            if (st.fetch())
                for (int i = 0; i < 3; ++i)
                    out[i] = st.value(i).toString();
            st.closeCursor();
        };
        read(QStringLiteral("select first 1 DESCRICAO, TELEFONE, CELULAR from ARQUITETO where DESCRICAO = :K"),
             movimento_->value(QStringLiteral("ARQUITETO")), arch);
        // CODCLI is converted by way of text, so a blank or non-numeric value skips the query and
        // leaves the customer labels empty.
        bool ok = false;
        const int code = movimento_->value(QStringLiteral("CODCLI")).toString().trimmed().toInt(&ok);
        if (ok)
            read(QStringLiteral("select CLI_NOME, CLI_TELEFONE, CLI_CELULAR from CLIENTES where CLI_NUMERO = :K"), code, cust);
    }
    for (int i = 0; i < 3; ++i) {
        architect_[i]->setText(arch[i]);
        customer_[i]->setText(cust[i]);
    }
}

// Address and telephones of the customer, keyed by column name. It starts from the sales order of
// the current production order and not from the order grid, as the listings can show production
// orders of other orders. The map is empty when there is no current row or no matching customer.
QVariantMap TF_Ordprod::currentCustomer() const {
    QVariantMap row;
    if (!movpro_->isActive() || movpro_->isEmpty())
        return row;
    db::Statement st(*transaction_, QStringLiteral(
        "select c.CLI_ENDERECO, c.CLI_BAIRRO, c.CLI_CIDADE, c.CLI_CEP, c.CLI_UF, c.CLI_TELEFONE, c.CLI_CELULAR, "
        "c.CLI_FAX from MOVIMENTO m join CLIENTES c on c.CLI_NUMERO = m.CODCLI where m.CODIGO = :O"));
    st.bind(QStringLiteral("O"), movpro_->value(QStringLiteral("N_VENDA")));
    st.openCursor();
    if (st.fetch())
        for (const char* name : {"CLI_ENDERECO", "CLI_BAIRRO", "CLI_CIDADE", "CLI_CEP", "CLI_UF", "CLI_TELEFONE",
                                 "CLI_CELULAR", "CLI_FAX"})
            row.insert(QString::fromLatin1(name), st.value(QString::fromLatin1(name)));
    st.closeCursor();
    return row;
}

// Clears the three boxes so that numbers typed for one line are not released on another. Length
// and width can be typed only for items of type '1'; for the others readNumbers takes them as 0.
void TF_Ordprod::lineChanged() {
    for (TRealEdit* box : {qtde_, comp_, larg_})
        box->SetValue(0);
    const bool measured = currentLine() != 0 && linhas_->value(QStringLiteral("TIPO_ITEM")).toString() == QLatin1String("1");
    comp_->setEnabled(measured);
    larg_->setEnabled(measured);
}

// Runs on leaving a number box. Text that is no number becomes 0 without a message, a negative
// value is told and brings the focus back, and other values are shown in the box's format.
void TF_Ordprod::checkNotNegative(TRealEdit* box) {
    double value = 0;
    try {
        value = box->GetValue();
    } catch (const text::ConversionError&) {
        box->SetValue(0);
        return;
    }
    if (value < 0) {
        // Set before the message so that a click on the release button that caused this exit does
        // not tell the same thing twice; BitBtn2Click clears it.
        negativeTold_ = true;
        ui::Messages::showMessage(kNegative);
        box->setFocus();
        return;
    }
    box->Reformat();
}

// Reads the release boxes, taking a disabled one as 0. On false the three results may be only
// partly set or negative and must not be used.
bool TF_Ordprod::readNumbers(double& q, double& c, double& l) {
    try {
        q = qtde_->GetValue();
        c = comp_->isEnabled() ? comp_->GetValue() : 0;
        l = larg_->isEnabled() ? larg_->GetValue() : 0;
    } catch (const text::ConversionError&) {
        ui::Messages::showMessage(QStringLiteral("Informe a quantidade, o comprimento e a largura como números."));
        qtde_->setFocus();
        return false;
    }
    if (q < 0 || c < 0 || l < 0) {
        // Leaving the box on the way to the button has told the user already.
        if (!negativeTold_)
            ui::Messages::showMessage(kNegative);
        return false;
    }
    return true;
}

// Runs one change through rules_ and reports whether it went through. Refusals and database errors
// become messages and give false; other exceptions pass on to the caller. Callers that go on only
// after success must test the result.
bool TF_Ordprod::write(const std::function<void()>& work) {
    try {
        work();
        return true;
    } catch (const operations::OperationRefusal& refusal) {
        ui::Messages::showMessage(refusal.text());
    } catch (const db::Error& e) {
        operations::showWriteFailure(e);
    }
    return false;
}

// Releases the typed quantity and measures of the current line for production. The checks run from
// cheap to costly: the numbers, a zero quantity, the stored state of the line, its balance, and
// last the question to the user.
void TF_Ordprod::BitBtn2Click() {
    const int order = currentOrder(), line = currentLine();
    if (order == 0 || line == 0)
        return;
    double q = 0, c = 0, l = 0;
    const bool numbers = readNumbers(q, c, l);
    // Cleared whether or not the numbers could be read, so that the next negative value is told
    // again.
    negativeTold_ = false;
    if (!numbers)
        return;
    // A quantity of 0 is a request to clear the line, not an input mistake. It takes a
    // confirmation of its own and is turned down once the order has production orders. The balance
    // check further down is skipped for it.
    if (q == 0) {
        if (!ui::Messages::confirm(QStringLiteral("Confirma zerar os dados deste item?")))
            return;
        if (rules_->hasProductionOrders(order)) {
            ui::Messages::showMessage(kHasProductionOrders);
            return;
        }
    }
    // Another user may have released the line since it was listed, so its row is read again before
    // the mark in OS and the balance are looked at. 'X' in OS marks a released line.
    linhas_->refresh();
    if (linhas_->value(QStringLiteral("OS")).toString() == QLatin1String("X")) {
        ui::Messages::showMessage(kAlreadyReleased);
        return;
    }
    // A release past the line's balance is told before the question; the write checks it again.
    const operations::LineBalance balance{linhas_->value(QStringLiteral("QTDE")).toDouble(),
                                          linhas_->value(QStringLiteral("QTDE_M2")).toDouble(),
                                          linhas_->value(QStringLiteral("M2_SALDO")).toDouble()};
    if (const QString beyond = q > 0 ? operations::beyondBalance(balance, q, c, l) : QString(); !beyond.isEmpty()) {
        ui::Messages::showMessage(beyond);
        qtde_->setFocus();
        return;
    }
    if (!ui::Messages::confirm(QStringLiteral("Confirma a gravação?"))) {
        qtde_->setFocus();
        return;
    }
    if (write([&] { rules_->release(order, line, q, c, l); }))
        afterRelease();
}

// Moves on to the next line so that releases can be typed one after another: from row 2 the reload
// comes back to row 2 and next() goes to row 3. lineChanged is called as well, so the boxes are
// emptied even if the move sends no signal.
void TF_Ordprod::afterRelease() {
    reloadLines();
    linhas_->next();
    lineChanged();
    qtde_->setFocus();
}

// Reopening the query loses the current row, so its number is kept and set again. The row is found
// by position and not by key.
void TF_Ordprod::reloadLines() {
    const int row = linhas_->recNo();
    linhas_->close();
    linhas_->open();
    linhas_->setRecNo(row);
}

// Undoes the release of a line on a double click in the line grid. A line without the 'X' mark is
// ignored silently.
void TF_Ordprod::reverseRelease() {
    const int line = currentLine();
    if (line == 0 || linhas_->value(QStringLiteral("OS")).toString() != QLatin1String("X"))
        return;
    if (!ui::Messages::confirm(QStringLiteral("Confirma extorno?")))
        return;
    write([&] { rules_->reverseRelease(line); });
    // Done even when the reversal was refused, so that the grid shows the stored state either way.
    reloadLines();
}

// Stores the remark on the current line. The box is neither filled nor cleared on a change of
// line, so the same text can be put on several lines in turn.
void TF_Ordprod::BitBtn11Click() {
    const int line = currentLine();
    if (line == 0)
        return;
    if (write([&] { rules_->setObservation(line, edit3_->text()); }))
        reloadLines();
}

// Generates the production orders of the current order with the day in box 3, or with the current
// day if that text cannot be read as a date.
void TF_Ordprod::BitBtn3Click() {
    const int order = currentOrder();
    if (order == 0)
        return;
    bool ok = false;
    const QDate date = text::parseDate(MaskEdit(3)->text(), &ok);
    // Filled inside the guarded call and shown after it: the text belongs to a generation that
    // succeeded but has something to tell, whereas a failure has already been shown by write().
    QString storedDespiteLoss;
    if (!write([&] { storedDespiteLoss = rules_->generate(order, ok ? date : QDate::currentDate()).storedDespiteLoss; }))
        return;
    if (!storedDespiteLoss.isEmpty())
        ui::Messages::information(storedDespiteLoss);
    reloadLines();
}

// Runs the present listing again with the same condition and sorting. With keepRow it returns to
// the same row number; the buttons and dates are then set from the row reached.
void TF_Ordprod::reloadProductionOrders(bool keepRow) {
    const int row = movpro_->recNo();
    movpro_->close();
    movpro_->open();
    if (keepRow)
        movpro_->setRecNo(row);
    productionOrderChanged();
}

// Shows the production orders of the current sales order, standing on the one with the highest
// SEQUENCIA. When there are none, only a message appears and the panel is not opened.
void TF_Ordprod::BitBtn4Click() {
    const int order = currentOrder();
    if (order == 0)
        return;
    movpro_->close();
    movpro_->clearParams();
    movpro_->sql() = QStringList{kProductionOrders, QStringLiteral("where N_VENDA = :O"),
                                 QStringLiteral("order by N_VENDA, SEQUENCIA")};
    movpro_->setParam(QStringLiteral("O"), order);
    movpro_->open();
    movpro_->last();
    if (movpro_->isEmpty()) {
        ui::Messages::showMessage(QStringLiteral("Não possui ordem de produção"));
        return;
    }
    productionOrderChanged();
    // Must come after productionOrderChanged, which puts the measurer of the production order in
    // the box. On opening, the one of the sales order is shown instead; moving to another row
    // brings back that row's own.
    medidor_->setKeyValue(movimento_->value(QStringLiteral("MEDIDOR")).toString());
    panel2_->show();
}

// Sets the buttons from the current row: sending to production is open while there is no
// production date, the forecast while there is none, and delivery until FINAL is '1'. With no
// current row everything is left as it was.
void TF_Ordprod::productionOrderChanged() {
    if (currentProductionOrder() == 0)
        return;
    const QDate production = movpro_->fieldByName(QStringLiteral("DATA_PRODUCAO")).asDate();
    const QDate forecast = movpro_->fieldByName(QStringLiteral("DATA_PREVISAO")).asDate();
    const bool fin = movpro_->value(QStringLiteral("FINAL")).toString() == QLatin1String("1");
    buttons_[6]->setEnabled(!fin);
    buttons_[5]->setEnabled(!production.isValid());
    MaskEdit(4)->setText(dateText(production.isValid() ? production : QDate::currentDate()));
    // A null forecast and one before the floor are treated alike: the box is blank and the button
    // enabled. A forecast on the floor day itself counts as a real one, shows in the box and
    // disables the button.
    const bool noForecast = !forecast.isValid() || forecast < kForecastFloor;
    buttons_[7]->setEnabled(noForecast);
    MaskEdit(5)->setText(noForecast ? QString() : dateText(forecast));
    medidor_->setKeyValue(movpro_->value(QStringLiteral("MEDIDOR")).toString());
}

// Reads a date that must be complete in its mask and valid. Otherwise it tells the user, puts the
// focus on the box and returns nothing, so callers can simply stop.
std::optional<QDate> TF_Ordprod::typedDate(ui::MaskEdit* box) {
    bool ok = false;
    const QDate date = text::parseDate(box->text(), &ok);
    if (!box->isComplete() || !ok || !date.isValid()) {
        ui::Messages::showMessage(QStringLiteral("Data inválida: informe a data como dd/mm/aaaa."));
        box->setFocus();
        return std::nullopt;
    }
    return date;
}

// Stores the forecast of the current production order. A blank box is ignored without a message,
// while a half-typed date is told by typedDate.
void TF_Ordprod::BitBtn7Click() {
    const int po = currentProductionOrder();
    if (po == 0 || MaskEdit(5)->isBlank())
        return;
    const auto date = typedDate(MaskEdit(5));
    if (!date)
        return;
    if (write([&] { rules_->setForecast(po, *date); })) {
        reloadProductionOrders(true);
        // Has to follow the reload, in which productionOrderChanged sets this button from the row.
        buttons_[7]->setEnabled(false);
    }
}

// Sends the current production order to production with the day shown in box 4. As with the
// forecast, the button is disabled after the reload and not before it.
void TF_Ordprod::BitBtn5Click() {
    const int po = currentProductionOrder();
    if (po == 0)
        return;
    const auto date = typedDate(MaskEdit(4));
    if (!date)
        return;
    if (write([&] { rules_->sendToProduction(po, *date); })) {
        reloadProductionOrders(true);
        buttons_[5]->setEnabled(false);
    }
}

// Sends the production order to delivery, which needs a forecast and a production date first.
void TF_Ordprod::BitBtn6Click() {
    const int po = currentProductionOrder();
    if (po == 0)
        return;
    // The dates are tested on a freshly read row, as they may have been changed elsewhere since
    // the listing.
    movpro_->refresh();
    if (movpro_->fieldByName(QStringLiteral("DATA_PREVISAO")).isNull()) {
        ui::Messages::showMessage(kNoForecast);
        return;
    }
    if (movpro_->fieldByName(QStringLiteral("DATA_PRODUCAO")).isNull()) {
        ui::Messages::showMessage(kNotInProduction);
        return;
    }
    if (!ui::Messages::confirm(QStringLiteral("Confirma a gravação?")))
        return;
    if (write([&] { rules_->sendToDelivery(po); })) {
        reloadProductionOrders(true);
        ui::Messages::showMessage(kSentToDelivery);
        buttons_[6]->setEnabled(false);
    }
}

void TF_Ordprod::BitBtn10Click() {
    const int po = currentProductionOrder();
    if (po == 0)
        return;
    // The sales order is taken from the production order's row, because the row on view may belong
    // to another order than the one selected in the top grid.
    const int order = static_cast<int>(movpro_->fieldByName(QStringLiteral("N_VENDA")).asInteger());
    const QString name = medidor_->displayText();
    if (write([&] { rules_->setMeasurer(order, po, name); }))
        reloadProductionOrders(true);
}

// Marks the production order as printed and opens its preview. A production date and a
// confirmation of the measurer are required.
void TF_Ordprod::BitBtn8Click() {
    const int po = currentProductionOrder();
    if (po == 0)
        return;
    QPushButton* print = buttons_[8];
    print->setEnabled(false);
    // Enables the button again on each way out: the early returns, an exception and the end of the
    // preview.
    const auto again = qScopeGuard([print] { print->setEnabled(true); });
    movpro_->refresh();
    if (movpro_->fieldByName(QStringLiteral("DATA_PRODUCAO")).isNull()) {
        ui::Messages::showMessage(kNoProductionDate);
        return;
    }
    if (!ui::Messages::confirm(QStringLiteral("Confirma este medidor?"))) {
        medidor_->setFocus();
        return;
    }
    // The mark is stored before the preview opens and stays even if the user closes it without
    // printing. If it cannot be stored there is no preview.
    if (!write([&] { rules_->markPrinted(po, QDate::currentDate()); }))
        return;
    reloadProductionOrders(true);
    TF_Improd form(*this, *transaction_);
    form.preview(this);
}

// Loads the sales order into mo_ and its installation lines into mo1_, then opens the scheduling
// window. Without such lines only a message is shown.
void TF_Ordprod::BitBtn12Click() {
    const int po = currentProductionOrder();
    const int order = currentOrder();
    if (po == 0 || order == 0)
        return;
    mo_->close();
    mo_->clearParams();
    mo_->setSql(QStringLiteral("select * from MOVIMENTO where CODIGO = :N and TIPO = '2'"));
    mo_->setParam(QStringLiteral("N"), movpro_->value(QStringLiteral("N_VENDA")));
    mo_->open();
    mo1_->close();
    mo1_->clearParams();
    // Type '4' is the one kLines leaves out, so these lines are not seen in the line grid.
    mo1_->setSql(QStringLiteral("select * from MOVIMENTO1 where N_VENDAS = :N and TIPO_ITEM = '4' order by I_VENDAS"));
    mo1_->setParam(QStringLiteral("N"), order);
    mo1_->open();
    if (mo1_->isEmpty()) {
        ui::Messages::showMessage(QStringLiteral("Não existe coloção para ser agendada..."));
        return;
    }
    // The window may delete itself while it runs; the QPointer is then null and the delete below
    // does nothing.
    QPointer<QDialog> window = shell::createWindow(QStringLiteral("TF_Agencol"), this);
    ui::execModal(*window);
    delete window;
}

// Opens the pictures for the current order. The window lives on the stack, so it is destroyed on
// return, before its parent could delete it.
void TF_Ordprod::BitBtn13Click() {
    const int order = currentOrder();
    if (order == 0)
        return;
    TF_OsBS window(order, this);
    ui::execModal(window);
}

// Removes the current item, from either item grid. The right is checked before the question, so a
// user without it is never asked to confirm.
void TF_Ordprod::removeItem() {
    if (!movpro1_->isActive() || movpro1_->isEmpty())
        return;
    if (!shell::userHasPosition(kRemovalRight)) {
        ui::Messages::showMessage(kRemovalRefused);
        return;
    }
    if (!ui::Messages::confirm(QStringLiteral("Confirma a exclusão deste item da ordem de serviço?")))
        return;
    const int item = static_cast<int>(movpro1_->fieldByName(QStringLiteral("CODIGO")).asInteger());
    write([&] { rules_->removeItem(item); });
    // Both lists are reloaded whatever the outcome: the production orders with their items, and
    // the order lines above.
    reloadProductionOrders(true);
    reloadLines();
}

// Removes the whole current production order under the same right and with the same reloads as
// removeItem.
void TF_Ordprod::removeProductionOrder() {
    const int po = currentProductionOrder();
    if (po == 0)
        return;
    if (!shell::userHasPosition(kRemovalRight)) {
        ui::Messages::showMessage(kRemovalRefused);
        return;
    }
    if (!ui::Messages::confirm(QStringLiteral("Confirma a exclusão desta ordem de serviço?")))
        return;
    write([&] { rules_->removeOrder(po); });
    reloadProductionOrders(true);
    reloadLines();
}

// Replaces the listing in movpro_ and stands on its last row. An empty where leaves the clause
// out: with CODIGO as order the text is the base select followed by "order by CODIGO". where and
// order are joined into the SQL and must be fixed text; values are bound.
void TF_Ordprod::listWhere(const QString& where, const QString& order, const QVariantMap& values) {
    movpro_->close();
    movpro_->clearParams();
    movpro_->sql() = QStringList{kProductionOrders};
    if (!where.isEmpty())
        movpro_->sql() << QStringLiteral("where ") + where;
    movpro_->sql() << QStringLiteral("order by ") + order;
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        movpro_->setParam(it.key(), it.value());
    movpro_->open();
    movpro_->last();
}

// Lists by the radio chosen, numbered 4 to 8 as in the object names: 4 is sent to production and
// unfinished, 5 finished, 6 all, 7 not yet sent. A finished row without a production date appears
// under 6 and 8 only.
void TF_Ordprod::listProductionOrders(int radio) {
    panel3_->show();
    switch (radio) {
    case 4:
        listWhere(QStringLiteral("DATA_PRODUCAO is not null and FINAL is null"), QStringLiteral("DATA_PREVISAO"), {});
        break;
    case 5:
        listWhere(QStringLiteral("not DATA_PRODUCAO is null and FINAL = '1'"), QStringLiteral("DATA_PREVISAO"), {});
        break;
    case 6:
        listWhere({}, QStringLiteral("DATA_PREVISAO"), {});
        break;
    case 7:
        listWhere(QStringLiteral("DATA_PRODUCAO is null and FINAL is null"), QStringLiteral("N_VENDA"), {});
        break;
    // Radio 8 lists the production orders of the sales order selected in the top grid; with none
    // selected the key is 0.
    default:
        listWhere(QStringLiteral("N_VENDA = :O"), QStringLiteral("CODIGO"), {{QStringLiteral("O"), currentOrder()}});
        break;
    }
}

// Ticking the box enables both dates and proposes the current day; clearing it empties and
// disables them. The listing itself does not change here, only on leaving the second date.
void TF_Ordprod::CheckBox2Click() {
    const bool on = period_->isChecked();
    for (int n : {6, 7}) {
        MaskEdit(n)->setEnabled(on);
        MaskEdit(n)->setText(on ? dateText(QDate::currentDate()) : QString());
    }
    if (on)
        MaskEdit(6)->setFocus();
}

// Narrows the running or finished production orders to a period of the production date, both end
// days included. The other states are left alone. The result is sorted by CODIGO, where the plain
// listing goes by forecast.
void TF_Ordprod::MaskEdit7Exit() {
    const bool running = RadioButton(4)->isChecked(), closed = RadioButton(5)->isChecked();
    if (!running && !closed)
        return;
    const auto period = order_printing::typedPeriod(*MaskEdit(6), *MaskEdit(7));
    if (!period) {
        ui::Messages::showMessage(order_printing::kInvalidPeriod);
        return;
    }
    listWhere(QStringLiteral("DATA_PRODUCAO >= :D1 and DATA_PRODUCAO <= :D2 and ") +
                  (running ? QStringLiteral("FINAL is null") : QStringLiteral("FINAL = '1'")),
              QStringLiteral("CODIGO"), {{QStringLiteral("D1"), period->from}, {QStringLiteral("D2"), period->to}});
}

// Previews the listing on view. The report is given the two queries behind the grids, so a period
// applied there holds for it too.
void TF_Ordprod::BitBtn16Click() {
    if (!movpro_->isActive() || movpro_->isEmpty()) {
        ui::Messages::showMessage(QStringLiteral("Não possui registros a serem impressos"));
        return;
    }
    // 8 stands unless one of 4 to 7 is checked, so it also supplies the title when no state is
    // chosen.
    int checked = 8;
    for (int n = 4; n <= 7; ++n)
        if (RadioButton(n)->isChecked())
            checked = n;
    TF_Relordprod form(*movpro_, *movpro1_, operations::listTitle(checked), *transaction_);
    form.preview(this);
}

// Closes the listing and puts all production orders back in movpro_, which the production panel
// shows as well.
void TF_Ordprod::BitBtn17Click() {
    listWhere({}, QStringLiteral("CODIGO"), {});
    panel3_->hide();
    for (int n = 4; n <= 8; ++n) {
        // Qt does not let the checked radio of an exclusive group be unchecked, so the exclusion
        // is lifted for the moment of clearing and then set again.
        RadioButton(n)->setAutoExclusive(false);
        RadioButton(n)->setChecked(false);
        RadioButton(n)->setAutoExclusive(true);
    }
}

#include "moc_U_Ordprod.cpp"
