#pragma once

#include "accounts_payables/ListRegister.h"

class QCheckBox;
class QLineEdit;

namespace ui {
class DbGrid;
class SearchNote;
}

// The groups of the expense chart. A group's D.A. mark ('0' when it is made) is turned over by a
// double click while the group is being altered.
class TF_PlconDG : public accounts_payables::ListRegister {
    Q_OBJECT
public:
    explicit TF_PlconDG(QWidget* owner = nullptr);

    ui::DbGrid* DBGrid1() const { return grid_; }
    QCheckBox* CheckBox1() const { return byCode_; }   // "Ordenar Por Código"
    QLineEdit* Edit1() const { return search_; }       // the search box

    void DBGrid1DblClick();

protected:
    QWidget* firstField() const override;
    bool checkBeforeDelete() override;
    void beforePost() override;

private:
    ui::DbGrid* grid_ = nullptr;
    QCheckBox* byCode_ = nullptr;
    QLineEdit* search_ = nullptr;
    ui::SearchNote* note_ = nullptr;
};
