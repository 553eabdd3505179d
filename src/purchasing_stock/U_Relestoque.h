#pragma once

#include "platform/ui/Form.h"

#include <memory>

class QCheckBox;
class QPushButton;
class QRadioButton;

namespace db {
class Query;
class Transaction;
}
namespace report {
class Report;
struct Document;
}

// The stock situation: the products of a line with their balance, by the sign of the balance,
// valued at sale price or at cost, or as a counting sheet.
class TF_Relestoque : public ui::Form {
    Q_OBJECT
public:
    explicit TF_Relestoque(QWidget* owner = nullptr);
    ~TF_Relestoque() override;

    db::Query& Qy_Produtos() const { return *produtos_; }
    QRadioButton* RadioButton1() const { return lines_[0]; }
    QRadioButton* RadioButton2() const { return lines_[1]; }
    QRadioButton* RadioButton4() const { return lines_[2]; }
    QRadioButton* RadioButton6() const { return signs_[0]; }
    QRadioButton* RadioButton7() const { return signs_[1]; }
    QRadioButton* RadioButton8() const { return signs_[2]; }
    QRadioButton* RadioButton9() const { return signs_[3]; }
    QCheckBox* CheckBox1() const { return countingSheet_; }
    QCheckBox* CheckBox3() const { return costValues_; }
    QPushButton* BitBtn1() const { return print_; }

    void BitBtn1Click();

    // The line chosen (0 raw material, 1 resale, 2 all) and the sign (0 positive, 1 zero,
    // 2 negative, 3 all): the filter line and the printout's title.
    static QString filterLine(int line, int sign);
    static QString title(int line, int sign);

protected:
    void done(int result) override;

private:
    int chosenLine() const;
    int chosenSign() const;

    std::unique_ptr<db::Transaction> transaction_;
    std::unique_ptr<db::Query> produtos_;
    QRadioButton* lines_[3] = {};
    QRadioButton* signs_[4] = {};
    QCheckBox* countingSheet_ = nullptr;
    QCheckBox* costValues_ = nullptr;
    QPushButton* print_ = nullptr;
};

// The printed stock situation, A4 portrait, with the balance and value totals.
class TF_Relestoque1 {
public:
    TF_Relestoque1(db::Query& products, db::Transaction& transaction, const QString& title, bool countingSheet,
                   bool costValues);
    ~TF_Relestoque1();

    report::Report& report() { return *report_; }
    report::Document run();
    void preview(QWidget* owner);

private:
    struct Totals {
        double balance = 0, value = 0;
    };
    std::unique_ptr<report::Report> report_;
    Totals totals_;
};
