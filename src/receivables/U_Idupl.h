#pragma once

#include "platform/report/PrintForm.h"

namespace db { class Query; }

// "Impressão de Duplicatas.": the values of one instalment and its customer printed into the boxes
// of the pre-printed duplicata paper (no captions), the amount also in words.
class TF_Idupli : public report::PrintForm {
public:
    // The receiving window's current instalment and its customer's row.
    TF_Idupli(db::Query& contasr, db::Query& clientes);
};
