#include "orders_products/OrderWindowBase.h"

#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DbGrid.h"

#include <QPushButton>

namespace orders_products {

void OrderWindowBase::runPrint(const std::function<void()>& print) {
    BitBtn6_->setEnabled(false);
    DBGrid1_->setQuery(nullptr);   // the grid shows nothing while its rows are rebuilt
    auto restore = [this] {
        BitBtn6_->setEnabled(true);
        reopenItems();
        DBGrid1_->setQuery(tMovitemp_.get());
    };
    try {
        print();
    } catch (...) {
        // A failed rebuild leaves none of its rows behind; the window comes back all the same.
        if (Transtemp_->isActive())
            Transtemp_->rollbackRetaining();
        restore();
        throw;
    }
    restore();
}

} // namespace orders_products
