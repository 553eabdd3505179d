#pragma once

#include "accounts_payables/ManualEntryWindow.h"

// "Crédito": money entering an account from an item of the revenue chart.
class TF_Lancre : public accounts_payables::ManualEntryWindow {
    Q_OBJECT
public:
    explicit TF_Lancre(QWidget* owner = nullptr);

    db::Query& Qy_Tabrec() const { return Qy_Chart(); }

protected:
    accounts_payables::CashPostingResult post(accounts_payables::CashPosting& posting,
                                              const accounts_payables::ManualEntry& entry) override;
};
