#pragma once

#include "platform/report/PrintForm.h"

#include <QColor>
#include <QString>

#include <vector>

class TF_Ctarec;
namespace db { class Query; }
namespace report { class TextItem; }

namespace receivables {

// What an instalment of the receivables report prints, worked out from the selection's row.
struct PrintedInstalment {
    double open = 0;            // "Aberto"
    QString location;           // "Localização"
    QString seller;             // "Vendedor"
    bool issued = false;        // "EM": a boleto or duplicata was issued
    bool hasOrder = false;
    QString paymentType;        // the order's TIPO_PGTO
};
PrintedInstalment printedInstalment(db::Query& row, bool compact);

// The two instalment models of the receivables report: a page header with the window's title,
// a line per instalment of the window's selection, the totals, the open amount of each payment
// form of the user's X_MOVDESP1 rows, and a closing rule.
class InstalmentReport : public report::PrintForm {
protected:
    InstalmentReport(TF_Ctarec& window, bool compact);

private:
    void colourRow(db::Query& row, const PrintedInstalment& printed);

    bool compact_;
    std::vector<report::TextItem*> cells_;
    double parcela_ = 0, pago_ = 0, desconto_ = 0, aberto_ = 0, juros_ = 0;
    double cash_ = 0, manual_ = 0;   // the compact model's "A Vista:" and "Manual:"
};

} // namespace receivables

// "Contas a Receber", detailed: Letter landscape, the interest in its own column.
class TF_Ctarec1 : public receivables::InstalmentReport {
public:
    explicit TF_Ctarec1(TF_Ctarec& window) : InstalmentReport(window, false) {}
};

// "Contas a Receber", compact: Letter portrait, coloured by the order's payment type.
class TF_Ctarec1a : public receivables::InstalmentReport {
public:
    explicit TF_Ctarec1a(TF_Ctarec& window) : InstalmentReport(window, true) {}
};

// "Relatorio de Contas a Receber Totalizado por Cliente": the open amount of each customer.
class TF_Ctarec3 : public report::PrintForm {
public:
    explicit TF_Ctarec3(TF_Ctarec& window);

private:
    double total_ = 0;
};
