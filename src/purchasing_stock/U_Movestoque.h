#pragma once

#include "platform/ui/Form.h"

#include <memory>

class QPushButton;
class QProgressBar;

namespace db {
class Query;
class Transaction;
}
namespace ui {
class DbGrid;
class Edit;
class MaskEdit;
class SearchNote;
}

// The slab movement of one product in a period: slabs received and orders, by date, with the
// running available balance from the period's opening balance, and its printout. An administrator
// can also set the available stock of the listed slab products from their slabs and orders.
class TF_Movestoque : public ui::Form {
    Q_OBJECT
public:
    explicit TF_Movestoque(QWidget* owner = nullptr);
    ~TF_Movestoque() override;

    db::Query& Qy_Produtos() const { return *produtos_; }
    db::Query& Qy_Movimento() const { return *movimento_; }   // the user's X_MOV_ESTOQUE2 rows
    ui::DbGrid* DBGrid1() const { return products_; }
    ui::DbGrid* DBGrid2() const { return rows_; }
    ui::Edit* Edit1() const { return byDescription_; }
    ui::Edit* Edit2() const { return byCode_; }
    ui::Edit* Edit3() const { return byMaker_; }
    ui::MaskEdit* MaskEdit1() const { return from_; }
    ui::MaskEdit* MaskEdit2() const { return to_; }
    QPushButton* executar() const { return run_; }
    QPushButton* imprimir() const { return print_; }
    QPushButton* BitBtn4() const { return adjust_; }
    QProgressBar* ProgressBar1() const { return progress_; }

    void executarClick();
    void imprimirClick();
    void ajusteClick();

protected:
    void firstShow() override;
    void done(int result) override;

private:
    void search(ui::Edit* box, const QString& column, const QString& order);

    std::unique_ptr<db::Transaction> transaction_;
    std::unique_ptr<db::Query> produtos_;
    std::unique_ptr<db::Query> movimento_;
    ui::DbGrid* products_ = nullptr;
    ui::DbGrid* rows_ = nullptr;
    ui::Edit* byDescription_ = nullptr;
    ui::SearchNote* note_ = nullptr;
    ui::Edit* byCode_ = nullptr;
    ui::Edit* byMaker_ = nullptr;
    ui::MaskEdit* from_ = nullptr;
    ui::MaskEdit* to_ = nullptr;
    QPushButton* run_ = nullptr;
    QPushButton* print_ = nullptr;
    QPushButton* adjust_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QString shownProduct_;   // "code - description" of the movement shown
    QString shownFrom_, shownTo_;
};
