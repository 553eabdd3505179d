#pragma once

#include "platform/report/PrintForm.h"

namespace db { class Query; }

// The address label sheet: US Letter with two labels across and ten rows down, each label holding
// the addressee's name, street and district, and postal code, city and state, cut to the label.
// Consecutive rows of the mailing list fill the left and then the right label of a row.
class TfrmEtiqueta : public report::PrintForm {
public:
    explicit TfrmEtiqueta(db::Query& tCarta);
};
