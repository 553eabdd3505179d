#pragma once

#include "platform/ui/Form.h"

#include <memory>

class QPushButton;

namespace db {
class Query;
class Transaction;
}
namespace ui { class DbGrid; }

namespace reports {

// What a correction changed.
struct SellerNameChanges {
    int items = 0;         // MOVIMENTO1 rows
    int commissions = 0;   // COMISSOES rows
};

// Writes the sellers' names of the register into the order items and the seller commission rows:
// an item takes the name of the employee whose code the first commission row of its order
// carries, a commission row (of any kind) the name of the employee whose code it carries. Rows
// whose code is in no employee's register keep their name; the order headers and the architect
// rows are left as they are. In the caller's transaction; only rows whose name differs are
// written, so a second run changes nothing.
SellerNameChanges correctSellerNames(db::Transaction& transaction);

} // namespace reports

// "Atualização do Vendedor no Arquivos de Movimento": the order items with their sellers, and
// "Executar", which corrects the sellers' names in one transaction and says how many rows changed.
class TF_Corfun : public ui::Form {
    Q_OBJECT
public:
    explicit TF_Corfun(QWidget* owner = nullptr);
    ~TF_Corfun() override;

    db::Query& Qy_Movimento1() const { return *items_; }
    ui::DbGrid* DBGrid1() const { return grid_; }
    QPushButton* BitBtn1() const { return run_; }     // "Executar"
    QPushButton* BitBtn2() const { return leave_; }   // "Sair"

    void BitBtn1Click();

protected:
    void firstShow() override;
    void done(int result) override;

private:
    std::unique_ptr<db::Transaction> transaction_;
    std::unique_ptr<db::Query> items_;
    ui::DbGrid* grid_;
    QPushButton* run_;
    QPushButton* leave_;
};
