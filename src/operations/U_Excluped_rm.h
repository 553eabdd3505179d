#pragma once

#include "operations/DeliveryOrderListWindow.h"

class QPushButton;

// Deletion of delivery orders: they are listed as the search lists them, for every seller, and the
// one the list stands on is deleted with all its items.
class TF_Excluped_rm : public operations::DeliveryOrderListWindow {
    Q_OBJECT
public:
    explicit TF_Excluped_rm(QWidget* owner = nullptr);
    ~TF_Excluped_rm() override;

    QPushButton* BitBtn1() const { return delete_; }   // "Excluir"
    QPushButton* BitBtn2() const { return leave_; }    // "Sair"

    void BitBtn1Click();

protected:
    operations::DeliveryListProfile profile() const override;
    void firstShow() override;

private:
    QPushButton* delete_ = nullptr;
    QPushButton* leave_ = nullptr;
};
