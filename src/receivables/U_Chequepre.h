#pragma once

#include "platform/ui/Form.h"

#include <QDate>
#include <QString>

#include <functional>
#include <memory>

class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace db {
class Query;
class Transaction;
}

namespace ui {
class DbGrid;
class DbLookupComboBox;
class DbNavigator;
class MaskEdit;
}

namespace receivables {
enum class OwnChequeChange;
}

// "Controle de Cheques Pré Datados - EMITIDOS": the shop's own post-dated cheques listed by due
// period, state and account; "Baixar" marks a cheque paid by the bank or reverses that, debiting
// the account once whichever window issued it (docs/own-cheques.md); a cheque no payment issued
// may be deleted; the list prints. Each change is one transaction committed at once.
class TF_Chequepre : public ui::Form {
    Q_OBJECT
public:
    explicit TF_Chequepre(QWidget* owner = nullptr);
    ~TF_Chequepre() override;

    db::Query& Qy_Pred() const { return *pred_; }
    db::Query& Qy_Contas() const { return *contas_; }
    ui::MaskEdit* MaskEdit1() const { return from_; }          // "Período:"
    ui::MaskEdit* MaskEdit2() const { return to_; }            // "Até"
    QLineEdit* Edit1() const { return document_; }             // "Nº Doc.:"
    ui::DbLookupComboBox* DBLookupComboBox1() const { return account_; }   // "Conta Nº"
    QRadioButton* RadioButton1() const { return open_; }       // "Em Aberto"
    QRadioButton* RadioButton2() const { return cleared_; }    // "Baixados"
    QRadioButton* RadioButton3() const { return all_; }        // "Todos"
    ui::MaskEdit* MaskEdit3() const { return clearingDate_; }  // "Data da Baixa"
    ui::DbNavigator* DBNavigator1() const { return navigator_; }
    QToolButton* deleteButton() const { return delete_; }      // the navigator's delete
    QPushButton* BitBtn1() const { return baixar_; }           // "Baixar"
    QPushButton* BitBtn2() const { return print_; }            // "&Imprimir"
    QPushButton* BitBtn3() const { return close_; }            // "&Sair"
    ui::DbGrid* DBGrid1() const { return grid_; }

    void BitBtn1Click();
    void BitBtn2Click();
    void deleteClick();

protected:
    void firstShow() override;

private:
    void build();
    void leavePeriod();
    void stateChosen();
    void leaveAccount();
    void leaveDocument();
    // The period of the two date boxes, stored for the searches; false (with a message unless both
    // boxes are blank) when it is not two dates.
    bool takePeriod();
    void list(bool byAccount);
    // Runs a change of the current cheque in a transaction of its own and shows the list again on
    // the same cheque; false when nothing was written.
    bool change(const std::function<receivables::OwnChequeChange(db::Transaction&, int)>& operation,
                const QString& failure);
    void relist(int codigo);

    std::unique_ptr<db::Transaction> transaction_;
    std::unique_ptr<db::Query> pred_;
    std::unique_ptr<db::Query> contas_;
    ui::MaskEdit* from_;
    ui::MaskEdit* to_;
    QLineEdit* document_;
    ui::DbLookupComboBox* account_;
    QRadioButton* open_;
    QRadioButton* cleared_;
    QRadioButton* all_;
    ui::MaskEdit* clearingDate_;
    ui::DbNavigator* navigator_;
    QToolButton* delete_;
    QPushButton* baixar_;
    QPushButton* print_;
    QPushButton* close_;
    ui::DbGrid* grid_;
    QDate periodFrom_;
    QDate periodTo_;
};
