#pragma once

#include "registers/RegisterFrame.h"
#include "platform/ui/QueryModel.h"

namespace registers {

class FieldEdit;

// Which of the code and description boxes a step blanks (their texts only: the row stays).
enum class Blank { None, Code, Both };

// How one description register departs from the list-style frame.
struct DescriptionProfile {
    RegisterProfile frame;
    QString codeLabel;
    QString descriptionLabel;
    QList<ui::GridColumn> gridColumns;
    bool navigator = true;
    bool descriptionAlwaysEnabled = false;   // it takes typing only while editing all the same
    bool focusToolbarAfterDelete = false;
    Blank afterDelete = Blank::Both;
    Blank afterSave = Blank::Both;
    Blank afterCancel = Blank::Both;
    Blank afterSearch = Blank::Both;
};

// A list-style register of descriptions that other windows name by their text (product groups,
// service groups, marketing modalities, brands): a code drawn from the table's generator, the
// description, and a grid of the table that stays open.
class DescriptionRegister : public RegisterFrame {
    Q_OBJECT
public:
    FieldEdit* codeBox() const { return code_; }
    FieldEdit* descriptionBox() const { return description_; }
    ui::DbGrid* DBGrid1() const { return grid_; }

protected:
    DescriptionRegister(DescriptionProfile profile, QWidget* owner);

    QWidget* firstField() const override;
    void started() override;
    void saved() override;
    void cancelled() override;
    void deleted() override;
    void searched() override;

private:
    void blank(Blank which);

    DescriptionProfile description_profile_;
    FieldEdit* code_ = nullptr;
    FieldEdit* description_ = nullptr;
    ui::DbGrid* grid_ = nullptr;
};

} // namespace registers

// Product groups, named by the products.
class TF_Grupos : public registers::DescriptionRegister {
    Q_OBJECT
public:
    explicit TF_Grupos(QWidget* owner = nullptr);
protected:
    std::unique_ptr<registers::SearchWindow> createSearchWindow() override;
};

// Service groups. Alter and delete work on the grid's row from the start.
class TF_Servico : public registers::DescriptionRegister {
    Q_OBJECT
public:
    explicit TF_Servico(QWidget* owner = nullptr);
protected:
    std::unique_ptr<registers::SearchWindow> createSearchWindow() override;
};

// Marketing modalities, offered by the order windows.
class TF_Ambientes : public registers::DescriptionRegister {
    Q_OBJECT
public:
    explicit TF_Ambientes(QWidget* owner = nullptr);
protected:
    std::unique_ptr<registers::SearchWindow> createSearchWindow() override;
};

// Brands, named by the products; listed in the table's own order.
class TF_Marcas : public registers::DescriptionRegister {
    Q_OBJECT
public:
    explicit TF_Marcas(QWidget* owner = nullptr);
protected:
    std::unique_ptr<registers::SearchWindow> createSearchWindow() override;
};
