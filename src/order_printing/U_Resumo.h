#pragma once

#include "order_printing/SaleAnalysis.h"

#include <QString>
#include <QVariant>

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

// What the sale summary takes from the order window that prints it.
struct ResumoHeader {
    bool pedido = false;
    QString numero, data;
    QString cliente, telefone, celular, fax, arquiteto;
    double totalGeral = 0;          // "Total Geral"
    double desconto = 0;            // the discount amount
    double descontoPercent = 0;     // the discount in per cent
    double comissao = 0;            // the seller's commission
    QString comissaoText;           // as the window shows it
    double totalRT = 0;             // the architect's R.T.
    QString totalRTText;
    QVariant descontoItens;         // MOVIMENTO.MAODEOBRAS: the items' discount in per cent, or null
    double dolar = 0, euro = 0;     // the quotes of the day
    bool full = true;               // the analysis prints (the complete summary)
    // The slab window's summary (TF_Resumod): lines by product code, the taxes on the sale as
    // sold, the freight charged on the document and no per-line breakdown of the costs.
    bool slab = false;
    double frete = 0;               // the freight charged ("Frete" of the slab window)
};

// The internal summary of a document: its summary lines (X_MOVITEMP1, built by MontaResumo)
// grouped by product line, then what the sale is made of, what it costs and what it leaves, and
// the amounts of financing it over one to six months. The slab window's summary is the same sheet
// with the differences its header asks for.
class TF_Resumo {
public:
    TF_Resumo(ResumoHeader header, db::Transaction& transaction);
    ~TF_Resumo();

    report::Report& report() { return *report_; }
    report::Document run();
    void preview(QWidget* owner);

private:
    void build();
    order_printing::SummaryLine currentLine();

    ResumoHeader header_;
    db::Transaction& transaction_;
    std::unique_ptr<db::Query> tAmbiente_;
    std::unique_ptr<db::Query> tMovitemp_;
    std::unique_ptr<report::Report> report_;
    std::unique_ptr<order_printing::SaleAnalysis> analysis_;
    QString empresa_;
    double limiteC5_ = 0, indiceColocacao_ = 0;
    double financa_[6] = {0, 0, 0, 0, 0, 0};
};
