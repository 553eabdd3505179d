#pragma once

#include "platform/ui/Form.h"

#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class TRealEdit;

namespace db {
class Query;
class Transaction;
}

namespace ui {
class DateEdit;
class DbGrid;
class DbNavigator;
}

// "Manutenção do Cadastro de Cheques": received cheques entered, altered and deleted by hand. The
// fields are the window's own and are written by "&Gravar"; each save and deletion is committed
// at once with its activity-log line. The running total adds every value saved in the window.
class TF_Cadcheq : public ui::Form {
    Q_OBJECT
public:
    enum class Mode { Idle, New, Altered };

    explicit TF_Cadcheq(QWidget* owner = nullptr);
    ~TF_Cadcheq() override;

    db::Query& Qy_Cheques() const { return *cheques_; }
    Mode mode() const { return mode_; }
    double total() const { return total_; }

    QLineEdit* EdCliente() const { return customerCode_; }     // "Cliente:"
    QLineEdit* EdNome() const { return customerName_; }
    QToolButton* BtPesquisa() const { return search_; }
    QLineEdit* EdPedido() const { return order_; }             // "Pedido:"
    QComboBox* CbBancos() const { return banks_; }             // "Bancos"
    QLineEdit* EdBanco() const { return bank_; }
    QLineEdit* EdNomeBanco() const { return bankName_; }
    QLineEdit* EdAgencia() const { return branch_; }
    QLineEdit* EdConta() const { return account_; }            // "C/C"
    QLineEdit* EdCheque() const { return number_; }            // "Nº Cheque"
    TRealEdit* EdValor() const { return value_; }
    ui::DateEdit* DtPara() const { return dueDate_; }          // "Para:"
    QCheckBox* CkTerceiro() const { return thirdParty_; }      // "Cheque de Terceiro"
    QLabel* LbTotal() const { return totalLabel_; }
    QPushButton* BtNovo() const { return new_; }
    QPushButton* BtAlterar() const { return alter_; }
    QPushButton* BtExcluir() const { return delete_; }
    QPushButton* BtGravar() const { return save_; }
    QPushButton* BtCancelar() const { return cancel_; }
    QPushButton* BtSair() const { return close_; }
    ui::DbNavigator* Navigator() const { return navigator_; }
    ui::DbGrid* DBGrid1() const { return grid_; }

protected:
    void firstShow() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void newCheque();
    void alterCheque();
    void save();
    void cancelEdit();
    void deleteCheque();
    void customerField();
    void thirdPartyToggled(bool ticked);
    void banksLeft();
    void showCurrent();
    void enterEditing(Mode mode);
    void backToIdle();
    // The cheques listed: all of them, or one customer's.
    void listCheques(const QVariant& customer);

    std::unique_ptr<db::Transaction> transaction_;
    std::unique_ptr<db::Query> cheques_;
    Mode mode_ = Mode::Idle;
    int altered_ = 0;          // CHEQUES.CODIGO of the cheque being altered
    double total_ = 0;
    int chosenCode_ = 0;       // the customer last chosen in the search (the first by name at first)
    QString chosenName_;

    QLineEdit* customerCode_;
    QLineEdit* customerName_;
    QToolButton* search_;
    QLineEdit* order_;
    QComboBox* banks_;
    QLineEdit* bank_;
    QLineEdit* bankName_;
    QLineEdit* branch_;
    QLineEdit* account_;
    QLineEdit* number_;
    TRealEdit* value_;
    ui::DateEdit* dueDate_;
    QCheckBox* thirdParty_;
    QLabel* totalLabel_;
    QPushButton* new_;
    QPushButton* alter_;
    QPushButton* delete_;
    QPushButton* save_;
    QPushButton* cancel_;
    QPushButton* close_;
    ui::DbNavigator* navigator_;
    ui::DbGrid* grid_;
};
