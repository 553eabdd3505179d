#pragma once

#include "platform/ui/Form.h"

#include <memory>

class QPushButton;

namespace db {
class Query;
class Transaction;
}
namespace ui { class DbGrid; }

// Gives the order items that carry no product ("0") the code of the product whose description is
// exactly theirs, letter case included. The items stay editable in their grid.
class TF_Codchapa : public ui::Form {
    Q_OBJECT
public:
    explicit TF_Codchapa(QWidget* owner = nullptr);
    ~TF_Codchapa() override;

    db::Query& items() const { return *items_; }
    QPushButton* runButton() const { return run_; }

    void runClick();
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<db::Transaction> transaction_;
    std::unique_ptr<db::Query> products_;
    std::unique_ptr<db::Query> items_;
    QPushButton* run_ = nullptr;
};
