#pragma once

#include "platform/ui/Form.h"
#include "receivables/ManualReceivables.h"

#include <functional>
#include <memory>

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
class DbGrid;
class MaskEdit;
}

// "Lançamento no Contas a Receber": receivables that no order window made, entered, altered and
// deleted for a customer found by code or by the customer search; the customer's other
// receivables are listed beside them. A receivable with money received on it, as stored when the
// change is written, is neither altered nor deleted. Each change is committed at once.
class TF_Lanrec : public ui::Form {
    Q_OBJECT
public:
    enum class Mode { Idle, New, Altered };

    explicit TF_Lanrec(QWidget* owner = nullptr);
    ~TF_Lanrec() override;

    db::Query& Qy_Contasr() const { return *contasr_; }
    QLineEdit* Edit1() const { return customer_; }          // "CLIENTE:"
    QToolButton* SpeedButton1() const { return search_; }   // the customer search
    QLabel* Label2() const { return customerName_; }
    ui::MaskEdit* MaskEdit1() const { return entryDate_; }  // "DATA LANÇAMENTO"
    ui::MaskEdit* MaskEdit2() const { return dueDate_; }    // "VENCIMENTO"
    QLineEdit* Edit2() const { return order_; }             // "N. PEDIDO"
    TRealEdit* RealEdit1() const { return value_; }         // "VALOR"
    QLineEdit* Edit3() const { return history_; }           // "HISTÓRICO"
    QPushButton* BtIncluir() const { return include_; }
    QPushButton* BtAlterar() const { return alter_; }
    QPushButton* BtExcluir() const { return delete_; }
    QPushButton* BtCancelar() const { return cancel_; }
    QPushButton* BtGravar() const { return save_; }
    QPushButton* BtSair() const { return close_; }
    ui::DbGrid* DBGrid1() const { return grid_; }
    Mode mode() const { return mode_; }

    void BtIncluirClick();
    void BtAlterarClick();
    void BtExcluirClick();
    void BtCancelarClick();
    void BtGravarClick();
    void SpeedButton1Click();

protected:
    void firstShow() override;

private:
    void build();
    void leaveCustomer();
    void listWithoutOrder();
    void listCustomer(int code);
    void rowToFields();
    void startEditing(Mode mode);
    // The receivable's first box given the focus ("&Incluir", "&Alterar").
    void focusFirstBox();
    void backToIdle();
    // Alterar and Excluir follow the list: usable once a customer is found and it holds a row.
    void offerRowCommands();
    // Runs a change in a transaction of its own, retried while another workstation holds the row;
    // false (with the message shown) when nothing was written.
    bool write(const std::function<void(db::Transaction&)>& change, const QString& failure);
    // The box a refused entry names, where the user mends it.
    QWidget* refusalBox(receivables::ManualReceivableRefusal::Box box) const;
    bool isOrderCode(int order);

    std::unique_ptr<db::Transaction> transaction_;
    std::unique_ptr<db::Query> contasr_;
    QLineEdit* customer_;
    QToolButton* search_;
    QLabel* customerName_;
    ui::MaskEdit* entryDate_;
    ui::MaskEdit* dueDate_;
    QLineEdit* order_;
    TRealEdit* value_;
    QLineEdit* history_;
    QPushButton* include_;
    QPushButton* alter_;
    QPushButton* delete_;
    QPushButton* cancel_;
    QPushButton* save_;
    QPushButton* close_;
    ui::DbGrid* grid_;
    Mode mode_ = Mode::Idle;
    bool customerFound_ = false;
    int altered_ = 0;   // CODIGO of the receivable shown when "&Alterar" was pressed
};
