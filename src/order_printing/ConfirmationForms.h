#pragma once

// The order confirmations ("Confirmação de Venda") of an order window: TF_Impevenda_a on A4 for
// every print model, and TF_Impevenda_im, the Letter layout for dot-matrix printers. Both print
// the heading with the typist and contract, the customer with the work site and architect, the
// rooms with their items and sub-totals, the payment form, down payment and every instalment, the
// totals, the order's conditions, the observation and the signatures.

#include "order_printing/OrderPrintForm.h"
#include "order_printing/PrintedBlocks.h"

namespace report {
class SummaryBand;
}

namespace order_printing {

// The frame of the confirmations; the slab window's confirmations derive from it too.
class ConfirmationPrintForm : public OrderPrintForm {
protected:
    ConfirmationPrintForm(PrintedOrder order, db::Transaction& transaction, const QString& formName, Paper paper = Paper::A4);

    // Typist, title ("PEDIDO", or "*ORÇAMENTO*" under option 32), number and contract; date, print
    // date and time, page number; the web site under the company's name.
    blocks::HeaderSpec confirmationHeader();
    // The customer, the work site and the architect; option 30 leaves the site and architect out,
    // and so does a form that prints the customer alone.
    void addCustomerSiteAndArchitect(bool siteAndArchitect = true);
    void addItems(ItemLayout layout, double nameSize);
    // "Forma  Pgto:" and the payment form, "Entrada:" and the down payment, and the instalment grid.
    void addPayment(report::Band& band, const QRectF& box, const QFont& font);
    // The summary: the payment box, the delivery term beside it, and the totals in the box given.
    report::SummaryBand& addPaymentAndTotals(double paymentPoints, const QRectF& totals);
    // The conditions of the order (TEXTOS.PEDIDO, or the lines given), the observation and, when
    // asked, the signatures with the seller's e-mail and phone, each in a band of its own after the
    // summary so that a long text moves what follows it.
    void addTexts(report::Band& summary, const QStringList& defaultConditions, double obsCaptionPoints, bool signatures);

    static QStringList defaultConditions();

    // The third line of the totals: the IPI, or the freight of a slab document.
    QString thirdTotalCaption = QStringLiteral("(+)IPI...........................:");
};

class TF_Impevenda_a : public ConfirmationPrintForm {
public:
    TF_Impevenda_a(PrintedOrder order, db::Transaction& transaction);
};

class TF_Impevenda_im : public ConfirmationPrintForm {
public:
    TF_Impevenda_im(PrintedOrder order, db::Transaction& transaction);
};

} // namespace order_printing
