#pragma once

#include "operations/DeliveryOrderListWindow.h"

#include <optional>

class QAction;
class QGroupBox;
class QLabel;
class QPushButton;

// The delivery order search: delivery orders listed by state, customer, number or period, with the
// items of the one the list stands on; the delivery of that one recorded on a day, or taken back.
// However it closes, it hands the delivery order the list stands on to the window that opened it.
class TF_Consped_rm : public operations::DeliveryOrderListWindow {
    Q_OBJECT
public:
    explicit TF_Consped_rm(QWidget* owner = nullptr);
    ~TF_Consped_rm() override;

    QPushButton* BitBtn1() const { return return_; }      // "&Retornar"
    QAction* InformaraDatadaEntrega1() const { return informDate_; }
    QGroupBox* Panel1() const { return panel_; }
    ui::MaskEdit* MaskEdit3() const { return deliveryDate_; }
    QPushButton* BitBtn2() const { return confirm_; }     // "&Confirma"
    QPushButton* BitBtn3() const { return leavePanel_; }  // "&Sair" of the panel
    QLabel* Label1() const { return legend_; }

    // The key of the delivery order handed over when the window closed; none when the list was
    // empty or the window was left with Esc.
    std::optional<int> chosen() const { return chosen_; }

    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();
    void InformaraDatadaEntrega1Click();

    void done(int result) override;

protected:
    operations::DeliveryListProfile profile() const override;
    void firstShow() override;

private:
    void confirmDelivery(int codigo);
    void reverseDelivery(int codigo);

    QPushButton* return_ = nullptr;
    QAction* informDate_ = nullptr;
    QGroupBox* panel_ = nullptr;
    ui::MaskEdit* deliveryDate_ = nullptr;
    QPushButton* confirm_ = nullptr;
    QPushButton* leavePanel_ = nullptr;
    QLabel* legend_ = nullptr;
    std::optional<int> chosen_;
    bool cancelled_ = false;
};
