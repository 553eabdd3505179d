#pragma once

#include "purchasing_stock/SlabLabelSheet.h"

// The slab label reports of the goods receipt, each exported to PDF as "Etiqueta". The logo file
// may be missing: its frame then stays empty and the labels print all the same.

// 100 x 50 mm, one label per slab: logo, company, description, bar code with the number under it,
// measures, area, the slab's place in its batch and the batch.
class RelEtiquetaImp : public purchasing_stock::SlabLabelSheet {
public:
    RelEtiquetaImp(db::Query& Qy_Chapa, const QString& company, const QString& logoFile);
};

// 100 x 100 mm, the label band printed in three copies for each slab: logo, company, description,
// bar code with the code printed beneath it, measures, area, place in the batch and batch.
class relEtiqMod7 : public purchasing_stock::SlabLabelSheet {
public:
    relEtiqMod7(db::Query& Qy_Chapa, const QString& company, const QString& logoFile);
};

// 103 x 17 mm, two identical columns for each slab: description with the rack, bar code, number,
// measures, batch, area and place in the batch.
class relEtiqueta100x17duasColunas : public purchasing_stock::SlabLabelSheet {
public:
    explicit relEtiqueta100x17duasColunas(db::Query& Qy_Chapa);
};
