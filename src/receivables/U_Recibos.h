#pragma once

#include "platform/ui/Form.h"

#include <QString>

#include <optional>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class TRealEdit;

namespace receivables {
struct Receipt;
}
namespace ui {
class DateEdit;
}

// "Emissão de Recibos": numbered receipts for money received, written, found again, deleted and
// printed. A receipt touches neither the instalments nor the accounts.
class TF_Recibos : public ui::Form {
    Q_OBJECT
public:
    explicit TF_Recibos(QWidget* owner = nullptr);
    ~TF_Recibos() override;

    QLineEdit* Edit1() const { return code_; }            // "Cliente:" code
    QLineEdit* Edit2() const { return name_; }            // its name
    QToolButton* SpeedButton1() const { return customerSearch_; }
    QLineEdit* Edit3() const { return address1_; }        // the two address lines
    QLineEdit* Edit4() const { return address2_; }
    TRealEdit* RealEdit1() const { return amount_; }      // "Valor:"
    QLineEdit* Edit5() const { return words1_; }          // the amount in words
    QLineEdit* Edit6() const { return words2_; }
    ui::DateEdit* MaskEdit1() const { return date_; }     // "Data:"
    QPlainTextEdit* Memo1() const { return history_; }    // "Histórico:"
    QLineEdit* Edit7() const { return issuer_; }          // "Emitente:"
    QLineEdit* Edit8() const { return registry_; }        // "CPF/CNPJ"
    QPushButton* BtIncluir() const { return include_; }
    QPushButton* BtExcluir() const { return remove_; }
    QPushButton* BtAlterar() const { return change_; }    // hidden
    QPushButton* BtCancelar() const { return cancel_; }
    QPushButton* BtGravar() const { return save_; }
    QPushButton* BtSair() const { return close_; }
    QPushButton* BtPesquisar() const { return search_; }
    QPushButton* BtImprimir() const { return print_; }

    // "1" new receipt, "2" alteration, empty after "Cancelar".
    const QString& mode() const { return mode_; }
    // The receipt the window stands on; none while there is none.
    std::optional<int> currentNumber() const { return current_; }

    void BtIncluirClick();
    void BtAlterarClick();
    void BtGravarClick();
    void BtCancelarClick();
    void BtPesquisarClick();
    void BtExcluirClick();
    void BtImprimirClick();
    void SpeedButton1Click();

protected:
    void firstShow() override;

private:
    void showWords();
    void clearReceipt();
    void showReceipt(const receivables::Receipt& receipt);
    void setEditing(bool editing);
    receivables::Receipt typedReceipt() const;

    QLineEdit* code_;
    QLineEdit* name_;
    QToolButton* customerSearch_;
    QLineEdit* address1_;
    QLineEdit* address2_;
    TRealEdit* amount_;
    QLineEdit* words1_;
    QLineEdit* words2_;
    ui::DateEdit* date_;
    QPlainTextEdit* history_;
    QLineEdit* issuer_;
    QLineEdit* registry_;
    QPushButton* include_;
    QPushButton* remove_;
    QPushButton* change_;
    QPushButton* cancel_;
    QPushButton* save_;
    QPushButton* close_;
    QPushButton* search_;
    QPushButton* print_;
    QString mode_;
    std::optional<int> current_;
};
