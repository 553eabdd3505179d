/*
 * Builds the window that lists delivery orders and deletes the one the list stands on. The
 * constructor gives the base window a layout of statements and columns, and the overrides tell it
 * how to search and what to show first. The delete button checks the user's right, takes the
 * current key, asks for confirmation, deletes, and then reads the list again. The key is held from
 * before the question until the deletion, so both concern the same order.
 */
#include "operations/U_Excluped_rm.h"

#include "operations/DeliveryOrderDeletion.h"
#include "operations/WriteFailure.h"
#include "order_printing/ListPosition.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Messages.h"
#include "platform/ui/TextInput.h"
#include "registers/SearchWindow.h"
#include "shell/Session.h"
#include "shell/U_DM.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace {

// A column without a title is headed by its field name: deletionColumn("MARCA") shows MARCA.
ui::GridColumn deletionColumn(const char* field, const QString& title = {}) {
    return registers::searchColumn(field, title.isEmpty() ? QString::fromLatin1(field) : title, 0);
}

operations::DeliveryListLayout deletionLayout() {
    operations::DeliveryListLayout l;
    l.objectName = QStringLiteral("F_Excluped_rm");
    l.caption = QStringLiteral("Exclusão de Ordem de Produção ");
    // CODIGO is selected but gets no column below. It is the key behind each row, while users see
    // ORC_ORIGEM under "NÚMERO".
    l.listSelect = QStringLiteral("SELECT CODIGO, ORC_ORIGEM, TIPO, NOMCLI, DATA, VENDEDOR, VALOR FROM MOVENTREGA");
    l.listColumns = {deletionColumn("ORC_ORIGEM", QStringLiteral("NÚMERO")), deletionColumn("TIPO"), deletionColumn("NOMCLI", QStringLiteral("CLIENTE")),
                     deletionColumn("DATA"), deletionColumn("VENDEDOR"),
                     registers::withFormat(deletionColumn("VALOR"), QStringLiteral("##########,0.00"))};
    // N_VENDAS holds the CODIGO of the order an item belongs to. I_VENDAS is read only to keep the
    // items in order and has no column either.
    l.itemsSelect = QStringLiteral(
        "SELECT I_VENDAS, N_VENDAS, COD_PRODUTO, DESCRICAO, COND_PGTO, MARCA, QTDE, QTDE_M2, DATA, UM, VENDEDOR, "
        "COMPRIMENTO, LARGURA FROM MOVENTREGA1 WHERE N_VENDAS = :CODIGO ORDER BY I_VENDAS");
    l.itemColumns = {deletionColumn("N_VENDAS", QStringLiteral("NÚMERO")), deletionColumn("COD_PRODUTO", QStringLiteral("CÓD. PRODUTO")),
                     deletionColumn("DESCRICAO", QStringLiteral("DESCRIÇÃO")), deletionColumn("COND_PGTO", QStringLiteral("COND. PGTO")),
                     deletionColumn("MARCA"), deletionColumn("QTDE"), deletionColumn("QTDE_M2", QStringLiteral("M2")), deletionColumn("DATA"), deletionColumn("UM"),
                     deletionColumn("VENDEDOR"), deletionColumn("COMPRIMENTO"), deletionColumn("LARGURA")};
    l.deliveredCaption = QStringLiteral("Entregue");
    return l;
}

} // namespace

TF_Excluped_rm::TF_Excluped_rm(QWidget* owner) : operations::DeliveryOrderListWindow(deletionLayout(), owner) {
    // The number searched for is the key, compared as text.
    Edit2()->setMaxLength(ui::containsSearchLength(ui::kIntegerAsTextWidth));
    delete_ = ui::commandButton(this, "BitBtn1", QStringLiteral("Excluir"));
    leave_ = ui::commandButton(this, "BitBtn2", QStringLiteral("Sair"));
    buttonRow()->addWidget(delete_);
    buttonRow()->addWidget(leave_);
    connectGuarded(delete_, &QPushButton::clicked, [this] { BitBtn1Click(); });
    connect(leave_, &QPushButton::clicked, this, &QDialog::close);
}

TF_Excluped_rm::~TF_Excluped_rm() = default;

operations::DeliveryListProfile TF_Excluped_rm::profile() const {
    // Every seller's delivery orders; the number search matches the key.
    operations::DeliveryListProfile p;
    p.numberColumn = QStringLiteral("CODIGO");
    p.allMeansSaved = false;
    p.periodAtLast = true;
    return p;
}

void TF_Excluped_rm::firstShow() { listByState(); }

void TF_Excluped_rm::BitBtn1Click() {
    if (!shell::requireAdministratorOrPosition(130))
        return;
    // Zero stands for no current order, so a click on an empty list ends here without a message.
    const int codigo = currentCode();
    if (!codigo)
        return;
    // Read again after the key is taken and before the question, so that the user answers over
    // fresh rows.
    Qy_Movimento1().reopen();
    if (!ui::Messages::confirm(QStringLiteral("Tem certeza que deseja excluir esta ordem de entrega?")))
        return;
    // Two outcomes are kept apart: an exception is a failed write, which is reported and leaves
    // the list as it is, while false means there was nothing left to delete and goes on to the
    // rereading below.
    bool deleted = false;
    try {
        deleted = operations::deleteDeliveryOrder(DM()->IBDatabase1(), codigo);
    } catch (const db::Error& e) {
        operations::showWriteFailure(e, shell::kDeleteFailed);
        return;
    }
    if (!deleted)
        ui::Messages::showMessage(QStringLiteral("Esta ordem de entrega já foi excluída em outra estação."));
    // The list is read again and stands on the delivery order that followed the deleted one.
    order_printing::reopenAtSamePosition(Qy_Movimento());
}

#include "moc_U_Excluped_rm.cpp"
