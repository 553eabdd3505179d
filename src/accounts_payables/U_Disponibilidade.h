#pragma once

#include "platform/ui/Form.h"

#include <memory>

class QPushButton;
class QRadioButton;

namespace db {
class Query;
class Transaction;
}

namespace ui { class DbGrid; }

// The balances of the accounts, bookkeeping accounts left out unless all are asked for, and
// their printed list.
class TF_Disponibilidade : public ui::Form {
    Q_OBJECT
public:
    explicit TF_Disponibilidade(QWidget* owner = nullptr);
    ~TF_Disponibilidade() override;

    db::Query& Qy_Contas() const { return *contas_; }
    db::Transaction& transaction() const { return *transaction_; }
    ui::DbGrid* DBGrid1() const { return grid_; }
    QRadioButton* RadioButton1() const { return all_; }          // "Imprimir Todas"
    QRadioButton* RadioButton2() const { return withoutBooks_; } // "Desconsirar as Contabeis"
    QPushButton* BitBtn1() const { return print_; }              // "Imprimir"
    QPushButton* BitBtn2() const { return close_; }              // "&Sair"

    void BitBtn1Click();

protected:
    void firstShow() override;

private:
    void list(bool all);

    std::unique_ptr<db::Transaction> transaction_;
    std::unique_ptr<db::Query> contas_;
    ui::DbGrid* grid_;
    QRadioButton* all_;
    QRadioButton* withoutBooks_;
    QPushButton* print_;
    QPushButton* close_;
};
