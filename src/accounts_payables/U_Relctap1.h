#pragma once

#include "platform/report/PrintForm.h"

#include <QString>

namespace db { class Query; }

// "Relatório de Despesas": the work rows of one run of the paid and payable bills report, grouped
// under their chart entry (the bills whose entry is not in the chart under one heading of their
// own, so the grouped and the simple totals agree) or as one list by due date.
class TF_Relctap1 : public report::PrintForm {
public:
    struct Titles {
        QString first;
        QString second;
    };
    // `rows` is the run's detail rows in print order, with GRUPO and GRUPO_NOME for the grouped
    // layout; `paidSubTotal`: the running sub-total adds what was paid ("Pagas").
    TF_Relctap1(db::Query& rows, bool grouped, bool paidSubTotal, const Titles& titles);
    ~TF_Relctap1() override;

private:
    double due_ = 0;
    double paid_ = 0;
    double subTotal_ = 0;
};
