/*
 * Builds a one-page style receipt from a bill and a company already read, without touching the
 * database. The constructor does all the work: it sets up the page, then the header, title and
 * summary bands, and the two text functions supply the paragraph and the date line.
 */
#include "accounts_payables/PayablesReceipt.h"

#include "platform/report/Report.h"
#include "platform/report/ShapeItems.h"
#include "platform/report/TextItems.h"
#include "platform/text/Format.h"
#include "shell/U_DM.h"

namespace accounts_payables {

// The amount appears twice from the same b.paid, in figures and in words, so both must keep using
// that one value. The mask gives two decimals and no thousands mark. Empty company fields leave
// their commas in place.
QString receiptParagraph(const ReceiptBill& b, const PrintedCompany& c) {
    return QStringLiteral("Recebi (emos) de ") + c.nome + QStringLiteral(", ") + c.endereco + QStringLiteral(", CNPJ ")
        + c.cnpj + QStringLiteral(", ") + c.bairro + QStringLiteral(", ") + c.cidade + QStringLiteral(" - ") + c.estado
        + QStringLiteral(", o valor de R$ ") + text::formatFloat(QStringLiteral("#0.00"), b.paid) + QStringLiteral(" ( ")
        + TDM::ValorPorExtenso(b.paid) + QStringLiteral(" ), referente a ") + b.reference + QLatin1Char('.');
}

QString receiptDateLine(const QDate& date) {
    return date.toString(QStringLiteral("dd")) + QStringLiteral(" de ") + TDM::MesPorExtenso(date)
        + QStringLiteral(" de ") + date.toString(QStringLiteral("yyyy"));
}

PayablesReceipt::PayablesReceipt(const ReceiptBill& bill, const PrintedCompany& company, const QDate& today) {
    report::Report& r = report();
    r.setName(QStringLiteral("PayablesReceipt"));
    r.setTitle(QStringLiteral("Recibo de Contas a Pagar"));
    r.setExportFileName(kPdfFileName);
    r.setSpreadsheetFileName(kSpreadsheetFileName);
    r.setSpreadsheetDates(true);
    // A4 is 210 mm wide, so margins of 15 leave 180. The full-width labels below use that 180, and
    // the signature line of 100 starts at 40 to stand in the middle.
    r.setPage(report::PageSetup::a4().setMargins(15, 15, 15, 15));

    auto& header = r.addPageHeader(24);
    header.setName(QStringLiteral("bandCabecalho"));
    addCompanyHeading(header, company, QRectF(0, 0, 35, 20), QRectF(40, 6, 140, 8));

    auto& title = r.addTitle(40);
    title.setName(QStringLiteral("bandTitulo"));
    auto& caption = title.addNamed<report::Label>(QStringLiteral("lblRecibo"), QRectF(0, 4, 180, 9),
                                                  QStringLiteral("R E C I B O"));
    caption.setFont(printFont(16, true));
    caption.setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    auto& paragraph = title.addNamed<report::Label>(QStringLiteral("lblTexto"), QRectF(0, 18, 180, 18),
                                                    receiptParagraph(bill, company));
    paragraph.setFont(printFont(11));
    // The paragraph's length depends on the names and the amount in words, so it wraps and may
    // grow beyond its 18 of height.
    paragraph.setWordWrap(true);
    paragraph.setAutoStretch(true);
    paragraph.setAlignment(Qt::AlignJustify | Qt::AlignTop);

    auto& summary = r.addSummary(60);
    summary.setName(QStringLiteral("bandAssinatura"));
    // A bill without a valid payment date is dated with today, which the caller can pass in.
    auto& date = summary.addNamed<report::Label>(QStringLiteral("lblData"), QRectF(0, 6, 180, 6),
                                                 receiptDateLine(bill.paidOn.isValid() ? bill.paidOn : today));
    date.setFont(printFont(11));
    date.setAlignment(Qt::AlignRight | Qt::AlignTop);
    summary.add<report::Line>(QRectF(40, 34, 100, 0));
    auto& supplier = summary.addNamed<report::Label>(QStringLiteral("lblFornecedor"), QRectF(40, 36, 100, 6), bill.supplier);
    supplier.setFont(printFont(11, true));
    supplier.setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    auto& document = summary.addNamed<report::Label>(QStringLiteral("lblDocumento"), QRectF(40, 43, 100, 6),
                                                     QString());
    document.setFont(printFont(10));
    document.setAlignment(Qt::AlignHCenter | Qt::AlignTop);
}

PayablesReceipt::~PayablesReceipt() = default;

} // namespace accounts_payables
