/*
 * Lists the quotes and orders whose ID is null, by type, name, number or period, and deletes the
 * current one for an administrator. The search boxes and type buttons all end in list(), which
 * rebuilds the master query; the item query follows that query's current row. Each search keeps
 * the type filter, so changing the type lists that type afresh without the typed text or the
 * period. Deletion runs in OrderDeletion on the database itself, not on the window's own
 * transaction, and its outcome decides whether the list is read again.
 */
#include "order_printing/U_Excluped.h"

#include "order_printing/KeySearchBox.h"
#include "order_printing/ListPosition.h"
#include "order_printing/OrderDeletion.h"
#include "orders_products/OrderStock.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DbGrid.h"
#include "platform/text/Format.h"
#include "platform/ui/Messages.h"
#include "registers/SearchWindow.h"
#include "shell/CommitOrUndo.h"
#include "shell/Session.h"
#include "shell/U_DM.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Has no WHERE of its own: list() appends the condition and, when asked, the order.
const QString kSelect = QStringLiteral("SELECT CODIGO, TIPO, NOMCLI, DATA, VENDEDOR, VALOR FROM MOVIMENTO");
// The parameter bears the name of the master's CODIGO field, which is what ties the items to the
// current document.
const QString kItems = QStringLiteral(
    "SELECT I_VENDAS, N_VENDAS, COD_PRODUTO, DESCRICAO, COND_PGTO, MARCA, QTDE, QTDE_M2, DATA, UM, VENDEDOR, "
    "COMPRIMENTO, LARGURA FROM MOVIMENTO1 WHERE N_VENDAS = :CODIGO");

ui::GridColumn column(const char* field, const QString& title = {}) {
    return registers::searchColumn(field, title.isEmpty() ? QString::fromLatin1(field) : title, 0);
}

} // namespace

// Both queries are built on *transaction_, so the class must declare the transaction before them:
// members are initialised in declaration order and destroyed in reverse. Read committed lets a
// later read in this transaction see what the deletion has committed elsewhere.
TF_Excluped::TF_Excluped(QWidget* owner)
    : ui::Form(owner),
      transaction_(std::make_unique<db::Transaction>(DM()->IBDatabase1(), db::TransactionParams::readCommitted())),
      movimento_(std::make_unique<db::Query>(*transaction_)), itens_(std::make_unique<db::Query>(*transaction_)) {
    setObjectName(QStringLiteral("F_Excluped"));
    setWindowTitle(QStringLiteral("Exclusão de Orçamento/Pedidos"));
    setEnterKeys(ui::EnterKeys::EnterOnly);
    movimento_->setReadOnly(true);
    itens_->setReadOnly(true);
    itens_->setSql(kItems);
    itens_->setMasterSource(movimento_.get(), QStringLiteral("CODIGO"));

    keys_ = new order_printing::KeySearchBox(this, false);
    auto* typeBox = new QGroupBox(QStringLiteral("Tipo"), this);
    auto* typeLayout = new QHBoxLayout(typeBox);
    // The order of the captions matters: typeCondition() reads the buttons by index, 0 for quotes
    // and 1 for orders, and takes whatever is left as no type filter. Their object names run on
    // from the search keys, RadioButton4 to RadioButton6.
    const QStringList captions = {QStringLiteral("Orçamento"), QStringLiteral("Pedido"), QStringLiteral("Todos")};
    for (int i = 0; i < captions.size(); ++i) {
        auto* r = new QRadioButton(captions[i], typeBox);
        r->setObjectName(QStringLiteral("RadioButton%1").arg(i + 4));
        types_ << r;
        typeLayout->addWidget(r);
    }
    types_[0]->setChecked(true);

    grid_ = new ui::DbGrid(this);
    grid_->setObjectName(QStringLiteral("EvDBGrid3D1"));
    grid_->setQuery(movimento_.get());
    grid_->setColumns({column("CODIGO", QStringLiteral("NÚMERO")), column("TIPO"), column("NOMCLI", QStringLiteral("CLIENTE")),
                       column("DATA"), column("VENDEDOR"), column("VALOR")});
    itemGrid_ = new ui::DbGrid(this);
    itemGrid_->setObjectName(QStringLiteral("DBGrid2"));
    itemGrid_->setQuery(itens_.get());
    itemGrid_->setColumns({column("N_VENDAS", QStringLiteral("NÚMERO")), column("COD_PRODUTO", QStringLiteral("CÓD. PRODUTO")),
                           column("DESCRICAO", QStringLiteral("DESCRIÇÃO")), column("COND_PGTO", QStringLiteral("COND. PGTO")),
                           column("MARCA"), column("QTDE"), column("QTDE_M2", QStringLiteral("M2")), column("DATA"),
                           column("UM", QStringLiteral("UN")), column("VENDEDOR"), column("COMPRIMENTO"), column("LARGURA")});

    delete_ = new QPushButton(QStringLiteral("Excluir"), this);
    delete_->setObjectName(QStringLiteral("BitBtn2"));
    auto* leave = new QPushButton(QStringLiteral("Sair"), this);
    leave->setObjectName(QStringLiteral("BitBtn1"));
    // Keeps Enter in a search box from pressing Excluir or Sair by way of the dialog's
    // auto-default button.
    for (QPushButton* b : {delete_, leave})
        b->setAutoDefault(false);

    auto* top = new QHBoxLayout;
    top->addWidget(keys_, 2);
    top->addWidget(typeBox, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(delete_);
    buttons->addWidget(leave);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(grid_, 3);
    layout->addWidget(itemGrid_, 2);
    layout->addLayout(buttons);
    resize(900, 600);

    // The clicked signal comes from the user and not from setChecked(), so the initial choice
    // above lists nothing; the first list is left to firstShow().
    for (QRadioButton* r : types_)
        connectGuarded(r, &QRadioButton::clicked, [this] { listByType(); });
    connectGuarded(keys_, &order_printing::KeySearchBox::nameTyped, [this](const QString& typed) { searchByName(typed); });
    connectGuarded(keys_, &order_printing::KeySearchBox::numberTyped, [this](const QString& typed) { searchByNumber(typed); });
    connectGuarded(keys_, &order_printing::KeySearchBox::periodLeft, [this] { MaskEdit2Exit(); });
    connectGuarded(delete_, &QPushButton::clicked, [this] { BitBtn2Click(); });
    connect(leave, &QPushButton::clicked, this, &QDialog::close);
}

TF_Excluped::~TF_Excluped() = default;

// Numbers up to 3 belong to the key box and the rest to the types: 4 gives types_[0], 6 gives
// types_[2], and 7 gives nullptr because value() tolerates an index out of range.
QRadioButton* TF_Excluped::RadioButton(int n) const { return n <= 3 ? keys_->radio(n) : types_.value(n - 4); }

ui::Edit* TF_Excluped::Edit1() const { return keys_->edit1(); }
ui::Edit* TF_Excluped::Edit2() const { return keys_->edit2(); }
ui::MaskEdit* TF_Excluped::MaskEdit1() const { return keys_->mask1(); }
ui::MaskEdit* TF_Excluped::MaskEdit2() const { return keys_->mask2(); }

void TF_Excluped::firstShow() { listByType(); }

QString TF_Excluped::typeCondition() const {
    if (types_[0]->isChecked())
        return QStringLiteral("TIPO = '1' AND ID IS NULL");
    if (types_[1]->isChecked())
        return QStringLiteral("TIPO = '2' AND ID IS NULL");
    return QStringLiteral("ID IS NULL");
}

// The names in values must match the parameters in where. With Orçamento chosen, listByType()
// produces kSelect, then WHERE TIPO = '1' AND ID IS NULL, then ORDER BY CODIGO, and atLast puts
// the cursor on the last number of that order.
void TF_Excluped::list(const QString& where, const QVariantMap& values, bool ordered, bool atLast) {
    movimento_->close();
    // Each search has its own parameters, such as N or D1 and D2, so those of the previous one are
    // dropped before the text changes.
    movimento_->clearParams();
    movimento_->sql() = QStringList{kSelect, QStringLiteral("WHERE ") + where};
    if (ordered)
        movimento_->sql() << QStringLiteral("ORDER BY CODIGO");
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        movimento_->setParam(it.key(), it.value());
    movimento_->open();
    if (atLast)
        movimento_->last();
    // Opened once, after the master has a row to follow; later lists find it active and leave it
    // to the master link.
    if (!itens_->isActive())
        itens_->open();
}

void TF_Excluped::listByType() { list(typeCondition(), {}, true, true); }

// Matches the text anywhere in the name, with both sides in upper case: typing silva binds N as
// %SILVA%. The first percent sign stays literal and only the %1 after it is replaced. The text
// travels as a parameter, so a quote in it cannot break the statement.
void TF_Excluped::searchByName(const QString& typed) {
    list(typeCondition() + QStringLiteral(" AND UPPER(NOMCLI) LIKE :N"),
         {{QStringLiteral("N"), QStringLiteral("%%1%").arg(text::upperAsDatabase(typed))}}, false, false);
}

void TF_Excluped::searchByNumber(const QString& typed) {
    list(typeCondition() + QStringLiteral(" AND UPPER(CODIGO) LIKE :N"),
         {{QStringLiteral("N"), QStringLiteral("%%1%").arg(text::upperAsDatabase(typed))}}, false, false);
}

// Both ends of the period are included. An invalid period shows the message and leaves the present
// list untouched.
void TF_Excluped::MaskEdit2Exit() {
    const auto period = keys_->period();
    if (!period) {
        ui::Messages::showMessage(order_printing::kInvalidPeriod);
        return;
    }
    list(QStringLiteral("DATA >= :D1 AND DATA <= :D2 AND ") + typeCondition(),
         {{QStringLiteral("D1"), period->from}, {QStringLiteral("D2"), period->to}}, true, true);
}

void TF_Excluped::BitBtn2Click() {
    if (!shell::requireAdministrator())
        return;
    if (!movimento_->isActive() || movimento_->isEmpty())
        return;
    // The number is taken before the question and handed to the deletion, so the later steps do
    // not depend on the cursor.
    const int document = static_cast<int>(movimento_->fieldByName(QStringLiteral("CODIGO")).asInteger());
    // Reads the items afresh, so that the user answers the question with the document's present
    // items in view.
    itens_->reopen();
    if (!ui::Messages::confirm(QStringLiteral("Tem certeza que deseja excluir este Orçamento/Pedio?")))
        return;
    // Stays alive through the switch because unreturned() is asked of it after the run.
    order_printing::OrderDeletion deletion(DM()->IBDatabase1());
    order_printing::DeletionOutcome outcome;
    try {
        outcome = deletion.run(document);
    } catch (const db::Error& e) {
        ui::Messages::error(shell::kDeleteFailed, {}, e.message());
        return;
    }
    // Paid and BillingIssued refuse the deletion and return with the list as it stands. Gone and
    // Deleted both mean the row shown no longer exists, so they break out to the fresh read below.
    switch (outcome) {
    case order_printing::DeletionOutcome::Paid:
        ui::Messages::showMessage(QStringLiteral("Existe pagamento para este pedido, não pode ser excluido"));
        return;
    case order_printing::DeletionOutcome::BillingIssued:
        ui::Messages::showMessage(QStringLiteral("Emitido documento de cobrança deste pedido, não pode ser excluido"));
        return;
    case order_printing::DeletionOutcome::Gone:
        ui::Messages::showMessage(QStringLiteral("Este Orçamento/Pedido já foi excluído em outra estação."));
        break;
    case order_printing::DeletionOutcome::Deleted:
        if (!deletion.unreturned().isEmpty())
            ui::Messages::showMessage(orders_products::unreturnedStockText(deletion.unreturned()));
        break;
    }
    // The list is read again and stands on the document that followed the deleted one.
    order_printing::reopenAtSamePosition(*movimento_);
}

#include "moc_U_Excluped.cpp"
