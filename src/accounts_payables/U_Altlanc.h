#pragma once

#include "platform/ui/Form.h"

#include <memory>

namespace db {
class Query;
class Transaction;
}
namespace ui {
class DbGrid;
}

// The latest movements of the cash book in date order, opened on the latest. A double click closes
// it.
class TF_Altlanc : public ui::Form {
    Q_OBJECT
public:
    explicit TF_Altlanc(QWidget* owner = nullptr);
    ~TF_Altlanc() override;

    db::Query& Qy_Caixa() const { return *rows_; }
    ui::DbGrid* DBGrid1() const { return grid_; }

protected:
    void firstShow() override;
    void done(int result) override;

private:
    std::unique_ptr<db::Transaction> transaction_;
    std::unique_ptr<db::Query> rows_;
    ui::DbGrid* grid_ = nullptr;
};
