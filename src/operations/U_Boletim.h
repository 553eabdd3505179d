#pragma once

#include "platform/ui/Form.h"

#include <memory>
#include <optional>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace db {
class Query;
class Transaction;
}
namespace ui {
class DbLookupComboBox;
class Edit;
class MaskEdit;
}

// "Boletim de Ocorrências": what went wrong on a customer's work site, started from an order chosen
// in the sales lookup, with the installer who did the work and the employee who inspected it;
// bulletins are found again through their search, altered, deleted and printed for the customer to
// sign.
class TF_Boletim : public ui::Form {
    Q_OBJECT
public:
    enum class Mode { Idle, New, Altered };

    explicit TF_Boletim(QWidget* owner = nullptr);
    ~TF_Boletim() override;

    ui::Edit* EdPedido() const { return pedido_; }        // "Nº do Pedido:"
    ui::MaskEdit* MkData() const { return data_; }        // "Data............:"
    ui::Edit* EdCodcli() const { return codcli_; }        // "Cliente.........:" code
    ui::Edit* EdCliente() const { return cliente_; }      // and name
    ui::Edit* EdEndereco() const { return endereco_; }    // "Endereço:"
    ui::Edit* EdVendedor() const { return vendedor_; }    // "Vendedor......:"
    QPlainTextEdit* MmOcorrencia() const { return ocorrencia_; }   // "Ocorrência na Obra:"
    ui::DbLookupComboBox* DblProfissional() const { return profissional_; }
    ui::DbLookupComboBox* DblVistoriador() const { return vistoriador_; }
    QLineEdit* EdNumero() const { return numero_; }       // "Numero"
    QPushButton* BtIncluir() const { return include_; }
    QPushButton* BtAlterar() const { return alter_; }
    QPushButton* BtExcluir() const { return delete_; }
    QPushButton* BtCancelar() const { return cancel_; }
    QPushButton* BtGravar() const { return save_; }
    QPushButton* BtConsulta() const { return search_; }
    QPushButton* BtImprimir() const { return print_; }
    QPushButton* BtSair() const { return leave_; }
    Mode mode() const { return mode_; }
    std::optional<int> shownBulletin() const { return shown_; }

    void IncluirClick();
    void AlterarClick();
    void GravarClick();
    void CancelarClick();
    void ExcluirClick();
    void ConsultaClick();
    void ImprimirClick();

protected:
    void firstShow() override;

private:
    void takeOrder(const QVariantMap& order);
    void showBulletin(int codigo);
    void emptyFields();
    void setButtons(bool browsing);

    std::unique_ptr<db::Transaction> transaction_;
    std::unique_ptr<db::Query> tercerizado_;
    std::unique_ptr<db::Query> funcionarios_;
    ui::Edit* pedido_ = nullptr;
    ui::MaskEdit* data_ = nullptr;
    ui::Edit* codcli_ = nullptr;
    ui::Edit* cliente_ = nullptr;
    ui::Edit* endereco_ = nullptr;
    ui::Edit* vendedor_ = nullptr;
    QPlainTextEdit* ocorrencia_ = nullptr;
    ui::DbLookupComboBox* profissional_ = nullptr;
    ui::DbLookupComboBox* vistoriador_ = nullptr;
    QLineEdit* numero_ = nullptr;
    QPushButton* include_ = nullptr;
    QPushButton* alter_ = nullptr;
    QPushButton* delete_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QPushButton* save_ = nullptr;
    QPushButton* search_ = nullptr;
    QPushButton* print_ = nullptr;
    QPushButton* leave_ = nullptr;
    Mode mode_ = Mode::Idle;
    std::optional<int> shown_;
};
