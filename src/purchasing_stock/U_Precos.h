#pragma once

#include "platform/ui/Form.h"

#include <memory>

class QCheckBox;
class QComboBox;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QToolButton;

namespace db {
class Query;
class Transaction;
}

// The price and cost tables: products chosen by group, supplier or brand and by line, in a chosen
// order, printed as the counter's price list, the cost composition, the stock at cost or the
// checking sheet of goods for resale, with columns switched on and off.
class TF_Precos : public ui::Form {
    Q_OBJECT
public:
    explicit TF_Precos(QWidget* owner = nullptr);
    ~TF_Precos() override;

    db::Query& Qy_Produtos() const { return *produtos_; }
    QComboBox* DBLookupComboBox1() const { return groups_; }
    QComboBox* DBLookupComboBox2() const { return suppliers_; }
    QComboBox* DBLookupComboBox3() const { return brands_; }
    QRadioButton* RadioButton3() const { return rawMaterial_; }
    QRadioButton* RadioButton4() const { return resale_; }
    QRadioButton* RadioButton14() const { return allLines_; }
    // 0 maker's code, 1 description, 2 brand, 3 group
    QRadioButton* order(int index) const { return orders_[index]; }
    // 0 (01) ... 3 (04)
    QRadioButton* reportChoice(int index) const { return reports_[index]; }
    QTabWidget* PageControl1() const { return pages_; }
    QCheckBox* box(int number) const;   // CheckBox1 ... CheckBox19
    QToolButton* SpeedButton5() const { return print_; }

    // A name chosen in one of the drop-downs (0 group, 1 supplier, 2 brand).
    void nameChosen(int dropDown);
    void escapeIn(int dropDown);
    void SpeedButton5Click();

protected:
    void firstShow() override;
    void done(int result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void lineChosen();
    void reportChosen(int index);
    void rebuild(const QString& column, const QString& name);
    QString lineCondition() const;
    QString orderLine() const;
    double latestDollar();

    std::unique_ptr<db::Transaction> transaction_;
    std::unique_ptr<db::Query> produtos_;
    QComboBox* groups_ = nullptr;
    QComboBox* suppliers_ = nullptr;
    QComboBox* brands_ = nullptr;
    QRadioButton* rawMaterial_ = nullptr;
    QRadioButton* resale_ = nullptr;
    QRadioButton* allLines_ = nullptr;
    QRadioButton* orders_[4] = {};
    QRadioButton* reports_[4] = {};
    QTabWidget* pages_ = nullptr;
    QList<QCheckBox*> boxes_;
    QToolButton* print_ = nullptr;
    double dollar_ = 0;
};
