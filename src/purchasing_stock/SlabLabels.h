#pragma once

#include <QString>

#include <memory>
#include <vector>

class QWidget;

namespace db {
class Database;
class Query;
}

namespace purchasing_stock {

class SlabLabelSheet;

enum class SlabLabelLayout {
    Impeti,           // position 36 of PARAM.CONTROLE
    Impetie,          // position 37
    Impetin,          // position 38
    Impetim,          // position 42
    EtiquetaImp,      // PARAM.ETIQMOD06
    EtiqMod7,         // PARAM.ETIQMOD07
    Etiqueta100x17,   // PARAM.ETIQMOD08
    ImpBelcor,        // the own company is the customer of the exclusive layout
};

// What decides which label layouts a batch gets.
struct SlabLabelOptions {
    QString controle;          // PARAM.CONTROLE
    QString etiqMod06;         // PARAM.ETIQMOD06..08: "V" on
    QString etiqMod07;
    QString etiqMod08;
    QString companyRegistry;   // EMPRESA.CNPJ of the own company
};

// The layouts to preview, in the order they come. The customer of the exclusive layout gets that
// one alone; everyone else gets each layout whose option is on. Registry numbers are compared by
// their digits, so "12.345.678/0001-90" and "12345678000190" are the same; an empty exclusive
// number chooses nobody.
std::vector<SlabLabelLayout> chooseSlabLabels(const SlabLabelOptions& options, const QString& exclusiveRegistry);

// The layouts that refuse a batch without slabs instead of showing an empty preview.
bool refusesEmptyBatch(SlabLabelLayout layout);

// [Etiquetas] CnpjEtiquetaExclusiva in the workstation settings: the registry number of the one
// customer whose labels use the exclusive layout. Empty (nobody) when not set.
QString exclusiveLabelRegistry();

// The logo of the label reports: "Sistema/logoEtiq.jpg" under the data folder of the settings.
QString slabLabelLogoFile();

// The own company's names as the labels print them.
struct LabelCompany {
    QString nome;    // EMPRESA.NOME
    QString nome1;   // EMPRESA.NOME1
};

std::unique_ptr<SlabLabelSheet> makeSlabLabels(SlabLabelLayout layout, db::Query& slabs, const LabelCompany& company,
                                               const QString& logoFile);

// What "&Imprimir Etiquetas" says when the parameters choose no label layout.
inline const QString kNoLabelModel = QStringLiteral(
    "Nenhum modelo de etiqueta de chapas está marcado nos Parâmetros do Sistema. Marque um modelo para imprimir as "
    "etiquetas.");

// "&Imprimir Etiquetas" of the slab receipt: previews every chosen layout for the slabs of the
// batch (CONCHAPA.CODIGO), one after the other; the user prints from the previews.
void printSlabLabels(db::Database& database, int batch, QWidget* owner);

} // namespace purchasing_stock
