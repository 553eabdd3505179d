#pragma once

#include "platform/report/PrintForm.h"

namespace db { class Query; }

// The birthday list: one ruled block per addressee of the mailing list with the name, telephones
// and birth date on its first line and the address and e-mail on its second.
class TfrmEtiqueta1 : public report::PrintForm {
public:
    explicit TfrmEtiqueta1(db::Query& tCarta);
};
