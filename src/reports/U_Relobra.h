#pragma once

#include "platform/report/PrintForm.h"
#include "platform/ui/Form.h"

#include <memory>

class QLineEdit;
namespace db {
class Query;
class Transaction;
}
namespace ui { class DbGrid; }

// "Relatório Análitico de Obra": the orders to choose from, searched by number or customer; prints
// for the chosen order everything recorded against it and its result.
class TF_Relobra : public ui::Form {
    Q_OBJECT
public:
    explicit TF_Relobra(QWidget* owner = nullptr);
    ~TF_Relobra() override;

    QLineEdit* Edit1() const { return byOrder_; }      // "Pedido:"
    QLineEdit* Edit2() const { return byCustomer_; }   // "Cliente:"
    ui::DbGrid* DBGrid1() const { return grid_; }
    QPushButton* BitBtn1() const { return print_; }    // "Imprimir"
    QPushButton* BitBtn2() const { return leave_; }    // "Sair"
    db::Query& Qy_Movimento() const { return *orders_; }
    db::Transaction& transaction() const { return *transaction_; }

    void BitBtn1Click();

protected:
    void firstShow() override;
    void done(int result) override;

private:
    void search(const QString& condition, const QString& typed);

    std::unique_ptr<db::Transaction> transaction_;
    std::unique_ptr<db::Query> orders_;
    QLineEdit* byOrder_ = nullptr;
    QLineEdit* byCustomer_ = nullptr;
    ui::DbGrid* grid_ = nullptr;
    QPushButton* print_ = nullptr;
    QPushButton* leave_ = nullptr;
};

// The job's seven sections, each with its lines and total, and the summary of its result.
class TF_Relobra1 : public report::PrintForm {
public:
    TF_Relobra1(db::Transaction& transaction, int order);
    ~TF_Relobra1() override;

private:
    struct Sums {
        double withdrawn = 0, bought = 0, areaBought = 0, receivable = 0, payable = 0, expenses = 0, installation = 0,
               commissions = 0, rt = 0;
    } sums_;
    std::vector<std::unique_ptr<db::Query>> sets_;
};
