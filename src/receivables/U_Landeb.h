#pragma once

#include "accounts_payables/ManualEntryWindow.h"

// "Lançamento de Débitos": money paid out of an account for an item of the expense chart without
// a registered bill; the posting records the bill as already paid, so that the payables reports
// include it.
class TF_Landeb : public accounts_payables::ManualEntryWindow {
    Q_OBJECT
public:
    explicit TF_Landeb(QWidget* owner = nullptr);

    db::Query& Qy_Tabdes() const { return Qy_Chart(); }

protected:
    accounts_payables::CashPostingResult post(accounts_payables::CashPosting& posting,
                                              const accounts_payables::ManualEntry& entry) override;
};
