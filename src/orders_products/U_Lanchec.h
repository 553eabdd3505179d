#pragma once

#include "orders_products/ChequeRules.h"
#include "platform/ui/Form.h"

#include <memory>

class QComboBox;
class QLineEdit;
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

// The cheques a customer hands over with an order: generated from the order's payments or typed
// one by one, altered and deleted, and saved as one batch. Opened by the order's posting, inside
// its transaction, so the cheques land with the order or not at all; or on its own, in a
// transaction of its own. Either way what was not saved is discarded when the dialog closes.
class TF_Lanchec : public ui::Form {
    Q_OBJECT
public:
    // transaction: the posting's (the order commits it; the dialog is destroyed before that
    // transaction ends) or nullptr for one of the dialog's own, committed by "&Gravar".
    TF_Lanchec(const orders_products::ChequeOrder& order, db::Transaction* transaction, QWidget* owner = nullptr);
    ~TF_Lanchec() override;

    QString ModoCheque;   // "1" a cheque typed by hand, "2" the selected cheque altered, "" otherwise

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    void FormShow();
    void IncluirClick();      // "&Gerar Lançamentos"
    void bt_incluiClick();    // "&Incluir"
    void AlterarClick();
    void ExcluirClick();
    void ConfirmarClick();    // "&Gravar"
    void CancelarClick();
    void ComboBox1Exit();
    void loadSelected();

    void reopen();
    void showBrowsing();
    void showPending();
    void markPendingStart();
    void savePending();
    void discardPending();
    orders_products::ChequeFields typedFields(bool withDates) const;
    void writeRow(const orders_products::ChequeFields& fields);

    orders_products::ChequeOrder order_;
    std::unique_ptr<db::Transaction> own_;
    db::Transaction* transaction_;
    std::unique_ptr<db::Query> Qy_Cheques;
    bool started_ = false;
    bool pending_ = false;

    QLineEdit* Edit3 = nullptr;   // Emitente
    QComboBox* ComboBox1 = nullptr;
    QLineEdit* Edit4 = nullptr;   // Banco
    QLineEdit* Edit2 = nullptr;   // Nome do Banco
    QLineEdit* Edit5 = nullptr;   // Agência
    QLineEdit* Edit6 = nullptr;   // C/C
    QLineEdit* Edit7 = nullptr;   // Nº Cheque
    ui::MaskEdit* MaskEdit1 = nullptr;   // Data
    ui::MaskEdit* MaskEdit2 = nullptr;   // Vcto
    TRealEdit* RealEdit1 = nullptr;      // Valor
    ui::DbGrid* DBGrid1 = nullptr;
    QPushButton* Incluir = nullptr;
    QPushButton* bt_inclui = nullptr;
    QPushButton* Alterar = nullptr;
    QPushButton* Excluir = nullptr;
    QPushButton* Confirmar = nullptr;
    QPushButton* Cancelar = nullptr;
    QPushButton* Sair = nullptr;
};
