/*
 * Builds four printed sheets for slab documents, one quote and three confirmations. Each
 * constructor hands the order to its base form, adjusts the print options or captions, and then
 * adds the bands from header to footer. The adjustments come first because the bands are built
 * from the adjusted order. Slab counts and square metres are lambdas that ask the base form for
 * its totals when the summary prints, as they are not known while building.
 */
#include "order_printing/SlabDocumentForms.h"

#include "platform/report/Band.h"
#include "platform/report/Report.h"
#include "platform/report/ShapeItems.h"
#include "platform/report/TextItems.h"
#include "platform/report/Units.h"
#include "platform/text/Format.h"

namespace order_printing {

namespace slab_document_forms {

using namespace blocks;
using report::units96ToMm;

const QColor kSlabHeaderGrey(0xF2, 0xF2, 0xF2);
const QString kFreightQuote = QStringLiteral("(+)Frete........................:");
const QString kFreightConfirmation = QStringLiteral("(+)Freta.......................:");

// The items of a slab document in one list: line height 20, captions over the columns.
RoomLayout listLayout(ItemLayout layout, const PrintedOrder& o) {
    // Shared by the two sheets that print their items as one list; the layout passed in decides
    // both the columns and the rules of the lines.
    RoomLayout l;
    l.rules = LineRules{layout, o.opcoes, o.option(controle::kDuasCasas), o.comissaoArquiteto > 0};
    l.columns = columnsOf(layout);
    l.captionFont = arial(8, report::Bold | report::Italic);
    l.lineFont = arial(8);
    l.headingHeight = 5.5;
    // Units of 1/96 inch: 20 / 96 x 25.4 gives about 5.3 mm.
    l.lineHeight = units96ToMm(20);
    return l;
}

QString area(double m2) { return text::formatFloat(QStringLiteral("##########,0.00"), m2); }

} // namespace slab_document_forms

using namespace slab_document_forms;

TF_Impedido_dd::TF_Impedido_dd(PrintedOrder order, db::Transaction& transaction)
    : QuotePrintForm(std::move(order), transaction, QStringLiteral("TF_Impedido_dd")) {
    // Of the window's switches only "Qtdes", "Tot.p/Item" and the logo box change this sheet.
    PrintSwitches kept;
    // Starting from fresh switches and copying three over puts all the others at their defaults,
    // including any added to PrintSwitches later. A new switch that should affect this sheet has
    // to be copied here too.
    kept.quantidades = order_.opcoes.quantidades;
    kept.totalPorItem = order_.opcoes.totalPorItem;
    kept.semLogo = order_.opcoes.semLogo;
    order_.opcoes = kept;
    // A reference, not a copy, so what follows sees the reduced switches.
    const PrintedOrder& o = order_;

    // With kFormularioPronto set, an invalid colour is passed, so the header gets no grey.
    addHeader(report(), o.empresa, quoteHeader(o.option(controle::kFormularioPronto) ? QColor() : kSlabHeaderGrey, typistLine(o, 0, 0)));
    CustomerSpec customer;
    customer.workSite = false;
    addCustomer(customer);
    addItemList(listLayout(ItemLayout::SlabQuote, o));

    ClosingSpec closing = standardClosing();
    closing.notes = false;
    // The closing's IPI line is reused for the freight: it prints under the freight caption, and
    // only when the order's ipi is above 0.
    closing.ipiCaption = kFreightQuote;
    closing.ipiShown = o.ipi > 0;
    closing.totalCaption = QStringLiteral("Valor Total..............R$:");
    closing.height = 33;
    // The closing supplies the totals box and the height where its lines end, so this part moves
    // with them. The lambda captures the form itself because the inner expressions ask for its
    // totals only at print time.
    closing.extra = [this](report::Band& summary, const QRectF& box, double linesEnd) {
        // The slab count and the square metres at the left; the square metres again under the totals.
        summary.add<report::Frame>(QRectF(0, 1, 80, 12));
        expression(summary, QStringLiteral("QRTotalChapas"), QRectF(2, 2, 76, 4.6), arial(10, report::Bold),
                   [this] { return QStringLiteral("TOTAL DE CHAPAS:  ") + QString::number(lineCount()); });
        expression(summary, QStringLiteral("QRTotalM2Chapas"), QRectF(2, 7, 76, 4.6), arial(10, report::Bold),
                   [this] { return QStringLiteral("TOTAL M2:  ") + text::formatFloat(QStringLiteral("#########,0.00"), areaTotal()); });
        rule(summary, linesEnd + 0.4, box.left(), box.width());
        // The caption starts 1.5 in from the box's left and is 31 narrower than the box, so it
        // ends 29.5 before the right edge, exactly where the 28 mm figure begins; that leaves 1.5
        // free at the right.
        label(summary, QStringLiteral("QRTotalM2Cap"), QRectF(box.left() + 1.5, linesEnd + 0.8, box.width() - 31, 5), arial(10, report::Bold),
              QStringLiteral("TOTAL M2............:"));
        expression(summary, QStringLiteral("QRTotalM2"), QRectF(box.right() - 29.5, linesEnd + 0.8, 28, 5), arial(10, report::Bold),
                   [this] { return text::formatFloat(QStringLiteral("########,0.00"), areaTotal()); }, Qt::AlignRight | Qt::AlignVCenter);
    };
    addClosing(closing);
    addFooter(report(), o);
}

TF_Impevenda_dd::TF_Impevenda_dd(PrintedOrder order, db::Transaction& transaction)
    : ConfirmationPrintForm(std::move(order), transaction, QStringLiteral("TF_Impevenda_dd")) {
    order_.opcoes.texto = false;   // the order's text always prints here
    thirdTotalCaption = kFreightConfirmation;
    const PrintedOrder& o = order_;
    const double w = width();
    addHeader(report(), o.empresa, confirmationHeader());
    addCustomerSiteAndArchitect(false);
    addItemList(listLayout(ItemLayout::SlabConfirmation, o));

    const double totalsWidth = units96ToMm(242);
    // The box is set against the right edge: 242 units are about 64 mm wide and 140 about 37 mm
    // high, and the payment side has the rest of the width.
    auto& summary = addPaymentAndTotals(9, QRectF(w - totalsWidth, 1, totalsWidth, units96ToMm(140)));
    // The count and area strip is a band of its own under the summary, as wide as the sheet, so it
    // takes no room from the totals box.
    auto& totals = report().addChild(summary, 7);
    totals.setName(QStringLiteral("QRBand5Totais"));
    totals.add<report::Frame>(QRectF(0, 0.5, w, 6));
    expression(totals, QStringLiteral("QRTotalChapas"), QRectF(2, 1, 80, 5), arial(10),
               [this] { return QStringLiteral("TOTAL DE CHAPAS:   ") + QString::number(lineCount()); });
    expression(totals, QStringLiteral("QRTotalM2"), QRectF(90, 1, w - 92, 5), arial(10),
               [this] { return QStringLiteral("TOTAL DE M2:   ") + area(areaTotal()); });
    // No conditions are passed here, while the other two confirmations pass defaultConditions().
    addTexts(summary, {}, 8, true);
    addFooter(report(), o);
}

TF_Impevenda_add::TF_Impevenda_add(PrintedOrder order, db::Transaction& transaction)
    : ConfirmationPrintForm(std::move(order), transaction, QStringLiteral("TF_Impevenda_add")) {
    // The switch is turned off before the bands are added, as in TF_Impevenda_dd, so the window's
    // choice does not reach this sheet.
    order_.opcoes.texto = false;
    thirdTotalCaption = kFreightConfirmation;
    const double w = width();
    addHeader(report(), order_.empresa, confirmationHeader());
    addCustomerSiteAndArchitect(true);
    // Uses the base form's addItems instead of the single list of listLayout, so the line sizes
    // set there do not apply to this sheet.
    addItems(ItemLayout::SlabRoomConfirmation, 12);
    const double totalsWidth = units96ToMm(242);
    auto& summary = addPaymentAndTotals(8, QRectF(w - totalsWidth, 1, totalsWidth, units96ToMm(140)));
    addTexts(summary, defaultConditions(), 8, true);
    addFooter(report(), order_);
}

TF_Impevenda::TF_Impevenda(PrintedOrder order, db::Transaction& transaction)
    : ConfirmationPrintForm(std::move(order), transaction, QStringLiteral("TF_Impevenda")) {
    // Only the freight caption is changed; opcoes.texto is left as the window set it, unlike in
    // the other two confirmations.
    thirdTotalCaption = kFreightConfirmation;
    const double w = width();
    addHeader(report(), order_.empresa, confirmationHeader());
    addCustomerSiteAndArchitect(true);
    addItems(ItemLayout::MeasuredConfirmation, 12);
    const double totalsWidth = units96ToMm(242);
    auto& summary = addPaymentAndTotals(10, QRectF(w - totalsWidth, 1, totalsWidth, units96ToMm(140)));
    addTexts(summary, defaultConditions(), 8, true);
    addFooter(report(), order_);
}

} // namespace order_printing
