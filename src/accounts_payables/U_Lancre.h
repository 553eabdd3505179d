#pragma once

#include "platform/ui/Form.h"

#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class TRealEdit;

namespace db {
class Query;
class Transaction;
}

namespace ui {
class DateEdit;
class DbLookupComboBox;
}

// "Crédito": money entering an account from an item of the revenue chart, posted by the cash
// posting. "&Confirma" waits until an account and a revenue item have been chosen on the screen,
// and each credit clears both choices, so a credit never goes to an account the screen does not show.
class TF_Lancre : public ui::Form {
    Q_OBJECT
public:
    explicit TF_Lancre(QWidget* owner = nullptr);
    ~TF_Lancre() override;

    db::Query& Qy_Contas() const { return *contas_; }
    db::Query& Qy_Tabrec() const { return *tabrec_; }
    ui::DbLookupComboBox* DBLookupComboBox1() const { return account_; }   // "Conta:"
    ui::DbLookupComboBox* DBLookupComboBox2() const { return revenue_; }   // "Receita:"
    ui::DateEdit* DateEdit1() const { return date_; }                      // "Data:"
    TRealEdit* RealEdit1() const { return amount_; }                       // "Valor:"
    QLineEdit* Edit1() const { return history_; }                          // "Histórico"
    QLineEdit* Edit2() const { return document_; }                         // "Doc.:"
    QPushButton* BitBtn1() const { return confirm_; }                      // "&Confirma"
    QPushButton* BitBtn2() const { return close_; }                        // "&Sair"

    void BitBtn1Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void open();
    void clearForNextCredit();
    void followChoices();

    std::unique_ptr<db::Transaction> transaction_;
    std::unique_ptr<db::Query> contas_;
    std::unique_ptr<db::Query> tabrec_;
    ui::DbLookupComboBox* account_;
    QLabel* accountName_;
    ui::DbLookupComboBox* revenue_;
    ui::DateEdit* date_;
    TRealEdit* amount_;
    QLineEdit* history_;
    QLineEdit* document_;
    QPushButton* confirm_;
    QPushButton* close_;
    bool opened_ = false;
};
