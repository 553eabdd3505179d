#pragma once

#include "registers/RegisterFrame.h"
#include "registers/SearchWindow.h"

class QComboBox;

// The people who work in the shop's production, with the function each one does, chosen from a
// fixed list or typed. Only an administrator deletes one.
class TF_Comprodu : public registers::RegisterFrame {
    Q_OBJECT
public:
    explicit TF_Comprodu(QWidget* owner = nullptr);

    QComboBox* ComboBox1() const { return function_; }   // the function

protected:
    QWidget* firstField() const override;
    void included() override;
    void altered() override;
    bool checkBeforeSave() override;
    void beforePost() override;
    void beforeCancel() override;
    std::unique_ptr<registers::SearchWindow> createSearchWindow() override;
    void searched() override;

private:
    void showFunction();

    QComboBox* function_ = nullptr;
};

// The search of production staff: by any part of the name.
class TF_Pesqcompro : public registers::SearchWindow {
    Q_OBJECT
public:
    explicit TF_Pesqcompro(QWidget* owner = nullptr);
};
