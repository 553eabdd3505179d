#pragma once

#include "accounts_payables/ListRegister.h"

#include <memory>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

namespace db { class Query; }
namespace ui {
class DbGrid;
class SearchNote;
}

// The expense chart: the items that classify bills and the money leaving the accounts, each with
// a code the program gives when it is first saved; their marks for the result statement (fixed
// cost, tax, left out) and their group.
class TF_PlconD : public accounts_payables::ListRegister {
    Q_OBJECT
public:
    explicit TF_PlconD(QWidget* owner = nullptr);
    ~TF_PlconD() override;

    ui::DbGrid* DBGrid1() const { return grid_; }
    QRadioButton* RadioButton1() const { return all_; }        // "Totas as Contas"
    QRadioButton* RadioButton2() const { return marked_; }     // "Somente Marcadas  p/ Custo"
    QRadioButton* RadioButton3() const { return unmarked_; }   // "Somente Não Marcadas p/ Custos"
    QCheckBox* CheckBox1() const { return byCode_; }           // "Ordenar Por Código"
    QLineEdit* Edit1() const { return search_; }               // the search box
    QPushButton* BtMarcar() const { return marks_; }           // "Marcar p/ Custos - Impostos - EADRE"
    QPushButton* BtGrupo() const { return relate_; }           // "Relacionar com Grupo"
    QPushButton* BtTiraGrupo() const { return unrelate_; }     // "- Grupo"
    QWidget* PanelMarcas() const { return marksPanel_; }
    ui::DbGrid* DBGrid2() const { return marksGrid_; }
    QRadioButton* RadioButton4() const { return markFixed_; }   // "Marcar Custos Fixos"
    QRadioButton* RadioButton5() const { return markTax_; }     // "Marcar Como Impostos"
    QRadioButton* RadioButton6() const { return markOut_; }     // "Marcar para não usar na apuração do D.R.E."
    QWidget* PanelGrupo() const { return groupPanel_; }
    ui::DbGrid* DBGrid3() const { return groupGrid_; }
    QPushButton* BtFechaGrupo() const { return closeGroups_; }  // "X"
    db::Query& Qy_Marcas() const { return *marksQuery_; }
    db::Query& Qy_Plg() const { return *groups_; }

    void toggleMark();
    void relateToGroup();
    void removeGroup();

protected:
    QWidget* firstField() const override;
    bool checkBeforeDelete() override;
    void beforePost() override;
    void printRecord() override;

private:
    void applySelection();
    void showMarks(bool shown);

    std::unique_ptr<db::Query> marksQuery_;
    std::unique_ptr<db::Query> groups_;
    ui::DbGrid* grid_ = nullptr;
    QRadioButton* all_ = nullptr;
    QRadioButton* marked_ = nullptr;
    QRadioButton* unmarked_ = nullptr;
    QCheckBox* byCode_ = nullptr;
    QLineEdit* search_ = nullptr;
    ui::SearchNote* note_ = nullptr;
    QPushButton* marks_ = nullptr;
    QPushButton* relate_ = nullptr;
    QPushButton* unrelate_ = nullptr;
    QWidget* marksPanel_ = nullptr;
    ui::DbGrid* marksGrid_ = nullptr;
    QRadioButton* markFixed_ = nullptr;
    QRadioButton* markTax_ = nullptr;
    QRadioButton* markOut_ = nullptr;
    QWidget* groupPanel_ = nullptr;
    ui::DbGrid* groupGrid_ = nullptr;
    QPushButton* closeGroups_ = nullptr;
};
