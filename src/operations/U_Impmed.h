#pragma once

#include "platform/ui/Form.h"

#include <QVariant>

#include <memory>

class QCheckBox;
class QPushButton;
class QRadioButton;

namespace db {
class Query;
class Transaction;
}
namespace ui {
class DbGrid;
class MaskEdit;
}

// The agenda list: the visits scheduled in a period, of one measurer and one seller when asked, by
// their print mark, printed as field sheets or as a continuous list. A print that went to the
// printer marks the visits it printed; a double click takes a visit's mark away.
class TF_Impmed : public ui::Form {
    Q_OBJECT
public:
    explicit TF_Impmed(QWidget* owner = nullptr);
    ~TF_Impmed() override;

    db::Query& Qy_Agmed() const { return *agmed_; }
    db::Query& Qy_Med() const { return *med_; }
    db::Query& Qy_Ven() const { return *ven_; }
    ui::MaskEdit* MaskEdit1() const { return from_; }
    ui::MaskEdit* MaskEdit2() const { return to_; }
    QRadioButton* RbNaoImpresso() const { return notPrinted_; }
    QRadioButton* RbImpresso() const { return printed_; }
    QRadioButton* RbTodos() const { return all_; }
    QCheckBox* CkMedidor() const { return byMeasurer_; }
    QCheckBox* CkVendedor() const { return bySeller_; }
    ui::DbGrid* GridMedidor() const { return measurers_; }
    ui::DbGrid* GridVendedor() const { return sellers_; }
    ui::DbGrid* DBGrid1() const { return grid_; }
    QRadioButton* RbFolhas() const { return sheets_; }
    QRadioButton* RbContinuo() const { return continuous_; }
    QPushButton* BtProcessar() const { return process_; }
    QPushButton* BtImprimir() const { return print_; }
    QPushButton* BtSair() const { return leave_; }

    void ProcessarClick();
    void ImprimirClick();
    void DBGrid1DblClick();

protected:
    void firstShow() override;

private:
    // Sets the print mark ('X', or null) of every visit listed, or of the one the list stands on.
    void markCurrentSelection(const QVariant& mark);
    void mark(const QVariant& mark);

    std::unique_ptr<db::Transaction> transaction_;
    std::unique_ptr<db::Query> agmed_;
    std::unique_ptr<db::Query> med_;
    std::unique_ptr<db::Query> ven_;
    ui::MaskEdit* from_ = nullptr;
    ui::MaskEdit* to_ = nullptr;
    QRadioButton* notPrinted_ = nullptr;
    QRadioButton* printed_ = nullptr;
    QRadioButton* all_ = nullptr;
    QCheckBox* byMeasurer_ = nullptr;
    QCheckBox* bySeller_ = nullptr;
    ui::DbGrid* measurers_ = nullptr;
    ui::DbGrid* sellers_ = nullptr;
    ui::DbGrid* grid_ = nullptr;
    QRadioButton* sheets_ = nullptr;
    QRadioButton* continuous_ = nullptr;
    QPushButton* process_ = nullptr;
    QPushButton* print_ = nullptr;
    QPushButton* leave_ = nullptr;
};
