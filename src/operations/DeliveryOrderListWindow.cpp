#include "operations/DeliveryOrderListWindow.h"

#include "order_printing/PeriodFields.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/Edit.h"
#include "platform/ui/MaskEdit.h"
#include "platform/ui/Messages.h"
#include "shell/U_DM.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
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
    itens_->setMasterSource(movimento_.get(), QStringLiteral("CODIGO"));

    auto* keyBox = new QGroupBox(QStringLiteral("Pesquisar por"), this);
    auto* keyLayout = new QGridLayout(keyBox);
    auto* stateBox = new QGroupBox(QStringLiteral("Situação"), this);
    auto* stateLayout = new QVBoxLayout(stateBox);
    const QStringList captions = {QStringLiteral("Cliente"), QStringLiteral("Número"), QStringLiteral("Data"),
                                  QStringLiteral("A Entregar"), layout.deliveredCaption, QStringLiteral("Todos")};
    for (int i = 0; i < captions.size(); ++i) {
        auto* r = new QRadioButton(captions[i], i < 3 ? keyBox : stateBox);
        r->setObjectName(QStringLiteral("RadioButton%1").arg(i + 1));
        radios_ << r;
        if (i >= 3)
            stateLayout->addWidget(r);
    }
    radios_[3]->setChecked(true);
    edit1_ = new ui::Edit(keyBox);
    edit1_->setObjectName(QStringLiteral("Edit1"));
    edit1_->setMaxLength(60);   // the customer name's column
    edit2_ = new ui::Edit(keyBox);
    edit2_->setObjectName(QStringLiteral("Edit2"));
    edit2_->setMaxLength(10);
    mask1_ = new ui::MaskEdit(keyBox);
    mask1_->setObjectName(QStringLiteral("MaskEdit1"));
    mask2_ = new ui::MaskEdit(keyBox);
    mask2_->setObjectName(QStringLiteral("MaskEdit2"));
    order_printing::makeDateBox(*mask1_);
    order_printing::makeDateBox(*mask2_);
    keyLayout->addWidget(radios_[0], 0, 0);
    keyLayout->addWidget(new QLabel(QStringLiteral("Cliente:"), keyBox), 0, 1);
    keyLayout->addWidget(edit1_, 0, 2, 1, 3);
    keyLayout->addWidget(radios_[1], 1, 0);
    keyLayout->addWidget(new QLabel(QStringLiteral("Número:"), keyBox), 1, 1);
    keyLayout->addWidget(edit2_, 1, 2);
    keyLayout->addWidget(radios_[2], 2, 0);
    keyLayout->addWidget(new QLabel(QStringLiteral("Período:"), keyBox), 2, 1);
    keyLayout->addWidget(mask1_, 2, 2);
    keyLayout->addWidget(new QLabel(QStringLiteral("Até"), keyBox), 2, 3);
    keyLayout->addWidget(mask2_, 2, 4);
    for (QWidget* w : std::initializer_list<QWidget*>{edit1_, edit2_, mask1_, mask2_})
        w->setEnabled(false);

    grid_ = new ui::DbGrid(this);
    grid_->setObjectName(QStringLiteral("DBGrid1"));
    grid_->setQuery(movimento_.get());
    grid_->setColumns(layout.listColumns);
    itemGrid_ = new ui::DbGrid(this);
    itemGrid_->setObjectName(QStringLiteral("DBGrid2"));
    itemGrid_->setQuery(itens_.get());
    itemGrid_->setColumns(layout.itemColumns);

    auto* top = new QHBoxLayout;
    top->addWidget(keyBox, 3);
    top->addWidget(stateBox, 1);
    buttons_ = new QHBoxLayout;
    buttons_->addStretch(1);
    page_ = new QVBoxLayout(this);
    page_->addLayout(top);
    page_->addWidget(grid_, 3);
    page_->addWidget(itemGrid_, 2);
    page_->addLayout(buttons_);
    resize(960, 620);

    for (int key = 1; key <= 3; ++key)
        connectGuarded(radios_[key - 1], &QRadioButton::clicked, [this, key] { chooseKey(key); });
    for (int st = 4; st <= 6; ++st)
        connectGuarded(radios_[st - 1], &QRadioButton::clicked, [this] { listByState(); });
    connectGuarded(edit1_, &QLineEdit::textChanged, [this](const QString& typed) { run(lists().byName(typed)); });
    connectGuarded(edit2_, &QLineEdit::textChanged, [this](const QString& typed) { run(lists().byNumber(typed)); });
    mask2_->installEventFilter(this);
}

DeliveryOrderListWindow::~DeliveryOrderListWindow() = default;

QRadioButton* DeliveryOrderListWindow::RadioButton(int n) const { return radios_.value(n - 1); }

bool DeliveryOrderListWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == mask2_ && event->type() == QEvent::FocusOut && mask2_->isEnabled())
        ui::runGuarded([this] { MaskEdit2Exit(); });
    return ui::Form::eventFilter(watched, event);
}

void DeliveryOrderListWindow::chooseKey(int key) {
    edit1_->setEnabled(key == 1);
    edit2_->setEnabled(key == 2);
    mask1_->setEnabled(key == 3);
    mask2_->setEnabled(key == 3);
    if (key == 1)
        edit1_->setFocus();
    else if (key == 2)
        edit2_->setFocus();
    else
        mask1_->setFocus();
}

DeliveryState DeliveryOrderListWindow::state() const {
    if (radios_[4]->isChecked())
        return DeliveryState::Delivered;
    if (radios_[5]->isChecked())
        return DeliveryState::All;
    return DeliveryState::ToDeliver;
}

void DeliveryOrderListWindow::run(const ListStatement& s) {
    movimento_->close();
    movimento_->clearParams();
    movimento_->sql() = s.lines(listSelect_);
    for (auto it = s.params.cbegin(); it != s.params.cend(); ++it)
        movimento_->setParam(it.key(), it.value());
    movimento_->open();
    if (s.atLast)
        movimento_->last();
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
    const auto period = order_printing::typedPeriod(*mask1_, *mask2_);
    if (!period) {
        ui::Messages::showMessage(order_printing::kInvalidPeriod);
        return;
    }
    run(lists().byPeriod(*period));
}

} // namespace operations

#include "moc_DeliveryOrderListWindow.cpp"
