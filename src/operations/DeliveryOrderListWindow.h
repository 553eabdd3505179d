#pragma once

#include "operations/DeliveryOrderLists.h"
#include "platform/ui/Form.h"
#include "platform/ui/QueryModel.h"

#include <QList>

#include <memory>

class QHBoxLayout;
class QRadioButton;
class QVBoxLayout;

namespace db {
class Query;
class Transaction;
}
namespace order_printing { class KeySearchBox; }
namespace ui {
class DbGrid;
class Edit;
class MaskEdit;
}

namespace operations {

// What a window of delivery order lists shows.
struct DeliveryListLayout {
    QString objectName;
    QString caption;
    QString listSelect;                 // the list's select, without conditions
    QList<ui::GridColumn> listColumns;
    QString itemsSelect;                // the items of the list's current row (:CODIGO), in their order
    QList<ui::GridColumn> itemColumns;
    QString deliveredCaption;           // "Entregues" or "Entregue"
};

// The base of the delivery order search and the deletion window: delivery orders listed by state,
// customer name, number or period, and the items of the one the list stands on, which follow the
// list as it moves. The search kind ("Cliente", "Número", "Data") enables only its own boxes.
class DeliveryOrderListWindow : public ui::Form {
    Q_OBJECT
public:
    ~DeliveryOrderListWindow() override;

    db::Query& Qy_Movimento() const { return *movimento_; }
    db::Query& Qy_Movimento1() const { return *itens_; }
    // 1 "Cliente", 2 "Número", 3 "Data", 4 "A Entregar", 5 "Entregue(s)", 6 "Todos".
    QRadioButton* RadioButton(int n) const;
    ui::Edit* Edit1() const;   // customer name
    ui::Edit* Edit2() const;   // number
    ui::MaskEdit* MaskEdit1() const;
    ui::MaskEdit* MaskEdit2() const;
    ui::DbGrid* DBGrid1() const { return grid_; }
    ui::DbGrid* DBGrid2() const { return itemGrid_; }

    // The period search, run when the "Até" box is left.
    void MaskEdit2Exit();

protected:
    DeliveryOrderListWindow(const DeliveryListLayout& layout, QWidget* owner);

    // Who lists: the search holds a restricted user to his own delivery orders.
    virtual DeliveryListProfile profile() const = 0;

    DeliveryState state() const;
    DeliveryOrderLists lists() const { return DeliveryOrderLists(profile(), state()); }
    // Opens the list on the statement and stands on its first or last row; the items follow.
    void run(const ListStatement& s);
    // The list by the state chosen.
    void listByState() { run(lists().byState()); }
    // Nothing listed (the items neither).
    void listNothing();
    bool hasRow() const;
    // The key of the row the list stands on; 0 without one.
    int currentCode() const;

    db::Transaction& transaction() const { return *transaction_; }
    QVBoxLayout* pageLayout() const { return page_; }
    QHBoxLayout* buttonRow() const { return buttons_; }

private:
    std::unique_ptr<db::Transaction> transaction_;
    std::unique_ptr<db::Query> movimento_;
    std::unique_ptr<db::Query> itens_;
    QString listSelect_;
    order_printing::KeySearchBox* keys_ = nullptr;
    QList<QRadioButton*> states_;   // 4 A Entregar, 5 Entregue(s), 6 Todos
    ui::DbGrid* grid_ = nullptr;
    ui::DbGrid* itemGrid_ = nullptr;
    QVBoxLayout* page_ = nullptr;
    QHBoxLayout* buttons_ = nullptr;
};

} // namespace operations
