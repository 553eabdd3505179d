/*
 * Keeps one read-only query over CHEQUES, in a transaction of the window's own, and shows it in a
 * grid. A derived window calls makeGrid while it builds its controls; the query has no rows until
 * firstShow opens it.
 */
#include "receivables/ChequeListForm.h"

#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DbGrid.h"
#include "shell/U_DM.h"

namespace receivables {

ChequeListForm::ChequeListForm(QWidget* owner, const QString& objectName, const QString& title)
    : ui::Form(owner),
      transaction_(std::make_unique<db::Transaction>(DM()->IBDatabase1())),
      cheques_(std::make_unique<db::Query>(*transaction_, QStringLiteral("Select * from Cheques Order By Data"))) {
    setObjectName(objectName);
    setWindowTitle(title);
    setEnterKeys(ui::EnterKeys::Full);
    cheques_->setReadOnly(true);
}

// Closes the query while its transaction still exists; the members then go in reverse order, the
// query before the transaction it refers to.
ChequeListForm::~ChequeListForm() { cheques_->close(); }

ui::DbGrid* ChequeListForm::makeGrid(const QList<ui::GridColumn>& columns) {
    grid_ = new ui::DbGrid(this);
    grid_->setObjectName(QStringLiteral("DBGrid1"));
    grid_->setQuery(cheques_.get());
    grid_->setColumns(columns);
    return grid_;
}

bool ChequeListForm::onCheque() const { return cheques_->isActive() && !cheques_->isEmpty(); }

void ChequeListForm::firstShow() { cheques_->open(); }

} // namespace receivables

#include "moc_ChequeListForm.cpp"
