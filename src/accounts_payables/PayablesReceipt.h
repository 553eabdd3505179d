#pragma once

#include "accounts_payables/PayablesPrintParts.h"
#include "platform/report/PrintForm.h"

#include <QDate>

namespace accounts_payables {

// The bill a receipt is printed for, as the payables window shows it.
struct ReceiptBill {
    double paid = 0;        // CREDI: what the supplier received
    QString reference;      // HIST1
    QString supplier;       // NOMFOR
    QDate paidOn;           // DTPAG; invalid: the receipt is dated today
};

// "R E C I B O" of a bill of the newer payables model (A4 portrait): the company's logo and name,
// the paragraph by which the supplier acknowledges the amount paid, in figures and in words, from
// the company, the date line, the signature line with the supplier's name under it and an empty
// document line. The preview offers PDF and the spreadsheet.
class PayablesReceipt : public report::PrintForm {
public:
    PayablesReceipt(const ReceiptBill& bill, const PrintedCompany& company, const QDate& today = QDate::currentDate());
    ~PayablesReceipt() override;
};

// The receipt's paragraph and date line, as printed.
QString receiptParagraph(const ReceiptBill& bill, const PrintedCompany& company);
QString receiptDateLine(const QDate& date);

} // namespace accounts_payables
