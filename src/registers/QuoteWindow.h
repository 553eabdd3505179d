#pragma once

#include "platform/ui/Form.h"

#include <QString>

#include <memory>

class QPushButton;
class TRealEdit;

namespace db {
class Query;
class Transaction;
}

namespace ui {
class DbGrid;
class MaskEdit;
}

namespace registers {

// What tells the dollar window from the euro window.
struct QuoteProfile {
    QString objectName;     // "F_Dolar"
    QString caption;        // "Cotação do Dolar"
    QString table;          // DOLAR
    QString generator;      // GEN_DOLAR_ID
    QString confirmation;   // the question before the recalculation
    QString origem;         // the currency code of the slabs it recalculates
};

// The history of a currency's quotes, typed in by date and value, and the recalculation of the
// sale price of every slab bought in that currency from the quote selected in the list.
class QuoteWindow : public ui::Form {
    Q_OBJECT
public:
    ~QuoteWindow() override;

    db::Query& Qy_Dolar() const { return *list_; }   // the list (the euro window's has the same name)
    ui::DbGrid* DBGrid1() const { return grid_; }
    ui::MaskEdit* MaskEdit1() const { return date_; }   // "Data:"
    TRealEdit* RealEdit1() const { return value_; }      // "Valor:"
    QPushButton* BtIncluir() const { return include_; }
    QPushButton* BtAlterar() const { return alter_; }
    QPushButton* BtExcluir() const { return delete_; }
    QPushButton* BtGrava() const { return save_; }
    QPushButton* BtCancelar() const { return cancel_; }
    QPushButton* BtSair() const { return exit_; }
    QPushButton* BtCalc() const { return calculate_; }
    const QString& ModoEdicao() const { return modoEdicao_; }

    void BtIncluirClick();
    void BtAlterarClick();
    void BtExcluirClick();
    void BtGravaClick();
    void BtCancelarClick();
    void BtCalcClick();

    void done(int result) override;

protected:
    QuoteWindow(QuoteProfile profile, QWidget* parent);
    void showEvent(QShowEvent* event) override;

private:
    void setEditing(bool editing);
    void clearEntries();

    QuoteProfile profile_;
    std::unique_ptr<db::Transaction> transaction_;
    std::unique_ptr<db::Query> list_;
    QString modoEdicao_;
    bool started_ = false;

    ui::DbGrid* grid_;
    ui::MaskEdit* date_;
    TRealEdit* value_;
    QPushButton* include_;
    QPushButton* alter_;
    QPushButton* delete_;
    QPushButton* save_;
    QPushButton* cancel_;
    QPushButton* exit_;
    QPushButton* calculate_;
};

} // namespace registers
