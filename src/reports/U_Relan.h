#pragma once

#include "platform/report/PrintForm.h"
#include "platform/ui/Form.h"

#include <memory>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QRadioButton;
namespace db {
class Query;
class Transaction;
}
namespace ui {
class DateEdit;
class DbGrid;
class SearchNote;
}

// "Relação de Lançamentos de Créditos e Débitos": the credit entries, the debit entries or both of a
// period, optionally of one customer or one supplier, copied into the user's X_RECTEMP rows and
// printed with their totals.
class TF_Relan : public ui::Form {
    Q_OBJECT
public:
    explicit TF_Relan(QWidget* owner = nullptr);
    ~TF_Relan() override;

    ui::DateEdit* MaskEdit1() const { return from_; }
    ui::DateEdit* MaskEdit2() const { return to_; }
    QRadioButton* credits() const { return credits_; }   // "Crédito"
    QRadioButton* debits() const { return debits_; }     // "Débito"
    QRadioButton* both() const { return both_; }         // "Crédito/Débito"
    QGroupBox* GroupBox2() const { return customerBox_; }
    QGroupBox* GroupBox3() const { return supplierBox_; }
    QCheckBox* CheckBox1() const { return byCustomer_; }   // "Por Cliente"
    QCheckBox* CheckBox2() const { return bySupplier_; }   // "Por Fornecedor"
    QLineEdit* Edit1() const { return customerSearch_; }
    QLineEdit* Edit2() const { return supplierSearch_; }
    ui::DbGrid* DBGrid1() const { return customerGrid_; }
    ui::DbGrid* DBGrid2() const { return supplierGrid_; }
    QPushButton* BitBtn1() const { return print_; }   // "&Imprimir"
    QPushButton* BitBtn2() const { return leave_; }   // "&Sair"
    db::Query& tRectemp() const { return *rows_; }
    db::Query& Qy_Clientes() const { return *customers_; }
    db::Query& Qy_Fornecedores() const { return *suppliers_; }

    void BitBtn1Click();

protected:
    void firstShow() override;
    void done(int result) override;

private:
    void conditionChosen();
    void search(db::Query& list, const QString& sql, const QString& typed, ui::SearchNote* note);

    std::unique_ptr<db::Transaction> transaction_;
    std::unique_ptr<db::Query> customers_, suppliers_, rows_;
    ui::DateEdit* from_ = nullptr;
    ui::DateEdit* to_ = nullptr;
    QRadioButton* credits_ = nullptr;
    QRadioButton* debits_ = nullptr;
    QRadioButton* both_ = nullptr;
    QGroupBox* customerBox_ = nullptr;
    QGroupBox* supplierBox_ = nullptr;
    QCheckBox* byCustomer_ = nullptr;
    QCheckBox* bySupplier_ = nullptr;
    QLineEdit* customerSearch_ = nullptr;
    ui::SearchNote* customerNote_ = nullptr;
    ui::SearchNote* supplierNote_ = nullptr;
    QLineEdit* supplierSearch_ = nullptr;
    ui::DbGrid* customerGrid_ = nullptr;
    ui::DbGrid* supplierGrid_ = nullptr;
    QPushButton* print_ = nullptr;
    QPushButton* leave_ = nullptr;
};

// The entries listed with their history, account and cheque, and the totals of credits and debits.
class TF_Relan1 : public report::PrintForm {
public:
    TF_Relan1(TF_Relan& window, const QString& title, const QString& who);

private:
    double credits_ = 0, debits_ = 0;
};

namespace reports {
// In the subsystem's namespace: the receivables report tells its empty run in words of its own.
inline const QString kNothingToPrint = QStringLiteral("Não possui dados a serem impressos");
} // namespace reports
