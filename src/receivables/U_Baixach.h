#pragma once

#include "platform/ui/Form.h"

#include <memory>

class QPushButton;

namespace db {
class Query;
class Transaction;
}

namespace ui {
class DateEdit;
class DbGrid;
}

// "Baixa de Cheques (Compensados)": the cheques entered in a period, each marked compensated or
// the mark reversed by "&Confirma", committed at once from the mark the list showed.
class TF_Baixach : public ui::Form {
    Q_OBJECT
public:
    explicit TF_Baixach(QWidget* owner = nullptr);
    ~TF_Baixach() override;

    db::Query& Qy_Cheques() const { return *cheques_; }
    ui::DateEdit* MaskEdit1() const { return from_; }   // "Vencimento:"
    ui::DateEdit* MaskEdit2() const { return to_; }     // "Até"
    QPushButton* BtConfirma() const { return confirm_; }
    QPushButton* BtSair() const { return close_; }
    ui::DbGrid* DBGrid1() const { return grid_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void listPeriod();
    void toggleCompensation();

    std::unique_ptr<db::Transaction> transaction_;
    std::unique_ptr<db::Query> cheques_;
    bool opened_ = false;
    ui::DateEdit* from_;
    ui::DateEdit* to_;
    QPushButton* confirm_;
    QPushButton* close_;
    ui::DbGrid* grid_;
};
