/*
 * Holds a transaction, two queries and the controls of one window, and hands them out through
 * accessors that return the live objects, not copies. The two click handlers are public, so other
 * code can run them without a mouse click, while firstShow and done override the form's own steps
 * for opening and closing. The queries are reached by reference and the widgets by pointer, and
 * none of these outlives the window.
 */
#pragma once

#include "platform/ui/Form.h"

#include <memory>

class QCheckBox;
class QPushButton;
class QProgressBar;
class QRadioButton;

namespace db {
class Query;
class Transaction;
}
namespace ui {
class DbGrid;
class MaskEdit;
}

// The physical and available stock of every listed product up to a date, valued at cost or at
// sale price, shown with positive filters and printed with totals.
class TF_Movestoquel : public ui::Form {
    Q_OBJECT
public:
    explicit TF_Movestoquel(QWidget* owner = nullptr);
    ~TF_Movestoquel() override;

    // Dereferences the owning pointer without a check, so it may be called only while produtos_
    // holds a query; the same goes for movimento_ below.
    db::Query& Qy_Produtos() const { return *produtos_; }
    db::Query& Qy_Movimento() const { return *movimento_; }   // the user's X_MOV_ESTOQUE2 rows
    ui::DbGrid* DBGrid1() const { return products_; }
    ui::DbGrid* DBGrid2() const { return rows_; }
    ui::MaskEdit* MaskEdit2() const { return upTo_; }
    QCheckBox* CheckBox1() const { return rawMaterial_; }
    QCheckBox* CheckBox4() const { return resale_; }
    QCheckBox* CheckBox2() const { return physicalPositive_; }
    QCheckBox* CheckBox3() const { return availablePositive_; }
    QRadioButton* RadioButton1() const { return atCost_; }
    QRadioButton* RadioButton2() const { return atPrice_; }
    QPushButton* executar() const { return run_; }
    QPushButton* imprimir() const { return print_; }

    void executarClick();
    void imprimirClick();

protected:
    void firstShow() override;
    void done(int result) override;

private:
    void kindsChanged();
    void applyPositiveFilter();
    void setControlsEnabled(bool enabled);

    // Declared ahead of the two queries because members are destroyed in reverse order: the
    // queries go first and the transaction last.
    std::unique_ptr<db::Transaction> transaction_;
    std::unique_ptr<db::Query> produtos_;
    std::unique_ptr<db::Query> movimento_;
    ui::DbGrid* products_ = nullptr;
    ui::DbGrid* rows_ = nullptr;
    ui::MaskEdit* upTo_ = nullptr;
    QCheckBox* rawMaterial_ = nullptr;
    QCheckBox* resale_ = nullptr;
    QCheckBox* physicalPositive_ = nullptr;
    QCheckBox* availablePositive_ = nullptr;
    QRadioButton* atCost_ = nullptr;
    QRadioButton* atPrice_ = nullptr;
    QPushButton* run_ = nullptr;
    QPushButton* print_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QString shownUpTo_;
};
