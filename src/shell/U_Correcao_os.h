#pragma once

#include "platform/ui/Form.h"

#include <memory>

class QLineEdit;
class QRadioButton;

namespace db {
class Query;
class Transaction;
}

// Production and delivery orders with their items, both editable: the orders of one order number
// are found by the typed number, production orders, delivery notes or both. Each change is
// committed when its row is posted; a row still in edit is posted when the window closes.
class TF_Correcao_os : public ui::Form {
    Q_OBJECT
public:
    explicit TF_Correcao_os(QWidget* owner = nullptr);
    ~TF_Correcao_os() override;

    db::Query& orders() const { return *orders_; }
    db::Query& items() const { return *items_; }
    QLineEdit* numberBox() const { return number_; }
    QRadioButton* productionButton() const { return production_; }
    QRadioButton* deliveryButton() const { return delivery_; }
    QRadioButton* allButton() const { return all_; }

    void numberExit();
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<db::Transaction> transaction_;
    std::unique_ptr<db::Query> orders_;
    std::unique_ptr<db::Query> items_;
    QLineEdit* number_ = nullptr;
    QRadioButton* production_ = nullptr;
    QRadioButton* delivery_ = nullptr;
    QRadioButton* all_ = nullptr;
};
