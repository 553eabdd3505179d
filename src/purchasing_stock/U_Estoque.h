/*
 * Declares the stock correction window: one transaction with the product query in it, the widgets
 * that filter and show its rows, and private steps that move values between the row and the boxes.
 * The public accessors hand out the query and widgets under other names, while ownership stays
 * with the form. showProduct() and the confirm buttons depend on hasProduct(), and their writes
 * end in afterWrite().
 */
#pragma once

#include "platform/ui/Form.h"

#include <memory>

class QLineEdit;
class QPushButton;
class QRadioButton;
class TRealEdit;

namespace db {
class Query;
class Transaction;
}
namespace ui {
class DbGrid;
class DbNavigator;
class Edit;
class SearchNote;
}

// Hand corrections of a product's stock: the balance as counted, a received quantity added gross or
// net of the product's loss, the minimum balance, the unit and the four forecasts.
class TF_Estoque : public ui::Form {
    Q_OBJECT
public:
    explicit TF_Estoque(QWidget* owner = nullptr);
    ~TF_Estoque() override;

    db::Query& Qy_Produtos() const { return *produtos_; }
    ui::Edit* Edit1() const { return search_; }
    QRadioButton* RadioButton1() const { return rawMaterial_; }
    QRadioButton* RadioButton2() const { return resale_; }
    QRadioButton* RadioButton4() const { return allKinds_; }
    ui::DbGrid* EvDBGrid3D1() const { return grid_; }
    ui::DbNavigator* DBNavigator1() const { return navigator_; }
    TRealEdit* RealEdit1() const { return balance_; }
    TRealEdit* RealEdit2() const { return minimum_; }
    TRealEdit* RealEdit3() const { return added_; }
    // index runs from 0 for PREV15 to 3 for PREV90.
    TRealEdit* forecast(int index) const { return forecasts_[index]; }   // RealEdit4 to RealEdit7
    QLineEdit* Edit2() const { return unit_; }
    QRadioButton* RadioButton5() const { return gross_; }
    QRadioButton* RadioButton6() const { return net_; }
    QPushButton* BitBtn1() const { return confirmBalance_; }
    QPushButton* BitBtn3() const { return confirmMinimum_; }
    QPushButton* BitBtn4() const { return confirmUnit_; }
    QPushButton* BitBtn5() const { return confirmAdded_; }
    QPushButton* BitBtn6() const { return confirmForecasts_; }

protected:
    void firstShow() override;
    void done(int result) override;

private:
    // The kind chosen as a condition on LINHA, empty for every kind.
    QString kindCondition() const;
    void kindChosen();
    void searchChanged();
    void reopen(const QStringList& lines);
    // withForecasts false leaves the forecast boxes as they are.
    void showProduct(bool withForecasts);
    bool hasProduct() const;
    // Valid only while hasProduct() is true.
    int product() const;
    // nextFocus may be null, which leaves the focus alone.
    void afterWrite(bool kept, QWidget* nextFocus);

    // Declared before the query that is built on it: members are constructed in this order and
    // destroyed in reverse, so the query goes first.
    std::unique_ptr<db::Transaction> transaction_;
    std::unique_ptr<db::Query> produtos_;
    // Widgets created with this form as parent are deleted by Qt, hence the raw pointers.
    ui::Edit* search_ = nullptr;
    ui::SearchNote* note_ = nullptr;
    QRadioButton* rawMaterial_ = nullptr;
    QRadioButton* resale_ = nullptr;
    QRadioButton* allKinds_ = nullptr;
    ui::DbGrid* grid_ = nullptr;
    ui::DbNavigator* navigator_ = nullptr;
    TRealEdit* balance_ = nullptr;
    TRealEdit* minimum_ = nullptr;
    TRealEdit* added_ = nullptr;
    TRealEdit* forecasts_[4] = {};
    QLineEdit* unit_ = nullptr;
    QRadioButton* gross_ = nullptr;
    QRadioButton* net_ = nullptr;
    QPushButton* confirmBalance_ = nullptr;
    QPushButton* confirmMinimum_ = nullptr;
    QPushButton* confirmUnit_ = nullptr;
    QPushButton* confirmAdded_ = nullptr;
    QPushButton* confirmForecasts_ = nullptr;
};
