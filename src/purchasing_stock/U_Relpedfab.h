#pragma once

#include "purchasing_stock/PurchaseDocument.h"

#include <QDate>
#include <QString>

#include <memory>

class QWidget;

namespace db {
class Query;
class Transaction;
}
namespace report {
class Report;
struct Document;
}

// What the printed quote or order takes from its purchase window, as the window shows it.
struct PrintedPurchase {
    purchasing_stock::PurchaseKind kind = purchasing_stock::PurchaseKind::Slab;
    QString statusText;
    QString number;
    QString supplierCode;
    QString supplierName;
    QDate date;             // the current document's date
    QString prazo;
    QString condicao;
    QString totalProdutos;  // the totals as the window's fields show them
    QString totalFrete;
    QString valorTotal;
    QString usuario;
    QString aprovador;
    QString occurrence;     // the first open occurrence of a product document
    QString codeColumn;     // position 1 of PARAM.CONTROLE: "C" product code, "F" manufacturer's code
};

// The printed purchase quote or order sent to the supplier ("Orçamento e Pedidos"): the company's
// logo and address, the document's title and supplier, one line per work row and the totals.
class TF_Relpedfab {
public:
    TF_Relpedfab(const PrintedPurchase& document, db::Query& workRows, db::Transaction& transaction);
    virtual ~TF_Relpedfab();

    report::Report& report() { return *report_; }
    report::Document run();
    void preview(QWidget* owner);

private:
    std::unique_ptr<report::Report> report_;
    PrintedPurchase document_;
};

// The product document's printout: the same form, its item total quantity × price.
class TF_Relpedfabi : public TF_Relpedfab {
public:
    using TF_Relpedfab::TF_Relpedfab;
};
