#pragma once

#include "platform/ui/Form.h"

#include <QDate>
#include <QString>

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

namespace accounts_payables {

class CashPosting;
struct CashPostingResult;

// What one entry of the manual money windows posts: the account, the chart item chosen (its
// PLCON and DESCRI) and what was typed.
struct ManualEntry {
    QString conta;
    QDate date;
    double amount = 0;
    QString plcon;
    QString itemDescription;
    QString history;
    QString document;
};

// How a manual money window differs from its twin: its name, title, chart and question.
struct ManualEntryKind {
    QString objectName;
    QString title;
    QString chartQuery;    // the chart's items, ordered by DESCRI
    QString chartLabel;    // "Receita:", "Despesa:"
    QString question;      // asked before posting
    QString noAmount;      // told when "Valor:" holds nothing: an entry of no money is not posted
    QString posting;       // what the user calls an entry: "crédito", "débito"
};

// The credit and debit windows: money entering or leaving an account for an item of a chart,
// posted by the cash posting. "&Confirma" waits until an account and an item have been chosen on
// the screen, and each entry clears both choices, so an entry never goes to an account or item the
// screen does not show.
class ManualEntryWindow : public ui::Form {
    Q_OBJECT
public:
    ManualEntryWindow(const ManualEntryKind& kind, QWidget* owner);
    ~ManualEntryWindow() override;

    db::Query& Qy_Contas() const { return *contas_; }
    db::Query& Qy_Chart() const { return *chart_; }
    ui::DbLookupComboBox* DBLookupComboBox1() const { return account_; }   // "Conta:"
    ui::DbLookupComboBox* DBLookupComboBox2() const { return item_; }      // the chart's item
    ui::DateEdit* DateEdit1() const { return date_; }                      // "Data:"
    TRealEdit* RealEdit1() const { return amount_; }                       // "Valor:"
    QLineEdit* Edit1() const { return history_; }                          // "Histórico"
    QLineEdit* Edit2() const { return document_; }                         // "Doc.:"
    QPushButton* BitBtn1() const { return confirm_; }                      // "&Confirma"
    QPushButton* BitBtn2() const { return close_; }                        // "&Sair"

    void BitBtn1Click();

protected:
    void firstShow() override;
    // Writes the entry inside the posting's transaction; returns what it wrote.
    virtual CashPostingResult post(CashPosting& posting, const ManualEntry& entry) = 0;

private:
    void open();
    void clearForNextEntry();
    void followChoices();

    std::unique_ptr<db::Transaction> transaction_;
    std::unique_ptr<db::Query> contas_;
    std::unique_ptr<db::Query> chart_;
    QString question_;
    QString noAmount_;
    QString posting_;
    ui::DbLookupComboBox* account_;
    QLabel* accountName_;
    ui::DbLookupComboBox* item_;
    ui::DateEdit* date_;
    TRealEdit* amount_;
    QLineEdit* history_;
    QLineEdit* document_;
    QPushButton* confirm_;
    QPushButton* close_;
};

} // namespace accounts_payables
