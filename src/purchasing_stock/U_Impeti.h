#pragma once

#include "purchasing_stock/SlabLabelSheet.h"

// Slab labels on 100 x 100 mm paper: three identical labels stacked for each slab, with the
// company's name, the description, the bar code and number, the measures, batch, area and the
// slab's place in its batch.
class TF_Impeti : public purchasing_stock::SlabLabelSheet {
public:
    TF_Impeti(db::Query& Qy_Chapa, const QString& company);

protected:
    TF_Impeti(db::Query& Qy_Chapa, const QString& company, const QString& title);
};

// The same labels under the company's second name.
class TF_Impetin : public TF_Impeti {
public:
    TF_Impetin(db::Query& Qy_Chapa, const QString& companySecondName);
};
