#pragma once

#include "platform/ui/Form.h"

#include <QByteArray>

#include <memory>

class QLineEdit;
class QPushButton;
class QToolButton;

namespace db {
class Query;
class Transaction;
}
namespace registers { class PictureBox; }
namespace ui {
class DbGrid;
class DbLookupComboBox;
class Edit;
class MaskEdit;
}

// The measurement agenda: the visits a measurer makes to a work site before a job is made, typed in
// or filled from a customer or from an order's work site, with the measurer, seller, dates, reason,
// remarks and the finishing profile wanted (a service product with its picture). One visit at a
// time is printed from here; the agenda list prints them by period.
class TF_Medicao : public ui::Form {
    Q_OBJECT
public:
    enum class Mode { Browse, New, Change };

    explicit TF_Medicao(QWidget* owner = nullptr);
    ~TF_Medicao() override;

    db::Query& Qy_Agmed() const { return *agmed_; }
    db::Query& Qy_Med() const { return *med_; }
    db::Query& Qy_Ven() const { return *ven_; }
    ui::DbGrid* EvDBGrid3D1() const { return grid_; }
    ui::Edit* Edit(int n) const;                       // Edit1 to Edit12
    ui::DbLookupComboBox* Dbl1() const { return measurer_; }
    ui::DbLookupComboBox* Dbl2() const { return seller_; }
    ui::MaskEdit* MaskEdit1() const { return noted_; }      // "Data  Anotação:"
    ui::MaskEdit* MaskEdit2() const { return scheduled_; }  // "Data Marcada:"
    ui::MaskEdit* MaskEdit3() const { return measured_; }   // "Data Medição" (hidden)
    registers::PictureBox* Image1() const { return picture_; }
    QPushButton* BtIncluir() const { return include_; }
    QPushButton* BtExcluir() const { return delete_; }
    QPushButton* BtAlterar() const { return alter_; }
    QPushButton* BtCancelar() const { return cancel_; }
    QPushButton* BtGravar() const { return save_; }
    QPushButton* BtSair() const { return leave_; }
    QPushButton* BtImprimir() const { return print_; }
    QPushButton* BtObra() const { return workSite_; }       // "&Pesquisar Endereço da Obra"
    QPushButton* BtCliente() const { return customer_; }    // "&Pesquisar Endereço do Cliente"
    QToolButton* BtPerfil() const { return profileSearch_; }
    Mode mode() const { return mode_; }

    void IncluirClick();
    void AlterarClick();
    void CancelarClick();
    void GravarClick();
    void ExcluirClick();
    void ImprimirClick();
    void PerfilClick();
    void ObraClick();
    void ClienteClick();

protected:
    void firstShow() override;

private:
    void fillFromRow();
    void showProfilePicture();
    void setFieldsEnabled(bool on, bool profileToo);
    void browseButtons();
    void editButtons();
    bool save();

    std::unique_ptr<db::Transaction> transaction_;
    std::unique_ptr<db::Query> agmed_;
    std::unique_ptr<db::Query> med_;
    std::unique_ptr<db::Query> ven_;
    std::unique_ptr<db::Query> produtos_;
    ui::DbGrid* grid_ = nullptr;
    QList<ui::Edit*> edits_;
    ui::DbLookupComboBox* measurer_ = nullptr;
    ui::DbLookupComboBox* seller_ = nullptr;
    ui::MaskEdit* noted_ = nullptr;
    ui::MaskEdit* scheduled_ = nullptr;
    ui::MaskEdit* measured_ = nullptr;
    registers::PictureBox* picture_ = nullptr;
    QPushButton* include_ = nullptr;
    QPushButton* delete_ = nullptr;
    QPushButton* alter_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QPushButton* save_ = nullptr;
    QPushButton* leave_ = nullptr;
    QPushButton* print_ = nullptr;
    QPushButton* workSite_ = nullptr;
    QPushButton* customer_ = nullptr;
    QToolButton* profileSearch_ = nullptr;
    Mode mode_ = Mode::Browse;
};
