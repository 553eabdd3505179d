#pragma once

#include "platform/ui/Form.h"

#include <memory>

class QLabel;
class QPushButton;
class QRadioButton;

namespace db {
class Query;
class Transaction;
}
namespace ui {
class DbGrid;
class DbNavigator;
class Edit;
class MaskEdit;
}

// "Controle de Entrega": finds an order by customer, number or period and ticks its items one by
// one as checked for delivery, with the customer's and the architect's phones beside it.
class TF_Check : public ui::Form {
    Q_OBJECT
public:
    explicit TF_Check(QWidget* owner = nullptr);
    ~TF_Check() override;

    QRadioButton* RadioButton1() const { return byCustomer_; }
    QRadioButton* RadioButton2() const { return byNumber_; }
    QRadioButton* RadioButton3() const { return byPeriod_; }
    ui::Edit* Edit1() const { return customer_; }
    ui::Edit* Edit2() const { return number_; }
    ui::MaskEdit* MaskEdit1() const { return from_; }
    ui::MaskEdit* MaskEdit2() const { return to_; }
    ui::DbGrid* EvDBGrid3D1() const { return orderGrid_; }
    ui::DbNavigator* DBNavigator1() const { return navigator_; }
    ui::DbGrid* DBGrid2() const { return itemGrid_; }
    QPushButton* BitBtn1() const { return leave_; }
    db::Query& Qy_Movimento() const { return *orders_; }
    db::Query& Qy_Movimento1() const { return *items_; }

    // The architect's and the customer's name, phone and mobile as shown.
    QStringList architectLabels() const;
    QStringList customerLabels() const;

    // Ticks an untick the item on that row of the item grid, as a double click does.
    void toggleItem(int row);
    void periodExit();

protected:
    void firstShow() override;
    void done(int result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void chooseMode();
    void search(const QString& condition, const QVariant& value);
    void showParties();

    std::unique_ptr<db::Transaction> transaction_;
    std::unique_ptr<db::Query> orders_;
    std::unique_ptr<db::Query> items_;
    QRadioButton* byCustomer_ = nullptr;
    QRadioButton* byNumber_ = nullptr;
    QRadioButton* byPeriod_ = nullptr;
    ui::Edit* customer_ = nullptr;
    ui::Edit* number_ = nullptr;
    ui::MaskEdit* from_ = nullptr;
    ui::MaskEdit* to_ = nullptr;
    ui::DbGrid* orderGrid_ = nullptr;
    ui::DbNavigator* navigator_ = nullptr;
    ui::DbGrid* itemGrid_ = nullptr;
    QLabel* architect_[3] = {};
    QLabel* client_[3] = {};
    QPushButton* leave_ = nullptr;
};
