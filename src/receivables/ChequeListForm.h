#pragma once

#include "platform/ui/Form.h"
#include "platform/ui/QueryModel.h"

#include <memory>

namespace db {
class Query;
class Transaction;
}

namespace ui { class DbGrid; }

namespace receivables {

// The windows over the list of received cheques (their compensation, their destination and
// write-off, their search): a transaction of their own, the list read-only in order of entry, its
// grid, and the list opened when the window is first shown.
class ChequeListForm : public ui::Form {
    Q_OBJECT
public:
    ~ChequeListForm() override;

    db::Query& Qy_Cheques() const { return *cheques_; }
    ui::DbGrid* DBGrid1() const { return grid_; }

protected:
    ChequeListForm(QWidget* owner, const QString& objectName, const QString& title);

    db::Transaction& transaction() const { return *transaction_; }
    // The list is open and stands on a cheque.
    bool onCheque() const;
    // The grid over the list, made where the window's controls reach it in their order.
    ui::DbGrid* makeGrid(const QList<ui::GridColumn>& columns);
    // Opens the list; a window that fills its boxes first does so before calling it.
    void firstShow() override;

private:
    std::unique_ptr<db::Transaction> transaction_;
    std::unique_ptr<db::Query> cheques_;
    ui::DbGrid* grid_ = nullptr;
};

} // namespace receivables
