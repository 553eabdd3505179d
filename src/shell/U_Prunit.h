#pragma once

#include "platform/ui/Form.h"

#include <memory>

class QPushButton;

namespace db {
class Query;
class Transaction;
}

// Gives the products without a sale price (exactly 0) the unit price of their most recent sale
// after 1 January 2019. The user's work list shows each product code with that sale; the products
// still at or below 0 are listed beside it.
class TF_Prunit : public ui::Form {
    Q_OBJECT
public:
    explicit TF_Prunit(QWidget* owner = nullptr);
    ~TF_Prunit() override;

    db::Query& workList() const { return *work_; }
    db::Query& products() const { return *products_; }
    QPushButton* runButton() const { return run_; }

    void runClick();
    void done(int result) override;

private:
    std::unique_ptr<db::Transaction> transaction_;
    std::unique_ptr<db::Query> work_;
    std::unique_ptr<db::Query> products_;
    QPushButton* run_ = nullptr;
};
