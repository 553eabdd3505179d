#pragma once

#include "platform/report/PrintForm.h"

namespace db { class Query; }

// The customer's record sheet: one page with the record the register stands on, shown in the
// print preview.
class TF_Printcli : public report::PrintForm {
public:
    explicit TF_Printcli(db::Query& clientes);
    ~TF_Printcli() override;
};
