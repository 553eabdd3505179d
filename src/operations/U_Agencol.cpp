/*
 * Marks the installation items of an order for an installer and prints the installation order.
 * Leaving the order box loads the order and its items, and the other actions work on that list: a
 * double click turns one mark on or off, one button marks every item, and another marks the
 * current item and also records the installer's name. A mark is OC holding X, with the installer's
 * code in CODCOL. Writes are committed apart from the window's own transaction, so the list is
 * read again after each to show what is stored.
 */
#include "operations/U_Agencol.h"

#include "operations/InstallationWindowParts.h"
#include "operations/InstallerList.h"
#include "operations/U_Impordcol.h"
#include "order_printing/PrintedOrder.h"
#include "platform/db/Error.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/Edit.h"
#include "platform/ui/ExitHandler.h"
#include "platform/ui/Guarded.h"
#include "platform/ui/Messages.h"
#include "registers/BoxLayout.h"
#include "shell/CommitOrUndo.h"
#include "shell/U_Abertura.h"
#include "shell/U_DM.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Copies the current row into a map keyed by field name, so that the print sheet holds the values
// apart from the query. An inactive or empty query gives an empty map.
QVariantMap rowOf(db::Query& q) {
    QVariantMap row;
    if (q.isActive() && !q.isEmpty())
        for (int i = 0; i < q.fieldCount(); ++i)
            row.insert(q.field(i).name(), q.field(i).value());
    return row;
}

} // namespace

TF_Agencol::TF_Agencol(QWidget* owner)
    : operations::InstallationOrderWindow(
          QStringLiteral("F_Agencol"), QStringLiteral("Agendamento de Colocação"),
          {operations::gridColumnOf("OC", QStringLiteral("OM"), 35),
           operations::gridColumnOf("N_VENDAS", QStringLiteral("VENDA"), 60),
           operations::gridColumnOf("DATA", QStringLiteral("DATA"), 80),
           operations::gridColumnOf("DESCRICAO", QStringLiteral("DESCRIÇÃO"), 220),
           operations::gridColumnOf("QTDE", QStringLiteral("QTDE"), 60, QStringLiteral("#########,0.00")),
           operations::gridColumnOf("UM", QStringLiteral("UN"), 35),
           operations::gridColumnOf("AMBIENTE", QStringLiteral("AMBIENTE"), 110),
           operations::gridColumnOf("NOMCOL", QStringLiteral("COLOCADOR"), 140),
           operations::gridColumnOf("DESCRICAO1", QStringLiteral("SERVIÇO"), 200)},
          owner) {
    // F_Abertura may not exist yet, in which case the window takes the second position.
    const bool small = F_Abertura() && F_Abertura()->CheckBox1()->isChecked();
    move(small ? QPoint(0, 0) : QPoint(120, 139));

    planned_ = new ui::DateEdit(this);
    planned_->setObjectName(QStringLiteral("EdPrevista"));
    markAll_ = ui::commandButton(this, "BtMarcarTodos", QStringLiteral("&Marcar Todos"));
    markAll_->setEnabled(false);
    confirm_ = ui::commandButton(this, "BtConfirma", QStringLiteral("&Confirma"));
    confirm_->setEnabled(false);
    print_ = ui::commandButton(this, "BtImprimir", QStringLiteral("Imprimir"));
    auto* leave = ui::commandButton(this, "BtSair", QStringLiteral("&Sair"));

    auto* top = new QGridLayout;
    auto caption = [this](const QString& text, QWidget* buddy) { return ui::buddyLabel(this, text, buddy); };
    top->addWidget(caption(QStringLiteral("Nº DO PEDIDO"), EdPedido()), 0, 0);
    top->addWidget(EdPedido(), 1, 0);
    top->addWidget(LbCliente(), 1, 1);
    top->addWidget(caption(QStringLiteral("Data Prevista:"), planned_), 2, 0);
    top->addWidget(planned_, 3, 0);
    top->setColumnStretch(1, 1);
    top->addWidget(installers(), 0, 2, 4, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* b : {markAll_, confirm_, print_, leave})
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(DBGrid1(), 1);
    layout->addLayout(buttons);
    resize(880, 520);

    ui::onExit(EdPedido(), [this] { orderExit(); });
    // Leaving the date box enables confirming whatever the state of the order, so BtConfirmaClick
    // checks for an item itself.
    ui::onExit(planned_, [this] { confirm_->setEnabled(true); });
    connect(DBGrid1(), &ui::DbGrid::rowDoubleClicked, this, ui::guarded([this] { itemDoubleClicked(); }));
    connect(markAll_, &QPushButton::clicked, this, ui::guarded([this] { BtMarcarTodosClick(); }));
    connect(confirm_, &QPushButton::clicked, this, ui::guarded([this] { BtConfirmaClick(); }));
    connect(print_, &QPushButton::clicked, this, ui::guarded([this] { BtImprimirClick(); }));
    connect(leave, &QPushButton::clicked, this, &QDialog::close);
}

TF_Agencol::~TF_Agencol() = default;

void TF_Agencol::opening() { planned_->setDate(QDate::currentDate()); }

// Loads the order typed once its box is left. An empty box changes nothing, so an order loaded
// before stays on screen.
void TF_Agencol::orderExit() {
    const QString typed = EdPedido()->text().trimmed();
    if (typed.isEmpty())
        return;
    // Everything of the previous order is reset before the load, so that an order not found, or
    // one with no items, leaves the customer blank and both marking buttons off.
    planned_->setDate(QDate::currentDate());
    LbCliente()->clear();
    markAll_->setEnabled(false);
    confirm_->setEnabled(false);
    // Stays true for an order that is found but has no items; BtImprimirClick tests this flag and
    // not the items.
    orderLoaded_ = orderItems().loadOrder(typed);
    if (!orderLoaded_) {
        ui::Messages::showMessage(QStringLiteral("Não foi localizado nenhum pedido com este numero..."));
        EdPedido()->setFocus();
        return;
    }
    orderItems().openItems();
    if (!hasItem()) {
        ui::Messages::showMessage(QStringLiteral("Não existe coloção para ser agendada..."));
        return;
    }
    LbCliente()->setText(orderItems().header().fieldByName(QStringLiteral("NOMCLI")).asString());
    confirm_->setEnabled(true);
    markAll_->setEnabled(true);
}

// Builds the update of the one row whose I_VENDAS is itemKey. A null installerName leaves NOMCOL
// out of the statement, so the stored name is kept and not blanked.
bool TF_Agencol::writeMark(int itemKey, const QString& mark, const QVariant& installerCode, const QString* installerName) {
    QString sql = QStringLiteral("update MOVIMENTO1 set OC = :OC, CODCOL = :CODCOL");
    if (installerName)
        sql += QStringLiteral(", NOMCOL = :NOMCOL");
    sql += QStringLiteral(" where I_VENDAS = :I_VENDAS");
    // An empty mark is bound as an empty variant and not as an empty text, the same way a removed
    // installer code is passed.
    QVariantMap values{{QStringLiteral("OC"), mark.isEmpty() ? QVariant() : QVariant(mark)},
                       {QStringLiteral("CODCOL"), installerCode},
                       {QStringLiteral("I_VENDAS"), itemKey}};
    // The name is cut to its first 50 characters: one of 60 loses its last 10.
    if (installerName)
        values.insert(QStringLiteral("NOMCOL"), installerName->left(50));
    return shell::writeOneRow(DM()->IBDatabase1(), sql, values);
}

void TF_Agencol::itemDoubleClicked() {
    if (!hasItem())
        return;
    // The key is taken before the write because the list is reopened afterwards and has to return
    // to this item.
    const int key = orderItems().currentKey();
    const bool marked = !orderItems().items().fieldByName(QStringLiteral("OC")).asString().trimmed().isEmpty();
    const operations::Installer installer = installers()->current();
    // Only marking needs an installer chosen; unmarking passes no code, so the list's selection
    // does not matter then.
    if (!marked && !installer.isChosen()) {
        ui::Messages::showMessage(QStringLiteral("Escolha o colocador na lista..."));
        return;
    }
    // Unmarking keeps the name of the installer last confirmed.
    writeMark(key, marked ? QString() : QStringLiteral("X"), marked ? QVariant() : QVariant(installer.codigo), nullptr);
    orderItems().reopenAt(key);
}

void TF_Agencol::BtMarcarTodosClick() {
    if (!hasItem())
        return;
    const operations::Installer installer = installers()->current();
    if (!installer.isChosen()) {
        ui::Messages::showMessage(QStringLiteral("Escolha o colocador na lista..."));
        return;
    }
    // The keys are gathered first, since walking the list moves its current row; the updates then
    // run from the plain list of keys.
    QList<int> keys;
    db::Query& items = orderItems().items();
    for (items.first(); !items.eof(); items.next())
        keys << orderItems().currentKey();
    // One transaction and one commit cover all the items, where writeMark handles a single row.
    // NOMCOL is not written here, so each item keeps the name it had.
    db::Transaction tr(DM()->IBDatabase1(), db::TransactionParams::readCommitted());
    tr.start();
    shell::runAndCommit(tr, [&] {
        db::Statement st(tr, QStringLiteral("update MOVIMENTO1 set OC = 'X', CODCOL = :CODCOL where I_VENDAS = :I_VENDAS"));
        for (int key : keys) {
            st.bind(QStringLiteral("CODCOL"), installer.codigo);
            st.bind(QStringLiteral("I_VENDAS"), key);
            st.execute();
        }
    });
    orderItems().openItems();
}

void TF_Agencol::BtConfirmaClick() {
    // Today is accepted; only an earlier date is refused.
    if (planned_->date() < QDate::currentDate()) {
        ui::Messages::showMessage(QStringLiteral("Data Invalida"));
        return;
    }
    if (!hasItem())
        return;
    const operations::Installer installer = installers()->current();
    if (!installer.isChosen()) {
        ui::Messages::showMessage(QStringLiteral("Escolha o colocador na lista..."));
        return;
    }
    const int key = orderItems().currentKey();
    // Passing the name makes this the one action that replaces NOMCOL. An item already marked is
    // written again, which moves it to the installer now chosen.
    writeMark(key, QStringLiteral("X"), installer.codigo, &installer.nome);
    orderItems().reopenAt(key);
}

void TF_Agencol::BtImprimirClick() {
    if (!orderLoaded_)
        return;
    // The items are opened in another form for the print; the call after the preview puts the
    // window's usual list back.
    orderItems().openItems(true);
    InstallationOrderSheet sheet;
    order_printing::readCompany(transaction(), sheet.empresa);
    sheet.movimento = rowOf(orderItems().header());
    db::Query customer(transaction(), QStringLiteral("select * from CLIENTES where CLI_NUMERO = :N"));
    // A customer code that is not a number is looked up as -1: "12" searches for 12, "A7" for -1.
    // When no customer is found, the sheet gets an empty map.
    bool numeric = false;
    const int code = sheet.movimento.value(QStringLiteral("CODCLI")).toString().trimmed().toInt(&numeric);
    customer.setParam(QStringLiteral("N"), numeric ? code : -1);
    customer.open();
    sheet.cliente = rowOf(customer);
    db::Query texts(transaction(), QStringLiteral("select first 1 COLOCACAO from TEXTOS"));
    texts.open();
    if (!texts.isEmpty())
        sheet.colocacao = texts.fieldByName(QStringLiteral("COLOCACAO")).asString();
    {
        // The block ends the form before the items query it was given is opened again.
        TF_Impordcol form(orderItems().items(), sheet);
        form.preview(this);
    }
    orderItems().openItems();
}

#include "moc_U_Agencol.cpp"
