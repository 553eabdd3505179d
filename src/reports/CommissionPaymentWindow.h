#pragma once

#include "platform/ui/Form.h"
#include "reports/CommissionLedger.h"
#include "reports/PersonLookup.h"

#include <functional>
#include <memory>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class TRealEdit;

namespace db {
class Query;
class Transaction;
}

namespace ui {
class DbLookupComboBox;
class MaskEdit;
}

namespace reports {

// What sets the seller and architect payment windows apart.
struct CommissionPaymentProfile {
    Ledger ledger = Ledger::Sellers;
    const char* objectName = "";
    QString caption;
    QString personLabel;      // "Vendedor:"
    PersonLookupProfile person;
    QString creditCaption;    // the box of a hand credit
    QString logModule;        // the activity log's module line of a release
    bool architect = false;   // the architect window's ways, as its rows below say
};

// The window that pays a seller's or an architect's commission. A normal payment leaves the
// chosen account through the cash posting with its ledger row, in one transaction; an "Extra
// Caixa" entry, released by an administrator's password, writes the ledger row alone (a payment
// outside the cash book, or with the credit box a hand credit). Only the administrator's password
// ticks "Extra Caixa"; each confirm that writes clears it again.
class CommissionPaymentWindow : public ui::Form {
    Q_OBJECT
public:
    ~CommissionPaymentWindow() override;

    QLineEdit* Edit1() const { return lookup_->code(); }               // the person's code
    QToolButton* SpeedButton1() const { return lookup_->searchButton(); }   // opens the search
    QLabel* Label7() const { return lookup_->name(); }                 // the person's name
    ui::DbLookupComboBox* DBLookupComboBox1() const { return account_; }   // "Conta:"
    ui::DbLookupComboBox* DBLookupComboBox2() const { return expense_; }   // "Despesa:"
    ui::MaskEdit* MaskEdit1() const { return date_; }                 // "Data:"
    TRealEdit* RealEdit1() const { return amount_; }                  // "Valor:"
    QLineEdit* Edit2() const { return document_; }                    // "Doc.:"
    QLineEdit* Edit3() const { return history_; }                     // "Histórico"
    QCheckBox* CheckBox1() const { return extraCaixa_; }              // "Extra Caixa"
    QCheckBox* CheckBox2() const { return credit_; }                  // the hand credit
    QFrame* Panel1() const { return passwordPanel_; }                 // "Senha para Liberação:"
    QLineEdit* Edit4() const { return password_; }                    // "Senha......:"
    QPushButton* BitBtn1() const { return confirm_; }                 // "&Confirma"
    QPushButton* BitBtn2() const { return close_; }                   // "&Sair"
    // The person's payment rows, the last one current after each payment.
    db::Query& Qy_Comissoes() const { return *payments_; }

    void BitBtn1Click();

protected:
    CommissionPaymentWindow(CommissionPaymentProfile profile, QWidget* owner);
    void firstShow() override;
    void done(int result) override;

private:
    void open();
    void reopenPayments();
    void boxClicked(QCheckBox* box, bool checked);
    void passwordExit();
    void clearForNextPayment();

    CommissionPaymentProfile profile_;
    std::unique_ptr<db::Transaction> transaction_;
    std::unique_ptr<db::Query> accounts_;
    std::unique_ptr<db::Query> expenses_;
    std::unique_ptr<db::Query> payments_;
    PersonLookup* lookup_;
    ui::DbLookupComboBox* account_;
    ui::DbLookupComboBox* expense_;
    ui::MaskEdit* date_;
    TRealEdit* amount_;
    QLineEdit* document_;
    QLineEdit* history_;
    QCheckBox* extraCaixa_;
    QCheckBox* credit_;
    QFrame* passwordPanel_;
    QLineEdit* password_;
    QPushButton* confirm_;
    QPushButton* close_;
    bool confirming_ = false;   // "&Confirma" is resetting the boxes: no password asked
};

} // namespace reports
