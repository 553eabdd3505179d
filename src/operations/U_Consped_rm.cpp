/*
 * Lists delivery orders with their items and lets the user record a delivery or take it back. The
 * layout gives the base window its SQL and columns, while the constructor adds a hidden date panel
 * that the context menu opens. Confirming the panel looks at the TIPO of the current row to pick
 * between recording and reversing, then lists again what is still to deliver. When the window
 * closes, done() keeps the key of the current row before the list is emptied.
 */
#include "operations/U_Consped_rm.h"

#include "operations/DeliveryConfirmation.h"
#include "operations/WriteFailure.h"
#include "order_printing/ListPosition.h"
#include "order_printing/PeriodFields.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/text/Format.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/MaskEdit.h"
#include "platform/ui/Messages.h"
#include "platform/ui/SearchKeys.h"
#include "registers/ColumnTitles.h"
#include "registers/SearchWindow.h"
#include "shell/Session.h"
#include "shell/U_DM.h"

#include <QAction>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

using registers::searchColumn;
using registers::withFormat;

const QString kMoney = QStringLiteral("##########,0.00");

// Without a title of its own a field takes the shared one from registers::columnTitle:
// column("DATA") relies on that, while column("TIPO", "ENT") shows ENT.
ui::GridColumn column(const char* field, const QString& title = {}) {
    return searchColumn(field, title.isEmpty() ? registers::columnTitle(field) : title, 0);
}
ui::GridColumn money(const char* field, const QString& title = {}) { return withFormat(column(field, title), kMoney); }

operations::DeliveryListLayout searchLayout() {
    operations::DeliveryListLayout l;
    l.objectName = QStringLiteral("F_Consped_rm");
    l.caption = QStringLiteral("Pesquisa de Ordens de Entrega");
    l.listSelect = QStringLiteral(
        "SELECT CODIGO, TIPO, ORC_ORIGEM, NOMCLI, DATA, DT_ENTREGA, VALOR, OBS, ARQUITETO, TIPO_ATEND, ENTREGA, DESCONTO, "
        "MAODEOBRA, COMISSAO_ARQ, COMISSAO_VEN, DATA_PGTO, VALOR_PGTO, N_VENDA, VENDEDOR FROM MOVENTREGA");
    l.listColumns = {column("TIPO", QStringLiteral("ENT")), column("ORC_ORIGEM", QStringLiteral("NÚMERO")),
                     column("NOMCLI", QStringLiteral("CLIENTE")), column("DATA"), column("DT_ENTREGA", QStringLiteral("DT. ENTREGA")),
                     money("VALOR"), column("OBS"), column("ARQUITETO"), column("TIPO_ATEND"), column("ENTREGA"),
                     money("DESCONTO"), money("MAODEOBRA"), money("COMISSAO_ARQ"), money("COMISSAO_VEN"), column("DATA_PGTO"),
                     money("VALOR_PGTO")};
    // The items are tied to their delivery order through N_VENDAS, which is compared with the
    // :CODIGO parameter; I_VENDAS keeps them in a steady order.
    l.itemsSelect = QStringLiteral(
        "SELECT I_VENDAS, N_VENDAS, COD_PRODUTO, DESCRICAO, QTDE, COMPRIMENTO, LARGURA, QTDE_M2, TOTAL_VISTA, AMBIENTE, UM, "
        "DATA, COND_PGTO, MARCA, N_FABRICANTE, VENDEDOR, ICMS, TOTAL_ICMS, PRECO_UNIT, PRECO_VISTA, PRECO_PRAZO, DESCONTO, "
        "TOTAL_PRAZO, COMISSAO_VISTA, COMISSAO_PRAZO, MAODEOBRA, GRUPO, TIPO_ITEM, CODCLI FROM MOVENTREGA1 "
        "WHERE N_VENDAS = :CODIGO ORDER BY I_VENDAS");
    l.itemColumns = {column("COD_PRODUTO", QStringLiteral("CÓDIGO")), column("DESCRICAO", QStringLiteral("DESCRIÇÃO")),
                     column("QTDE"), column("COMPRIMENTO", QStringLiteral("COMP.")), column("LARGURA", QStringLiteral("LARG.")),
                     column("QTDE_M2", QStringLiteral("M2")), money("TOTAL_VISTA", QStringLiteral("VALOR")), column("AMBIENTE"),
                     column("UM"), column("N_VENDAS", QStringLiteral("NUMERO")), column("DATA"), column("COND_PGTO"),
                     column("MARCA"), column("N_FABRICANTE"), column("VENDEDOR"), column("ICMS"), column("TOTAL_ICMS"),
                     money("PRECO_UNIT"), money("PRECO_VISTA"), money("PRECO_PRAZO"), money("DESCONTO"),
                     money("TOTAL_PRAZO"), money("COMISSAO_VISTA"), money("COMISSAO_PRAZO"), money("MAODEOBRA"),
                     column("GRUPO"), column("TIPO_ITEM"), column("I_VENDAS"), column("CODCLI", QStringLiteral("COD. CLIENTE"))};
    l.deliveredCaption = QStringLiteral("Entregues");
    return l;
}

// Who sees every seller's delivery orders.
bool seesEverySeller() { return shell::userHasPosition(76); }

} // namespace

TF_Consped_rm::TF_Consped_rm(QWidget* owner) : operations::DeliveryOrderListWindow(searchLayout(), owner) {
    legend_ = new QLabel(QStringLiteral("( 1 = A Entregar)     -     ( 2 = Entregue)"), this);
    legend_->setObjectName(QStringLiteral("Label1"));
    // The position counts on the widgets the base constructor has already placed in the page, so a
    // change to that layout moves the legend too.
    pageLayout()->insertWidget(2, legend_);

    panel_ = new QGroupBox(QStringLiteral("Informar a Data da Entrega"), this);
    panel_->setObjectName(QStringLiteral("Panel1"));
    auto* panelLayout = new QHBoxLayout(panel_);
    deliveryDate_ = new ui::MaskEdit(panel_);
    deliveryDate_->setObjectName(QStringLiteral("MaskEdit3"));
    order_printing::makeDateBox(*deliveryDate_);
    confirm_ = ui::commandButton(panel_, "BitBtn2", QStringLiteral("&Confirma"));
    leavePanel_ = ui::commandButton(panel_, "BitBtn3", QStringLiteral("&Sair"));
    panelLayout->addWidget(new QLabel(QStringLiteral("Data da Entrega:"), panel_));
    panelLayout->addWidget(deliveryDate_);
    panelLayout->addWidget(confirm_);
    panelLayout->addWidget(leavePanel_);
    panelLayout->addStretch(1);
    // Hidden until InformaraDatadaEntrega1Click() shows it; both of its buttons can hide it again.
    panel_->setVisible(false);
    // Inserting at count() - 1 puts the panel just ahead of the last entry: with four entries it
    // takes index 3 and the last one moves to 4.
    pageLayout()->insertWidget(pageLayout()->count() - 1, panel_);

    return_ = ui::commandButton(this, "BitBtn1", QStringLiteral("&Retornar"));
    buttonRow()->addWidget(return_);

    informDate_ = new QAction(QStringLiteral("Informar a Data da Entrega"), this);
    informDate_->setObjectName(QStringLiteral("InformaraDatadaEntrega1"));
    addAction(informDate_);
    // Under this policy Qt builds the right-click menu from the actions added to the widget, so
    // the entry depends on the addAction() call above.
    setContextMenuPolicy(Qt::ActionsContextMenu);

    connectGuarded(return_, &QPushButton::clicked, [this] { BitBtn1Click(); });
    connectGuarded(confirm_, &QPushButton::clicked, [this] { BitBtn2Click(); });
    connectGuarded(leavePanel_, &QPushButton::clicked, [this] { BitBtn3Click(); });
    connectGuarded(informDate_, &QAction::triggered, [this] { InformaraDatadaEntrega1Click(); });
    // A double click on the list chooses at once; on the items, as "&Retornar" does.
    connectGuarded(DBGrid1(), &ui::DbGrid::rowDoubleClicked, [this] { close(); });
    connectGuarded(DBGrid2(), &ui::DbGrid::rowDoubleClicked, [this] { BitBtn1Click(); });
    // The first callback closes with the current row as the choice, the second gives the choice
    // up. The flag has to be set before close(), because done() reads it while the window is
    // closing.
    new ui::SearchKeys(this, DBGrid1(), [this] { close(); }, [this] {
        cancelled_ = true;
        close();
    });
}

TF_Consped_rm::~TF_Consped_rm() = default;

// Users for whom seesEverySeller() holds get a profile with no seller set; for the others it
// carries the name of the logged-in user.
operations::DeliveryListProfile TF_Consped_rm::profile() const {
    operations::DeliveryListProfile p;
    if (!seesEverySeller())
        p.seller = shell::currentUser().nome;
    return p;
}

void TF_Consped_rm::firstShow() {
    // A user who sees only his own delivery orders starts with none listed.
    if (seesEverySeller())
        listByState();
    else
        listNothing();
}

// Insists on a current row before closing, unlike a double click on the order list, which closes
// without this check.
void TF_Consped_rm::BitBtn1Click() {
    if (!hasRow()) {
        ui::Messages::showMessage(QStringLiteral("É Necessario Ter Pelo Menos um Item Selecionado..."));
        return;
    }
    close();
}

void TF_Consped_rm::InformaraDatadaEntrega1Click() {
    // Each opening of the panel starts again from today, so a day typed for an earlier order does
    // not carry over to this one.
    deliveryDate_->setText(text::dateToStr(QDate::currentDate()));
    panel_->setVisible(true);
    deliveryDate_->setFocus();
}

// Write errors are dealt with inside the two helpers, so the list is refreshed and the panel
// hidden after a failed or declined write as well. A date that cannot be converted leaves this
// method early instead, and the panel stays open for another try.
void TF_Consped_rm::BitBtn2Click() {
    const int codigo = currentCode();
    // A code of 0 stands for no current row; nothing is written then, but the list is still
    // refreshed.
    if (codigo) {
        // Trimming lets a blank-padded "1 " match as well. Any value other than 1 goes to the
        // reversal, which asks before it writes.
        if (Qy_Movimento().fieldByName(QStringLiteral("TIPO")).asString().trimmed() == QLatin1String("1"))
            confirmDelivery(codigo);
        else
            reverseDelivery(codigo);
    }
    // Whatever was chosen, and whoever recorded it, the list comes back to every delivery order
    // still to deliver.
    run(operations::DeliveryOrderLists({}, operations::DeliveryState::ToDeliver).byState());
    panel_->setVisible(false);
}

void TF_Consped_rm::confirmDelivery(int codigo) {
    // A day that is no date stops here, with the conversion's message; nothing is saved.
    const QDate day = text::strToDate(deliveryDate_->text());
    // Declared outside the try block because its two flags are read after it, once the write has
    // gone through without an error.
    operations::ConfirmedDelivery done;
    try {
        done = operations::DeliveryConfirmation(DM()->IBDatabase1()).confirm(codigo, day);
    } catch (const db::Error& e) {
        operations::showWriteFailure(e);
        return;
    }
    // No error was raised, yet nothing was recorded: the order was no longer in the state the list
    // showed. This is kept apart from a database error, which showWriteFailure() reports.
    if (!done.done) {
        ui::Messages::showMessage(QStringLiteral("Esta ordem de entrega já foi baixada ou excluída em outra estação."));
        return;
    }
    if (done.installationPending)
        ui::Messages::showMessage(QStringLiteral("Possui colocação a ser executada..."));
}

// Takes back a recorded delivery once the user agrees. The day in the panel plays no part here, so
// whatever stands in that field is ignored.
void TF_Consped_rm::reverseDelivery(int codigo) {
    if (!ui::Messages::confirm(QStringLiteral("Já foi informado baixado esta ordem de entrega, deseja estorná-la?")))
        return;
    bool done = false;
    try {
        done = operations::DeliveryConfirmation(DM()->IBDatabase1()).reverse(codigo);
    } catch (const db::Error& e) {
        operations::showWriteFailure(e);
        return;
    }
    if (!done)
        ui::Messages::showMessage(QStringLiteral("Esta ordem de entrega já foi estornada ou excluída em outra estação."));
}

void TF_Consped_rm::BitBtn3Click() {
    // The list may never have been opened, as for a user who starts with none listed, so just an
    // active query is reopened. Nothing is written on this path.
    if (Qy_Movimento().isActive())
        order_printing::reopenAtSamePosition(Qy_Movimento());
    panel_->setVisible(false);
}

// The order of steps matters: currentCode() depends on the row the list stands on, so the key is
// stored before listNothing() clears it. Standing on order 120 stores 120; a code of 0 stores
// nothing, and leaving through the cancel callback drops the choice whatever the row.
void TF_Consped_rm::done(int result) {
    if (cancelled_)
        chosen_.reset();
    else if (const int codigo = currentCode())
        chosen_ = codigo;
    listNothing();
    operations::DeliveryOrderListWindow::done(result);
}

#include "moc_U_Consped_rm.cpp"
