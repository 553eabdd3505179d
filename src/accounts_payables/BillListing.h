#pragma once

#include "accounts_payables/PayablesPrintParts.h"
#include "platform/report/PrintForm.h"

namespace db {
class Query;
}

namespace accounts_payables {

// How a listing of bills groups its rows.
struct ListingGroups {
    QString keyFields;            // one field ("PRED") or several ("CCUDESCRICAO;HIST")
    QString captionField;         // printed in bold above a group's column heads; empty: none
    bool shaded = false;          // lines alternately white and silver, each group's first white
};

// "Relatório de Contas a Pagar / Pagas" of the newer payables model: landscape A4, the company's
// logo and name, the print's date, time and page, the title and the period line on every page;
// the rows of the dataset in groups, each with its column heads ("Data Lanc.", "Fornecedor",
// "Plano de Contas", "Vencimento", "Valor", "Forma Pgto.", "Data Pgto.", "Valor Pago") and a
// footer with the sums of DEBIT and CREDI; a silver summary with "Total: " and "Total Pago: ".
// The payables window lists its search result; the cost-centre report its bills by cost centre.
// The previews offer PDF and the spreadsheet, whose dates stay dates.
class BillListing : public report::PrintForm {
public:
    BillListing(db::Query& rows, const QString& period, const ListingGroups& groups, const PrintedCompany& company);
    ~BillListing() override;

private:
    double groupDebit_ = 0, groupCredi_ = 0, totalDebit_ = 0, totalCredi_ = 0;
    int lineInGroup_ = 0;
};

// "Período: " first date " até " second date " - Filtrado por: " the date kind.
QString listingPeriod(const QDate& from, const QDate& to, const QString& dateKind);

} // namespace accounts_payables
