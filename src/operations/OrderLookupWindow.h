#pragma once

#include "platform/ui/Form.h"
#include "platform/ui/QueryModel.h"

#include <QVariantMap>

#include <memory>
#include <optional>

class QHBoxLayout;
class QLabel;

namespace db {
class Query;
class Transaction;
}
namespace ui {
class DbGrid;
class Edit;
}

namespace operations {

// What one lookup of orders lists.
struct OrderLookupLayout {
    QString objectName;
    QString caption;
    QString listCondition;     // the orders listed at opening ("TIPO = '2'"); empty: every one
    QString nameCondition;     // with the customer's name, ANDed to UPPER(NOMCLI) LIKE :N
    QList<ui::GridColumn> orderColumns;
    QList<ui::GridColumn> itemColumns;
};

// The base of the lookups that take an order's data into another window: the orders, narrowed at
// each change of "Cliente:" by a match anywhere in the customer's name, standing on the last one,
// and the items of the order the list stands on, which follow the list. A double click on either
// grid closes it; however it closes, the order the list stood on is the choice.
class OrderLookupWindow : public ui::Form {
    Q_OBJECT
public:
    ~OrderLookupWindow() override;

    db::Query& Qy_Movimento() const { return *movimento_; }
    db::Query& Qy_Movimento1() const { return *itens_; }
    ui::Edit* Edit1() const { return name_; }   // "Cliente:"
    ui::DbGrid* DBGrid1() const { return grid_; }
    ui::DbGrid* DBGrid2() const { return itemGrid_; }

    // The MOVIMENTO row the list stood on when the window closed; none when it was empty or the
    // window was left with Esc.
    const std::optional<QVariantMap>& chosen() const { return chosen_; }

    void done(int result) override;

protected:
    OrderLookupWindow(const OrderLookupLayout& layout, QWidget* owner);
    void firstShow() override;
    // Where a lookup adds its own controls: beside the name box and in the button row.
    QHBoxLayout* nameRow() const { return nameRow_; }
    QHBoxLayout* buttonRow() const { return buttons_; }

private:
    void listByName(const QString& typed);
    void open(const QStringList& lines, const QString& name = {});

    OrderLookupLayout layout_;
    std::unique_ptr<db::Transaction> transaction_;
    std::unique_ptr<db::Query> movimento_;
    std::unique_ptr<db::Query> itens_;
    ui::Edit* name_ = nullptr;
    ui::DbGrid* grid_ = nullptr;
    ui::DbGrid* itemGrid_ = nullptr;
    QHBoxLayout* nameRow_ = nullptr;
    QHBoxLayout* buttons_ = nullptr;
    std::optional<QVariantMap> chosen_;
    bool cancelled_ = false;   // left with Esc: nothing chosen
};

// A column of an order lookup's grids, titled by its field unless a title is given.
ui::GridColumn lookupColumn(const char* field, const QString& title = {});

} // namespace operations
