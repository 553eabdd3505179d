#pragma once

#include <QString>

namespace orders_products {

// The order window's unit-wide variables: one set per program, outliving the window (it is modal,
// so there is one document at a time). Each is set by the command that owns it and reset by the
// commands that start, load or abandon a document; the posting, the searches and the printouts
// read them.
struct VendasVariables {
    QString ModoDocumento;      // "1" new or copy, "2" altering a quote, "3" redoing the payment, "" none
    QString ModoItem;           // "3" while an item is being altered
    QString ModoGravacao;       // what "&Gravar" posts: "" the document, else a delivery manifest
    QString DocumentoGravado;   // "1" while the posting recomputes the items
    QString JaGravado;
    QString RefazPagamento;
    QString OrcamentoOrigem;
    QString CopiaOrcamento;
    QString CopiaAtualizada;
    QString RomaneioFinal;
    QString TipoResumo;
    int ContadorItem = 0;       // number of the next confirmed item
    double BaseComissao = 0;
    double TotalRT = 0;
    double TotalItemAnterior = 0;
    double ComissaoItemAnterior = 0;
    double RTItemAnterior = 0;
    double TotalAnterior = 0;
    double ComissaoAnterior = 0;
    double TotalParcelas = 0;
};

VendasVariables& vendasVariables();
// The slab order window's own set (its variables are the same, named with a final d there).
VendasVariables& vendasdVariables();
// Both sets back to the values of a program that has just started (tests).
void resetVendasVariables();

} // namespace orders_products
