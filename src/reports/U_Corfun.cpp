/*
 * Rewrites the seller names stored in order items and commission rows from the employees'
 * register, with the items listed in a grid beside the button that starts it. The correction runs
 * in a transaction of its own that lives for one press, while the grid reads through the window's
 * longer-lived one. After a successful commit the grid's query is closed and opened again, so the
 * list is read afresh.
 */
#include "reports/U_Corfun.h"

#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/Messages.h"
#include "shell/CommitOrUndo.h"
#include "shell/U_DM.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace reports {

namespace {

// The register's name of the employee whose code a commission row carries as text: the number, so
// that a code stored with leading zeros ("07") finds the employee 7 too.
QString employeeNameOf(const QString& codeExpression) {
    // Both sides are compared as text, so a code that is no number matches nobody instead of
    // raising a conversion error. A code of zeros only, such as "00", is trimmed to nothing;
    // nullif and coalesce turn that back into '0'.
    return QStringLiteral("(select f.NOME from FUNCIONARIOS f where cast(f.CODIGO as varchar(11)) = "
                          "coalesce(nullif(trim(leading '0' from trim(%1)), ''), '0'))")
        .arg(codeExpression);
}

int executeCounting(db::Transaction& transaction, const QString& sql) {
    db::Statement st(transaction, sql);
    st.execute();
    return static_cast<int>(st.affectedRows());
}

} // namespace

SellerNameChanges correctSellerNames(db::Transaction& transaction) {
    // Of several commission rows for one order, the one with the lowest CODIGO decides the item's
    // seller.
    const QString itemName = employeeNameOf(
        QStringLiteral("(select first 1 c.CODVEN from COMISSOES c where c.C_VENDA = m.N_VENDAS order by c.CODIGO)"));
    const QString rowName = employeeNameOf(QStringLiteral("c.CODVEN"));
    SellerNameChanges changes;
    // arg() fills in every %1, so one subselect serves as new value, as null test and as
    // comparison. "is distinct from" counts null as a value: an item without a seller name is
    // filled too, which "<>" would pass over.
    changes.items = executeCounting(transaction, QStringLiteral("update MOVIMENTO1 m set m.VENDEDOR = %1 where %1 is not null "
                                                                "and m.VENDEDOR is distinct from %1")
                                                     .arg(itemName));
    changes.commissions = executeCounting(transaction, QStringLiteral("update COMISSOES c set c.VENDEDOR = %1 where %1 is not null "
                                                                      "and c.VENDEDOR is distinct from %1")
                                                           .arg(rowName));
    return changes;
}

} // namespace reports

// The query is built on the transaction, so transaction_ must stay declared before items_: it is
// then built first and destroyed last.
TF_Corfun::TF_Corfun(QWidget* owner)
    : ui::Form(owner),
      transaction_(std::make_unique<db::Transaction>(DM()->IBDatabase1(), db::TransactionParams::readCommitted())),
      items_(std::make_unique<db::Query>(*transaction_, QStringLiteral("Select * from Movimento1"))) {
    setObjectName(QStringLiteral("F_Corfun"));
    setWindowTitle(QStringLiteral("Atualização do Vendedor no Arquivos de Movimento"));
    grid_ = new ui::DbGrid(this);
    grid_->setObjectName(QStringLiteral("DBGrid1"));
    grid_->setColumns({ui::gridColumn(QStringLiteral("DATA"), QStringLiteral("DATA")),
                       ui::gridColumn(QStringLiteral("VENDEDOR"), QStringLiteral("VENDEDOR")),
                       ui::gridColumn(QStringLiteral("DESCRICAO"), QStringLiteral("DESCRIÇÃO"))});
    grid_->setQuery(items_.get());
    run_ = ui::commandButton(this, "BitBtn1", QStringLiteral("Executar"));
    leave_ = ui::commandButton(this, "BitBtn2", QStringLiteral("Sair"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(run_);
    buttons->addWidget(leave_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grid_, 1);
    layout->addLayout(buttons);
    resize(640, 420);
    connectGuarded(run_, &QPushButton::clicked, [this] { BitBtn1Click(); });
    connectGuarded(leave_, &QPushButton::clicked, [this] { close(); });
}

TF_Corfun::~TF_Corfun() = default;

void TF_Corfun::firstShow() { items_->open(); }

void TF_Corfun::BitBtn1Click() {
    reports::SellerNameChanges changes;
    try {
        db::Transaction tr(DM()->IBDatabase1(), db::TransactionParams::readCommitted());
        changes = reports::correctSellerNames(tr);
        // The commit stands inside the try, so a failure here is reported like one in the updates,
        // and the counts are shown only once the changes are stored.
        tr.commit();
    } catch (const db::Error& e) {
        ui::Messages::showMessage(e.isLockConflict() ? QStringLiteral("Há pedidos ou comissões em uso em outra estação. "
                                                                      "Nada foi alterado: tente de novo em seguida.")
                                                     : shell::kWriteFailed);
        return;
    }
    items_->close();
    if (transaction_->isActive())
        transaction_->commit();
    items_->open();
    ui::Messages::information(QStringLiteral("Vendedor atualizado em %1 itens de pedido e %2 lançamentos de comissão.")
                                  .arg(changes.items)
                                  .arg(changes.commissions));
}

// The query is closed before the transaction it reads in is ended.
void TF_Corfun::done(int result) {
    items_->close();
    if (transaction_->isActive())
        transaction_->commit();
    ui::Form::done(result);
}

#include "moc_U_Corfun.cpp"
