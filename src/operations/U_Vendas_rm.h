#pragma once

#include "platform/ui/Form.h"

#include <memory>

class QCheckBox;
class QPushButton;
class QTimer;
class QToolButton;

namespace db {
class Query;
class Transaction;
}
namespace ui {
class DbGrid;
class DbLookupComboBox;
class DbNavigator;
class Edit;
class MaskEdit;
}

// "Romaneio de Entrega": one delivery order at a time, chosen in the delivery order search, shown
// with its items as the user's work rows and printed. An exceptional delivery order (FINAL '1')
// can have its items corrected in the grid and be saved again; the others are read-only. Delivery
// orders are made by the order window, never here.
class TF_Vendas_rm : public ui::Form {
    Q_OBJECT
public:
    explicit TF_Vendas_rm(QWidget* owner = nullptr);
    ~TF_Vendas_rm() override;

    // The delivery order shown and its items, the work rows, the lists and rows the printout reads.
    db::Query& Qy_Movimento() const { return *movimento_; }
    db::Query& Qy_Movimento1() const { return *itens_; }
    db::Query& tMovitemp() const { return *work_; }
    db::Query& Qy_Funciona() const { return *sellers_; }
    db::Query& Qy_Arquiteto() const { return *architects_; }
    db::Query& Qy_Cliente() const { return *customer_; }
    db::Query& Qy_Texto() const { return *texts_; }

    ui::Edit* Edit1() const { return Edit1_; }            // "Documento:"
    ui::MaskEdit* MaskEdit1() const { return MaskEdit1_; } // "Data:"
    ui::Edit* Edit3() const { return Edit3_; }            // customer code
    ui::Edit* Edit2() const { return Edit2_; }            // customer name
    ui::DbLookupComboBox* DBLookupComboBox1() const { return DBLookupComboBox1_; }   // "Representante Comercial"
    ui::DbLookupComboBox* DBLookupComboBox2() const { return DBLookupComboBox2_; }   // "Arquiteto"
    ui::DbGrid* DBGrid1() const { return DBGrid1_; }
    ui::DbNavigator* DBNavigator1() const { return DBNavigator1_; }
    QPushButton* BitBtn1() const { return BitBtn1_; }     // "&Consultar"
    QPushButton* BitBtn2() const { return BitBtn2_; }     // "&Gravar"
    QPushButton* BitBtn3() const { return BitBtn3_; }     // "&Imprimir"
    QPushButton* BitBtn4() const { return BitBtn4_; }     // "&Sair"
    QToolButton* SpeedButton1() const { return SpeedButton1_; }   // the calculator
    QToolButton* SpeedButton2() const { return SpeedButton2_; }   // shown while messages wait
    QCheckBox* CheckBox1() const { return CheckBox1_; }   // "Imprimir com foto", never shown
    QTimer* Timer1() const { return Timer1_; }

    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void Timer1Timer();

protected:
    void firstShow() override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildWindow();
    // Shows the delivery order of that key: its header, its items as work rows, and whether they
    // can be edited. False when it is no longer there.
    bool load(int codigo);
    void setEditable(bool editable);
    void clearWorkRows();
    void workRowKept(bool kept);
    void emptyAfterSave(int codigo);
    bool isExceptional() const;

    std::unique_ptr<db::Transaction> trans_;       // the delivery order, its items and the lists
    std::unique_ptr<db::Transaction> workTrans_;   // the work rows, each change committed at once
    std::unique_ptr<db::Query> movimento_;
    std::unique_ptr<db::Query> itens_;
    std::unique_ptr<db::Query> work_;
    std::unique_ptr<db::Query> sellers_;
    std::unique_ptr<db::Query> architects_;
    std::unique_ptr<db::Query> customer_;
    std::unique_ptr<db::Query> texts_;

    ui::Edit* Edit1_ = nullptr;
    ui::MaskEdit* MaskEdit1_ = nullptr;
    ui::Edit* Edit3_ = nullptr;
    ui::Edit* Edit2_ = nullptr;
    ui::DbLookupComboBox* DBLookupComboBox1_ = nullptr;
    ui::DbLookupComboBox* DBLookupComboBox2_ = nullptr;
    ui::DbGrid* DBGrid1_ = nullptr;
    ui::DbNavigator* DBNavigator1_ = nullptr;
    QPushButton* BitBtn1_ = nullptr;
    QPushButton* BitBtn2_ = nullptr;
    QPushButton* BitBtn3_ = nullptr;
    QPushButton* BitBtn4_ = nullptr;
    QToolButton* SpeedButton1_ = nullptr;
    QToolButton* SpeedButton2_ = nullptr;
    QCheckBox* CheckBox1_ = nullptr;
    QTimer* Timer1_ = nullptr;
};
