#pragma once

#include "platform/ui/Form.h"

#include <memory>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace db {
class Query;
class Transaction;
}

namespace ui {
class DbGrid;
class SearchNote;
class DbLookupComboBox;
class MaskEdit;
}

// "Relação de Contas Pagas e a Pagar": chooses the bills (or the cash-book movements) of a period,
// writes them as the user's work rows in one transaction and previews "Relatório de Despesas".
class TF_Relctap : public ui::Form {
    Q_OBJECT
public:
    explicit TF_Relctap(QWidget* owner = nullptr);
    ~TF_Relctap() override;

    ui::MaskEdit* MaskEdit1() const { return from_; }
    ui::MaskEdit* MaskEdit2() const { return to_; }
    QRadioButton* RadioButton1() const { return toPay_; }      // "A Pagar"
    QRadioButton* RadioButton2() const { return paid_; }       // "Pagas"
    QRadioButton* RadioButton3() const { return every_; }      // "Todas"
    QRadioButton* RadioButton4() const { return allPlans_; }   // "Todas as Contas"
    QRadioButton* RadioButton5() const { return onePlan_; }    // "Somente a Informada"
    QRadioButton* RadioButton6() const { return byDue_; }      // "Dt. Vencimento:"
    QRadioButton* RadioButton7() const { return byEntry_; }    // "Dt  Lançamento"
    QRadioButton* RadioButton8() const { return byPayment_; }  // "Dt. Pagamento"
    QCheckBox* CheckBox1() const { return bySupplier_; }       // "Relação Por Fornecedor"
    QCheckBox* CheckBox2() const { return simple_; }           // "Simples"
    QCheckBox* CheckBox3() const { return byForma_; }          // "Por Forma:"
    QComboBox* ComboBox1() const { return forma_; }
    QCheckBox* CheckBox5() const { return cashBook_; }         // "Movimento de Lançamentos no Caixa"
    QCheckBox* CheckBox6() const { return byDescription_; }    // "Ordenar Plano por Descrição"
    ui::DbGrid* EvDBGrid3D1() const { return plans_; }
    QLineEdit* Edit1() const { return planSearch_; }
    ui::DbLookupComboBox* DBLookupComboBox2() const { return supplier_; }
    QPushButton* BitBtn1() const { return print_; }

    void BitBtn1Click();
    // The rows of the last run in print order (tests read the print form through it).
    db::Query& printRows() const { return *rows_; }

protected:
    void firstShow() override;

private:
    void build();
    void followOptions();
    bool writeWorkRows(int user);
    void openPrintRows(int user, bool grouped);

    std::unique_ptr<db::Transaction> transaction_;
    std::unique_ptr<db::Query> tabdes_;
    std::unique_ptr<db::Query> fornecedor_;
    std::unique_ptr<db::Query> rows_;
    ui::MaskEdit* from_;
    ui::MaskEdit* to_;
    QRadioButton* toPay_;
    QRadioButton* paid_;
    QRadioButton* every_;
    QRadioButton* allPlans_;
    QRadioButton* onePlan_;
    QRadioButton* byDue_;
    QRadioButton* byEntry_;
    QRadioButton* byPayment_;
    QCheckBox* bySupplier_;
    QCheckBox* simple_;
    QCheckBox* byForma_;
    QComboBox* forma_;
    QCheckBox* cashBook_;
    QCheckBox* byDescription_;
    ui::DbGrid* plans_;
    QLineEdit* planSearch_;
    ui::SearchNote* planNote_;
    ui::DbLookupComboBox* supplier_;
    QPushButton* print_;
    QPushButton* leave_;
};
