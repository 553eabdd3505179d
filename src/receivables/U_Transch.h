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
class DbGrid;
class DbLookupComboBox;
}

// "Transferência e Baixa de Cheques": received cheques still in hand, due in a period, chosen one
// by one into the user's work rows with the account debited and the account credited, and booked
// together by "Confirma" (receivables/ChequeTransfer.h). Each choice is committed at once; the
// transfer is one transaction of its own.
class TF_Transch : public ui::Form {
    Q_OBJECT
public:
    explicit TF_Transch(QWidget* owner = nullptr);
    ~TF_Transch() override;

    db::Query& Qy_Cheques() const { return *available_; }     // the cheques offered
    db::Query& Qy_Xcheques() const { return *chosen_; }       // the cheques chosen
    ui::DateEdit* MaskEdit1() const { return from_; }          // "Período:"
    ui::DateEdit* MaskEdit2() const { return to_; }            // "Até"
    ui::DateEdit* MaskEdit3() const { return date_; }          // "Data do Lançamento"
    ui::DbLookupComboBox* DBLookupComboBox1() const { return debit_; }    // "Conta Debitada"
    ui::DbLookupComboBox* DBLookupComboBox2() const { return credit_; }   // "Conta Creditada"
    QLabel* LbDebitada() const { return debitName_; }
    QLabel* LbCreditada() const { return creditName_; }
    QLineEdit* Edit1() const { return history_; }              // "Histórico"
    TRealEdit* RealEdit1() const { return total_; }            // "Total:"
    ui::DbGrid* DBGrid1() const { return availableGrid_; }
    ui::DbGrid* DBGrid2() const { return chosenGrid_; }
    QPushButton* BtMais() const { return add_; }               // "+"
    QPushButton* BtMenos() const { return remove_; }           // "-"
    QPushButton* BtConfirma() const { return confirm_; }
    QPushButton* BtSair() const { return close_; }

protected:
    void firstShow() override;

private:
    void newPeriod();
    void loadAvailable();
    void reloadChosen();
    void addCheque();
    void removeCheque();
    void confirm();
    // The posting date typed, or the conversion message when it is no date.
    QDate postingDate() const;
    void showAccountName(ui::DbLookupComboBox* box, QLabel* label);

    std::unique_ptr<db::Transaction> transaction_;
    std::unique_ptr<db::Query> available_;
    std::unique_ptr<db::Query> chosen_;
    std::unique_ptr<db::Query> debitAccounts_;
    std::unique_ptr<db::Query> creditAccounts_;
    int user_ = 0;

    ui::DateEdit* from_;
    ui::DateEdit* to_;
    ui::DateEdit* date_;
    ui::DbLookupComboBox* debit_;
    ui::DbLookupComboBox* credit_;
    QLabel* debitName_;
    QLabel* creditName_;
    QLineEdit* history_;
    TRealEdit* total_;
    ui::DbGrid* availableGrid_;
    ui::DbGrid* chosenGrid_;
    QPushButton* add_;
    QPushButton* remove_;
    QPushButton* confirm_;
    QPushButton* close_;
};
