/*
 * Lets the user find sales orders by customer, number or period, shows the chosen order's items
 * and contacts, and marks items by double-click. One orders query feeds the upper grid; its SQL is
 * replaced on each search, while the items query follows the current order through CODIGO. When
 * the current order changes or the query is reset, the architect and customer labels are looked up
 * again. Both queries and the lookups share one transaction, opened for the window and ended when
 * it closes. The item mark is the only write, and it is handed the database instead of that
 * transaction.
 */
#include "reports/U_Check.h"

#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/text/Format.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DbNavigator.h"
#include "platform/ui/Edit.h"
#include "platform/ui/MaskEdit.h"
#include "platform/ui/Messages.h"
#include "reports/PeriodReport.h"
#include "reports/WorkRows.h"
#include "shell/CommitOrUndo.h"
#include "shell/U_Abertura.h"
#include "shell/U_DM.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// The orders' columns the grid shows, in the order of their numbers.
const QString kOrders = QStringLiteral(
    "SELECT CODIGO, NOMCLI, DATA, VENDEDOR, VALOR, OBS, ARQUITETO, TIPO_ATEND, ENTREGA, DESCONTO, MAODEOBRA, "
    "COMISSAO_ARQ, COMISSAO_VEN, DATA_PGTO, VALOR_PGTO, HIST_PGTO, CODCLI FROM MOVIMENTO WHERE TIPO = '2'");
// Ascending for searches, which stand on the first order found; the descending twin below serves
// only the opening list, which is read backwards.
const QString kByNumber = QStringLiteral(" ORDER BY CODIGO");
const QString kByNumberDown = QStringLiteral(" ORDER BY CODIGO DESC");

QLabel* label(QWidget* parent, const QString& name) {
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    return l;
}

} // namespace

// Builds the queries, widgets, layout and connections, but opens no query; firstShow does that.
// Both queries are constructed from *transaction_, so the class must declare transaction_ ahead of
// them, since members are initialised in declaration order. Read committed lets a query that is
// run again see what other workstations have committed since.
TF_Check::TF_Check(QWidget* owner)
    : ui::Form(owner),
      transaction_(std::make_unique<db::Transaction>(DM()->IBDatabase1(), db::TransactionParams::readCommitted())),
      orders_(std::make_unique<db::Query>(*transaction_)), items_(std::make_unique<db::Query>(*transaction_)) {
    setObjectName(QStringLiteral("F_Check"));
    setWindowTitle(QStringLiteral("Controle de Entrega"));
    setEnterKeys(ui::EnterKeys::Full);
    orders_->setReadOnly(true);
    // The window opens on the latest order of all the orders: they are read from the latest down and
    // turned round, the earlier ones as the grid is scrolled up to them, not every order first.
    orders_->setSql(kOrders + kByNumberDown);
    orders_->setReadBackwards(true);
    items_->setReadOnly(true);
    items_->setSql(QStringLiteral("SELECT ROMANEIO, COD_PRODUTO, DESCRICAO, QTDE, COMPRIMENTO, LARGURA, QTDE_M2, "
                                  "TOTAL_VISTA, AMBIENTE, UM, N_VENDAS, I_VENDAS, GRUPO, TIPO_ITEM, DATA, CODCLI "
                                  "FROM MOVIMENTO1 WHERE N_VENDAS = :CODIGO ORDER BY N_VENDAS, I_VENDAS"));
    // The current order's CODIGO fills the :CODIGO parameter of the items' select, so moving in
    // the order grid changes the items shown.
    items_->setMasterSource(orders_.get(), QStringLiteral("CODIGO"));

    byCustomer_ = new QRadioButton(QStringLiteral("Cliente"), this);
    byCustomer_->setObjectName(QStringLiteral("RadioButton1"));
    byNumber_ = new QRadioButton(QStringLiteral("Número"), this);
    byNumber_->setObjectName(QStringLiteral("RadioButton2"));
    byPeriod_ = new QRadioButton(QStringLiteral("Data"), this);
    byPeriod_->setObjectName(QStringLiteral("RadioButton3"));
    customer_ = new ui::Edit(this);
    customer_->setObjectName(QStringLiteral("Edit1"));
    customer_->setMaxLength(60);
    number_ = new ui::Edit(this);
    number_->setObjectName(QStringLiteral("Edit2"));
    number_->setMaxLength(10);
    from_ = new ui::MaskEdit(this);
    from_->setObjectName(QStringLiteral("MaskEdit1"));
    to_ = new ui::MaskEdit(this);
    to_->setObjectName(QStringLiteral("MaskEdit2"));
    for (ui::MaskEdit* box : {from_, to_})
        box->setEditMask(QStringLiteral("!99/99/0000;1;_"));
    // Only the closing date is watched: leaving it is what starts the period search, as there is
    // no search button.
    to_->installEventFilter(this);

    orderGrid_ = new ui::DbGrid(this);
    orderGrid_->setObjectName(QStringLiteral("EvDBGrid3D1"));
    orderGrid_->setQuery(orders_.get());
    QList<ui::GridColumn> orderColumns = {ui::gridColumn(QStringLiteral("CODIGO"), QStringLiteral("NÚMERO")),
                                          ui::gridColumn(QStringLiteral("NOMCLI"), QStringLiteral("CLIENTE"))};
    // CODCLI is selected but has no column here; showParties needs it to find the customer, so it
    // must stay in kOrders.
    const struct { const char* field; const char* title; } orderShown[] = {
        {"DATA", "DATA"}, {"VENDEDOR", "VENDEDOR"}, {"VALOR", "VALOR"}, {"OBS", "OBS."}, {"ARQUITETO", "ARQUITETO"},
        {"TIPO_ATEND", "TIPO ATEND."}, {"ENTREGA", "ENTREGA"}, {"DESCONTO", "DESCONTO"}, {"MAODEOBRA", "MÃO DE OBRA"},
        {"COMISSAO_ARQ", "COMISSÃO ARQ."}, {"COMISSAO_VEN", "COMISSÃO VEND."}, {"DATA_PGTO", "DT. PGTO"},
        {"VALOR_PGTO", "VLR. PGTO"}, {"HIST_PGTO", "HIST. PGTO"}};
    for (const auto& c : orderShown)
        orderColumns << ui::gridColumn(QString::fromLatin1(c.field), QString::fromUtf8(c.title));
    orderGrid_->setColumns(orderColumns);
    navigator_ = new ui::DbNavigator(this);
    navigator_->setObjectName(QStringLiteral("DBNavigator1"));
    navigator_->setQuery(orders_.get());
    itemGrid_ = new ui::DbGrid(this);
    itemGrid_->setObjectName(QStringLiteral("DBGrid2"));
    itemGrid_->setQuery(items_.get());
    QList<ui::GridColumn> itemColumns;
    // ROMANEIO, under a blank title, is the mark that toggleItem sets and clears. The titles are
    // UTF-8 narrow strings, hence fromUtf8 for them, while the plain field names can be read as
    // Latin-1.
    const struct { const char* field; const char* title; } shown[] = {
        {"ROMANEIO", " "}, {"COD_PRODUTO", "CÓDIGO"}, {"DESCRICAO", "DESCRIÇÃO"}, {"QTDE", "QTDE"},
        {"COMPRIMENTO", "COMP."}, {"LARGURA", "LARG."}, {"QTDE_M2", "M2"}, {"TOTAL_VISTA", "VALOR"},
        {"AMBIENTE", "AMBIENTE"}, {"UM", "UN"}, {"N_VENDAS", "NUMERO"}, {"I_VENDAS", "ITEM"}, {"GRUPO", "GRUPO"},
        {"TIPO_ITEM", "TIPO ITEM"}, {"DATA", "DATA"}, {"CODCLI", "COD. CLIENTE"}};
    for (const auto& c : shown)
        itemColumns << ui::gridColumn(QString::fromLatin1(c.field), QString::fromUtf8(c.title));
    itemGrid_->setColumns(itemColumns);
    // In both rows index 0 is the name, 1 the telephone and 2 the mobile, the same order in which
    // showParties joins the columns. The object names count from 1.
    for (int i = 0; i < 3; ++i) {
        architect_[i] = label(this, QStringLiteral("LabelArquiteto%1").arg(i + 1));
        client_[i] = label(this, QStringLiteral("LabelCliente%1").arg(i + 1));
    }
    leave_ = ui::commandButton(this, "BitBtn1", QStringLiteral("&Retornar"));

    auto* modes = new QGridLayout;
    modes->addWidget(byCustomer_, 0, 0);
    modes->addWidget(customer_, 0, 1, 1, 3);
    modes->addWidget(byNumber_, 1, 0);
    modes->addWidget(number_, 1, 1);
    modes->addWidget(byPeriod_, 2, 0);
    modes->addWidget(from_, 2, 1);
    modes->addWidget(new QLabel(QStringLiteral("Até"), this), 2, 2);
    modes->addWidget(to_, 2, 3);
    auto* parties = new QGridLayout;
    parties->addWidget(new QLabel(QStringLiteral("Arquiteto:"), this), 0, 0);
    parties->addWidget(architect_[0], 0, 1);
    parties->addWidget(new QLabel(QStringLiteral("Fone:"), this), 0, 2);
    parties->addWidget(architect_[1], 0, 3);
    parties->addWidget(new QLabel(QStringLiteral("Celular:"), this), 0, 4);
    parties->addWidget(architect_[2], 0, 5);
    parties->addWidget(new QLabel(QStringLiteral("Cliente:"), this), 1, 0);
    parties->addWidget(client_[0], 1, 1);
    parties->addWidget(new QLabel(QStringLiteral("Fone:"), this), 1, 2);
    parties->addWidget(client_[1], 1, 3);
    parties->addWidget(new QLabel(QStringLiteral("Celular:"), this), 1, 4);
    parties->addWidget(client_[2], 1, 5);
    parties->setColumnStretch(1, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(navigator_);
    bottom->addStretch(1);
    bottom->addWidget(leave_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(modes);
    layout->addWidget(orderGrid_, 1);
    layout->addLayout(parties);
    layout->addWidget(itemGrid_, 1);
    layout->addLayout(bottom);
    resize(800, 600);

    for (QRadioButton* mode : {byCustomer_, byNumber_, byPeriod_})
        connectGuarded(mode, &QRadioButton::clicked, [this] { chooseMode(); });
    // Runs again at each change of the text. The text is put in upper case to match UPPER(NOMCLI)
    // and may stand anywhere in the name; an empty box gives "%%", which matches every order with
    // a name.
    connectGuarded(customer_, &QLineEdit::textChanged, [this] {
        search(QStringLiteral(" AND UPPER(NOMCLI) LIKE :N"),
               QStringLiteral("%%1%").arg(text::upperAsDatabase(customer_->text())));
    });
    // The number is compared as text, so typing 12 gives "%12%" and finds 12, 120 and 312 alike.
    connectGuarded(number_, &QLineEdit::textChanged, [this] {
        search(QStringLiteral(" AND CAST(CODIGO AS VARCHAR(12)) LIKE :N"), QStringLiteral("%%1%").arg(number_->text().trimmed()));
    });
    // The customer and the architect follow the order the grid stands on.
    connect(orders_.get(), &db::Query::scrolled, this, ui::guarded([this] { showParties(); }));
    // A new search replaces the rows without the user scrolling, so the labels are refreshed on
    // reset as well.
    connect(orders_.get(), &db::Query::reset, this, ui::guarded([this] { showParties(); }));
    connectGuarded(itemGrid_, &ui::DbGrid::rowDoubleClicked, [this](int row) { toggleItem(row); });
    connectGuarded(leave_, &QPushButton::clicked, [this] { close(); });
    // setChecked does not emit clicked, so chooseMode has to be called by hand to enable the right
    // boxes at the start.
    byCustomer_->setChecked(true);
    chooseMode();
}

TF_Check::~TF_Check() = default;

void TF_Check::firstShow() {
    // "Resolução 800 X 600" of the main window puts the window in the corner of a small screen.
    const bool small = F_Abertura() && F_Abertura()->CheckBox1()->isChecked();
    move(small ? QPoint(0, 0) : QPoint(120, 139));
    // The orders open first and move to the last row, the latest order; the items open after that,
    // when there is a current order to take CODIGO from.
    orders_->open();
    orders_->last();
    items_->open();
}

// Closes the detail query before its master, and both before the transaction they read in is
// committed. The commit is skipped when no transaction is active.
void TF_Check::done(int result) {
    items_->close();
    orders_->close();
    if (transaction_->isActive())
        transaction_->commit();
    ui::Form::done(result);
}

// Starts the period search when the closing date loses focus while enabled, so a box switched off
// by another mode starts none. The event still goes on to the base class, leaving the box's own
// focus handling intact.
bool TF_Check::eventFilter(QObject* watched, QEvent* event) {
    if (watched == to_ && event->type() == QEvent::FocusOut && to_->isEnabled())
        ui::runGuarded([this] { periodExit(); });
    return ui::Form::eventFilter(watched, event);
}

// Enables only the boxes of the checked mode and puts the focus in the first of them. It runs no
// search: the list stays as it was until the text changes or the closing date is left.
void TF_Check::chooseMode() {
    customer_->setEnabled(byCustomer_->isChecked());
    number_->setEnabled(byNumber_->isChecked());
    from_->setEnabled(byPeriod_->isChecked());
    to_->setEnabled(byPeriod_->isChecked());
    QWidget* first = byCustomer_->isChecked() ? static_cast<QWidget*>(customer_)
                     : byNumber_->isChecked() ? static_cast<QWidget*>(number_)
                                              : static_cast<QWidget*>(from_);
    first->setFocus();
}

// The condition is added to kOrders, which already ends in a WHERE, so it must begin with " AND "
// and name its parameter :N. The old parameters are cleared first because the period search uses
// :D1 and :D2 instead.
void TF_Check::search(const QString& condition, const QVariant& value) {
    orders_->close();
    orders_->clearParams();
    orders_->setReadBackwards(false);   // a search stands on the first order found
    orders_->setSql(kOrders + condition + kByNumber);
    orders_->setParam(QStringLiteral("N"), value);
    orders_->open();
}

// Both dates are included in the range. An invalid period only shows the message and returns
// before the query is closed, so the orders found earlier stay in the grid.
void TF_Check::periodExit() {
    const std::optional<reports::Period> period = reports::periodOf(*from_, *to_);
    if (!period) {
        ui::Messages::showMessage(reports::kInvalidPeriod);
        return;
    }
    orders_->close();
    orders_->clearParams();
    orders_->setReadBackwards(false);
    orders_->setSql(kOrders + QStringLiteral(" AND DATA >= :D1 AND DATA <= :D2") + kByNumber);
    orders_->setParam(QStringLiteral("D1"), period->from);
    orders_->setParam(QStringLiteral("D2"), period->to);
    orders_->open();
}

// Each lookup returns one value, so name, telephone and mobile are joined by line feeds and split
// again here. COALESCE matters because in SQL joining a null makes the whole text null: a missing
// telephone would otherwise blank the name too. With no current order or no match, the lists keep
// three empty texts and the labels are cleared.
void TF_Check::showParties() {
    QStringList architect(3), customer(3);
    if (orders_->isActive() && !orders_->isEmpty()) {
        const QVariant found = reports::selectValue(
            *transaction_, QStringLiteral("SELECT FIRST 1 DESCRICAO || ASCII_CHAR(10) || COALESCE(TELEFONE, '') || "
                                          "ASCII_CHAR(10) || COALESCE(CELULAR, '') FROM ARQUITETO WHERE DESCRICAO = :A"),
            {{QStringLiteral("A"), orders_->fieldByName(QStringLiteral("ARQUITETO")).value()}});
        if (!found.isNull())
            architect = found.toString().split(QLatin1Char('\n'));
        bool number = false;
        // CODCLI is read as text and may hold no number: " 42 " looks up customer 42, while an
        // empty or non-numeric code skips the select and leaves the customer labels blank.
        const int code = orders_->fieldByName(QStringLiteral("CODCLI")).asString().trimmed().toInt(&number);
        const QVariant client = number ? reports::selectValue(
            *transaction_, QStringLiteral("SELECT CLI_NOME || ASCII_CHAR(10) || COALESCE(CLI_TELEFONE, '') || ASCII_CHAR(10) || "
                                          "COALESCE(CLI_CELULAR, '') FROM CLIENTES WHERE CLI_NUMERO = :N"),
            {{QStringLiteral("N"), code}}) : QVariant();
        if (!client.isNull())
            customer = client.toString().split(QLatin1Char('\n'));
    }
    for (int i = 0; i < 3; ++i) {
        architect_[i]->setText(architect.value(i));
        client_[i]->setText(customer.value(i));
    }
}

QStringList TF_Check::architectLabels() const {
    return {architect_[0]->text(), architect_[1]->text(), architect_[2]->text()};
}

QStringList TF_Check::customerLabels() const { return {client_[0]->text(), client_[1]->text(), client_[2]->text()}; }

// Turns the mark of the double-clicked item: "X" becomes null, anything else becomes "X". Rows
// outside the loaded items are ignored.
void TF_Check::toggleItem(int row) {
    if (!items_->isActive() || row < 0 || row >= items_->rowCount())
        return;
    // fieldByName reads the current row, so the query has to be moved to the clicked one before
    // the mark and item number are taken.
    items_->moveTo(row);
    const QString mark = items_->fieldByName(QStringLiteral("ROMANEIO")).asString();
    const int item = items_->fieldByName(QStringLiteral("I_VENDAS")).asInteger();
    // From the mark shown only: an item another workstation changed meanwhile is not turned back.
    shell::writeOneRow(transaction_->database(),
                       QStringLiteral("UPDATE MOVIMENTO1 SET ROMANEIO = :NOVO WHERE I_VENDAS = :ITEM "
                                      "AND COALESCE(ROMANEIO, '') = COALESCE(CAST(:ATUAL AS VARCHAR(1)), '')"),
                       {{QStringLiteral("NOVO"), mark == QLatin1String("X") ? QVariant() : QVariant(QStringLiteral("X"))},
                        {QStringLiteral("ITEM"), item},
                        {QStringLiteral("ATUAL"), mark}});
    // Reads the items again whether or not the update matched a row, so the grid shows the stored
    // mark, including one set elsewhere. A null and an empty mark count as equal in the update's
    // condition.
    items_->reopen();
}
