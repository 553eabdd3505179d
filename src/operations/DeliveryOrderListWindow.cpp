/*
 * Shows delivery orders in one grid and the items of the current one in a second, over two
 * read-only queries that share a transaction. The state buttons, the name and number boxes and the
 * period all end in run, which takes a statement built by DeliveryOrderLists, reopens the list
 * with it and leaves the items to follow as the detail query. A derived window supplies the texts,
 * the selects and the profile, and adds its own buttons.
 */
#include "operations/DeliveryOrderListWindow.h"

#include "order_printing/KeySearchBox.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/Edit.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/Messages.h"
#include "shell/U_DM.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

namespace operations {

DeliveryOrderListWindow::DeliveryOrderListWindow(const DeliveryListLayout& layout, QWidget* owner)
    : ui::Form(owner),
      transaction_(std::make_unique<db::Transaction>(DM()->IBDatabase1(), db::TransactionParams::readCommitted())),
      movimento_(std::make_unique<db::Query>(*transaction_)), itens_(std::make_unique<db::Query>(*transaction_)),
      listSelect_(layout.listSelect) {
    setObjectName(layout.objectName);
    setWindowTitle(layout.caption);
    setEnterKeys(ui::EnterKeys::EnterOnly);
    movimento_->setReadOnly(true);
    itens_->setReadOnly(true);
    itens_->setSql(layout.itemsSelect);
    // The detail select gets its :CODIGO from the list's current row, so the list's select must
    // return that column.
    itens_->setMasterSource(movimento_.get(), QStringLiteral("CODIGO"));

    keys_ = new order_printing::KeySearchBox(this, true);
    keys_->edit1()->setMaxLength(ui::containsSearchLength(60));   // MOVENTREGA.NOMCLI
    keys_->edit2()->setMaxLength(ui::containsSearchLength(10));   // MOVENTREGA.ORC_ORIGEM
    auto* stateBox = new QGroupBox(QStringLiteral("Situação"), this);
    auto* stateLayout = new QVBoxLayout(stateBox);
    const QStringList captions = {QStringLiteral("A Entregar"), layout.deliveredCaption, QStringLiteral("Todos")};
    for (int i = 0; i < captions.size(); ++i) {
        auto* r = new QRadioButton(captions[i], stateBox);
        // Numbered from 4, because 1 to 3 are the search box's own buttons. The order of the
        // captions is the order in which state() and RadioButton read states_.
        r->setObjectName(QStringLiteral("RadioButton%1").arg(i + 4));
        states_ << r;
        stateLayout->addWidget(r);
    }
    states_[0]->setChecked(true);

    grid_ = new ui::DbGrid(this);
    grid_->setObjectName(QStringLiteral("DBGrid1"));
    grid_->setQuery(movimento_.get());
    grid_->setColumns(layout.listColumns);
    itemGrid_ = new ui::DbGrid(this);
    itemGrid_->setObjectName(QStringLiteral("DBGrid2"));
    itemGrid_->setQuery(itens_.get());
    itemGrid_->setColumns(layout.itemColumns);

    auto* top = new QHBoxLayout;
    top->addWidget(keys_, 3);
    top->addWidget(stateBox, 1);
    buttons_ = new QHBoxLayout;
    buttons_->addStretch(1);
    page_ = new QVBoxLayout(this);
    page_->addLayout(top);
    page_->addWidget(grid_, 3);
    page_->addWidget(itemGrid_, 2);
    page_->addLayout(buttons_);
    resize(960, 620);

    // The clicked signal is not sent by setChecked, so choosing a state in code runs no list; a
    // toggled signal would also come twice per change, once for the button that goes off.
    for (QRadioButton* r : states_)
        connectGuarded(r, &QRadioButton::clicked, [this] { listByState(); });
    // lists() is called inside the handlers, so each search uses the profile and state of that
    // moment. It must not be called in this constructor: profile() is pure virtual and the derived
    // part does not exist yet.
    connectGuarded(keys_, &order_printing::KeySearchBox::nameTyped, [this](const QString& typed) { run(lists().byName(typed)); });
    connectGuarded(keys_, &order_printing::KeySearchBox::numberTyped, [this](const QString& typed) { run(lists().byNumber(typed)); });
    connectGuarded(keys_, &order_printing::KeySearchBox::periodLeft, [this] { MaskEdit2Exit(); });
}

// Defined here because the header only declares db::Query and db::Transaction, and unique_ptr
// needs the full types to delete them.
DeliveryOrderListWindow::~DeliveryOrderListWindow() = default;

QRadioButton* DeliveryOrderListWindow::RadioButton(int n) const {
    // Number 4 is states_[0] and 6 is states_[2]; value() gives a null pointer for 7 or more.
    return n <= 3 ? keys_->radio(n) : states_.value(n - 4);
}

ui::Edit* DeliveryOrderListWindow::Edit1() const { return keys_->edit1(); }
ui::Edit* DeliveryOrderListWindow::Edit2() const { return keys_->edit2(); }
ui::MaskEdit* DeliveryOrderListWindow::MaskEdit1() const { return keys_->mask1(); }
ui::MaskEdit* DeliveryOrderListWindow::MaskEdit2() const { return keys_->mask2(); }

DeliveryState DeliveryOrderListWindow::state() const {
    if (states_[1]->isChecked())
        return DeliveryState::Delivered;
    if (states_[2]->isChecked())
        return DeliveryState::All;
    return DeliveryState::ToDeliver;
}

void DeliveryOrderListWindow::run(const ListStatement& s) {
    movimento_->close();
    // The lists bind different names: D1 and D2 of a period search have no place in the name
    // search that follows it.
    movimento_->clearParams();
    movimento_->sql() = s.lines(listSelect_);
    for (auto it = s.params.cbegin(); it != s.params.cend(); ++it)
        movimento_->setParam(it.key(), it.value());
    movimento_->open();
    if (s.atLast)
        movimento_->last();
    // Opened after the list, whose row it depends on, and then kept open from one list to the
    // next; only listNothing closes it.
    if (!itens_->isActive())
        itens_->open();
}

void DeliveryOrderListWindow::listNothing() {
    movimento_->close();
    itens_->close();
}

bool DeliveryOrderListWindow::hasRow() const { return movimento_->isActive() && !movimento_->isEmpty(); }

int DeliveryOrderListWindow::currentCode() const {
    return hasRow() ? static_cast<int>(movimento_->fieldByName(QStringLiteral("CODIGO")).asInteger()) : 0;
}

void DeliveryOrderListWindow::MaskEdit2Exit() {
    const auto period = keys_->period();
    // An invalid period leaves the list shown before as it was.
    if (!period) {
        ui::Messages::showMessage(order_printing::kInvalidPeriod);
        return;
    }
    run(lists().byPeriod(*period));
}

} // namespace operations

#include "moc_DeliveryOrderListWindow.cpp"
