#pragma once

#include "platform/report/PrintForm.h"

namespace db { class Query; }

// The employee's record sheet: one page with the record the register stands on.
class TF_Printfun : public report::PrintForm {
public:
    explicit TF_Printfun(db::Query& funcionarios);
    ~TF_Printfun() override;
};
