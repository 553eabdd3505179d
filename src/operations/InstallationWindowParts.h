#pragma once

#include "platform/ui/QueryModel.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>

class QWidget;

namespace db {
class Query;
class Transaction;
}

namespace ui {
class DbGrid;
}

namespace operations {

// A column of a grid: the field, its title, its width and display format.
ui::GridColumn gridColumnOf(const char* field, const QString& title, int width, const QString& format = {});
// A read-only grid over the query that selects whole rows.
ui::DbGrid* readOnlyGrid(QWidget* parent, const char* objectName, db::Query* query, const QList<ui::GridColumn>& columns);

// Runs a write of a window. A refusal (the rules' or the cash posting's) is shown with its own
// words, a failure of the database as showWriteFailure tells it; nothing was written then.
// Returns whether the write landed.
bool runWrite(const std::function<void()>& write);

// The order whose installation items a window handles: its header (an order, TIPO '2') and its
// items of the installation line (TIPO_ITEM '4') in the order they were written.
class OrderInstallationItems {
public:
    explicit OrderInstallationItems(db::Transaction& transaction);
    ~OrderInstallationItems();

    db::Query& header() const { return *header_; }
    db::Query& items() const { return *items_; }

    // Reads the order of the number typed; false when no order has it (a quote, or no number).
    bool loadOrder(const QString& typed);
    // The items of the order loaded, only those marked for installation when asked.
    void openItems(bool markedOnly = false);
    // Reads the items again (as stored now) and stands on the given one.
    void reopenAt(int itemKey);
    bool hasItem() const;
    int currentKey() const;
    void close();

private:
    std::unique_ptr<db::Query> header_;
    std::unique_ptr<db::Query> items_;
    int number_ = -1;
};

} // namespace operations
