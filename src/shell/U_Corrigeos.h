#pragma once

#include "platform/ui/Form.h"

#include <memory>

class QLineEdit;
class QPushButton;

namespace db {
class Query;
class Transaction;
}
namespace ui {
class DbGrid;
class ProgressGauge;
}

// Marks with "G" the order items that a production order holds and that carry no service-order
// mark yet: every production-order item, or those of one production order found by its order
// number. The linked order item of the item on view stays editable.
class TF_Corrigeos : public ui::Form {
    Q_OBJECT
public:
    explicit TF_Corrigeos(QWidget* owner = nullptr);
    ~TF_Corrigeos() override;

    db::Query& itemList() const { return *items_; }
    db::Query& orderItem() const { return *orderItem_; }
    db::Query& productionOrders() const { return *orders_; }
    ui::DbGrid* productionGrid() const { return ordersGrid_; }
    QLineEdit* numberBox() const { return number_; }
    QPushButton* runButton() const { return run_; }
    QPushButton* searchButton() const { return search_; }
    QPushButton* clearButton() const { return clear_; }

    void searchClick();
    void productionOrderChosen();
    void clearClick();
    void runClick();
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<db::Transaction> transaction_;
    std::unique_ptr<db::Query> items_;
    std::unique_ptr<db::Query> orderItem_;
    std::unique_ptr<db::Query> orders_;
    qint64 chosenOrder_ = -1;   // the production order whose items the list holds; -1: every one
    ui::DbGrid* ordersGrid_ = nullptr;
    QLineEdit* number_ = nullptr;
    QPushButton* run_ = nullptr;
    QPushButton* search_ = nullptr;
    QPushButton* clear_ = nullptr;
    ui::ProgressGauge* gauge_ = nullptr;
};
