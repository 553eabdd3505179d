/*
 * Builds the two printed order confirmations from a shared set of builders. Each form's
 * constructor calls them in page order: heading, customer title band, rooms with items, summary,
 * texts, footer. They read the same order_ and add bands to the same report, so a changed call
 * order changes the document. The summary band returned by addPaymentAndTotals links the last
 * steps: a constructor may place more on it, then hands it to addTexts, which chains the remaining
 * bands after it.
 */
#include "order_printing/ConfirmationForms.h"

#include "platform/report/Band.h"
#include "platform/report/Fonts.h"
#include "platform/report/Report.h"
#include "platform/report/ShapeItems.h"
#include "platform/report/TextItems.h"
#include "platform/report/Units.h"
#include "platform/text/Format.h"

namespace order_printing {

namespace {

using namespace blocks;
using report::units96ToMm;

const QString kMoney = QStringLiteral("#########,0.00");

} // namespace

// The order is moved into the base class, so code in this class and in the derived constructors
// has to read order_; the parameter is empty of use once the initializer has run.
ConfirmationPrintForm::ConfirmationPrintForm(PrintedOrder order, db::Transaction& transaction, const QString& formName, Paper paper)
    : OrderPrintForm(std::move(order), transaction, formName, QStringLiteral("Confirmação de Venda"), paper) {}

// The five entries break sentences in the middle ("Ao comparar " / "preços com outras empresas, ")
// and carry their own trailing spaces, which keep the words apart where one piece runs on into the
// next.
QStringList ConfirmationPrintForm::defaultConditions() {
    return {QStringLiteral("*   Os mármores e granitos, por sua natureza, estão sujeitos a variações de tonalidade veios  e ou  manchas. "
                           "Ao comparar "),
            QStringLiteral("preços com outras empresas, "),
            QStringLiteral("certifique-se de que estão constando os materiais  com  respectiva procedência, qualidade dos itens orçados, "
                           "metragem "),
            QStringLiteral("quadrada, linear, espessura e "), QStringLiteral("tipo de acabamento.")};
}

// The two numbers closing most line calls are the column and the row: typist, title, number and
// contract fill rows 0 to 3 of column 0, the dates, time and page those of column 1. The spec is
// returned by value and nothing is printed yet, so a form can alter its copy before addHeader, and
// such changes win over what applyPaper set here.
blocks::HeaderSpec ConfirmationPrintForm::confirmationHeader() {
    HeaderSpec spec = standardHeader();
    spec.site = true;
    const QString title = order_.option(controle::kOrcamentoNoPedido) ? QStringLiteral("*ORÇAMENTO*") : QStringLiteral("PEDIDO");
    spec.lines = {typistLine(order_, 0, 0),
                  headerText(QStringLiteral("QRTipo"), title, 0, 1, arial(9, report::Bold | report::Italic | report::Underline)),
                  numberLine(order_, 0, 2),
                  headerText(QStringLiteral("QRContrato"), QStringLiteral("Contrato.: ") + order_.movimentoText("CONTRATO"), 0, 3, arial(8)),
                  dateLine(order_, 1, 0),
                  printDateLine(1, 1),
                  printTimeLine(1, 2),
                  pageLine(1, 3)};
    // On pre-printed paper the name still prints, without the logo.
    applyPaper(spec, order_, true);
    return spec;
}

// Customer data comes from the customer record through c, the site's from the order itself through
// m, as an order can be delivered to an address other than the customer's. The site and architect
// need both the argument and the option to agree.
void ConfirmationPrintForm::addCustomerSiteAndArchitect(bool siteAndArchitect) {
    const PrintedOrder& o = order_;
    const double w = width();
    auto c = [&o](const char* column) { return o.clienteText(column); };
    auto m = [&o](const char* column) { return o.movimentoText(column); };
    const bool site = siteAndArchitect && !o.option(controle::kSemObra);
    // The height is settled before any row is placed: 179 units, about 47.4 mm at 96 to the inch,
    // with the site and architect, 99 or about 26.2 mm without. It isn't computed from the rows,
    // so adding a row below means raising these figures too.
    auto& title = report().addTitle(units96ToMm(site ? 179 : 99));
    title.setName(QStringLiteral("QRBand3"));
    const QFont font = arial(8, report::Bold | report::Italic);
    // addRows hands back the y below its last row, and everything further down hangs from that
    // value rather than from fixed positions.
    double y = addRows(title, 0.8, {
        {{QStringLiteral("QRCliente"), QStringLiteral("Nome do Cliente: ") + customerName(o), 1, w - 2}},
        {{QStringLiteral("QREndereco"), QStringLiteral("Endereço..........: ") + customerStreet(o), 1, w - 2}},
        cityRow(QStringLiteral("QR"), c("CLI_BAIRRO"), c("CLI_CIDADE"), c("CLI_CEP"), c("CLI_UF"), w),
        registryRow(c("CLI_CPF"), c("CLI_RG"), w),
        phonesRow(c("CLI_TELEFONE"), c("CLI_CELULAR"), c("CLI_FAX"), w),
    }, font);
    // Blocks are 1.2 apart and the rule is drawn at 0.6, halfway through the gap. It comes before
    // the early return so that the customer block is closed off on the short form as well.
    rule(title, y + 0.6, 0, w);
    if (!site)
        return;
    y = addRows(title, y + 1.2, {
        {{QStringLiteral("QRObra"), QStringLiteral("Nome da Obra...: ") + m("OBRA"), 1, w - 2}},
        {{QStringLiteral("QRObraEndereco"), QStringLiteral("Endereço..........: ") + siteStreet(o), 1, w - 2}},
        cityRow(QStringLiteral("QRObra"), m("BAIRRO"), m("CIDADE"), m("CEP"), m("UF"), w),
    }, font);
    rule(title, y + 0.6, 0, w);
    y = addRows(title, y + 1.2, {architectRow(o, w)}, font);
    rule(title, y + 0.6, 0, w);
}

// The same layout value feeds both the line rules and the columns; the two must stay paired or the
// cells would not match their captions. nameSize changes the room names alone, while captions and
// lines stay at 8 points.
void ConfirmationPrintForm::addItems(ItemLayout layout, double nameSize) {
    RoomLayout rooms;
    rooms.rules = LineRules{layout, order_.opcoes, false};
    rooms.columns = columnsOf(layout);
    rooms.nameFont = arial(nameSize, report::Bold | report::Underline);
    rooms.captionFont = arial(8, report::Bold | report::Italic);
    rooms.lineFont = arial(8);
    rooms.headingHeight = units96ToMm(40);
    // Captions start 6 mm down a heading of 40 units (about 10.6 mm), which leaves some 4.6 mm for
    // them under the room's name.
    rooms.captionTop = 6;
    rooms.lineHeight = units96ToMm(20);
    rooms.subtotalHeight = units96ToMm(30);
    rooms.emptyRoomLine = true;
    addRooms(rooms);
}

// Positions are taken from the box, so the block can be put anywhere on a band. The first 7 mm or
// so hold the payment form and down payment, and the instalment grid starts below the rule.
void ConfirmationPrintForm::addPayment(report::Band& band, const QRectF& box, const QFont& font) {
    const PrintedOrder& o = order_;
    band.add<report::Frame>(box);
    // Despite its name this font only adds the weight. The colour is set on the payment form's
    // label alone, so the down payment is bold but not navy.
    QFont navy = font;
    navy.setBold(true);
    auto& form = label(band, QStringLiteral("QRFormaPgto"), QRectF(box.left() + 1, box.top() + 0.8, box.width() * 0.62, 5), navy,
                       QStringLiteral("Forma  Pgto: ") + o.formaPagamento);
    form.setColor(QColor(0, 0, 128));
    const double right = box.left() + box.width() * 0.62 + 2;
    // On pre-printed paper the caption is there already; the amount still prints.
    if (!o.option(controle::kFormularioPronto))
        label(band, QStringLiteral("QREntradaCap"), QRectF(right, box.top() + 0.8, 17, 5), navy, QStringLiteral("Entrada:"));
    // The width takes off 17 for the caption and 1 for the margin. In a box 94.5 wide starting at
    // 0, right is about 60.6, so the amount runs from 77.6 to 93.5, 1 short of the frame. It keeps
    // this place even when the caption is left out.
    label(band, QStringLiteral("QREntrada"), QRectF(right + 17, box.top() + 0.8, box.right() - right - 18, 5), navy,
          text::formatFloat(kMoney, o.entrada), Qt::AlignRight | Qt::AlignVCenter);
    rule(band, box.top() + units96ToMm(27), box.left(), box.width());
    addInstalmentGrid(band, o, box.left() + 1, box.top() + units96ToMm(29), box.width() - 2);
}

// The totals box is given in the summary's own coordinates. The caller must keep it clear of the
// delivery column, which starts 1.5 after the payment box and is 30 wide, so it ends near 126 mm.
report::SummaryBand& ConfirmationPrintForm::addPaymentAndTotals(double paymentPoints, const QRectF& totals) {
    const PrintedOrder& o = order_;
    // The extra 2 mm leave 1 above and 1 below the payment box, which is 140 units high and placed
    // at y = 1.
    auto& summary = report().addSummary(units96ToMm(140) + 2);
    summary.setName(QStringLiteral("QRBand5"));
    summary.setBorder(report::Border{report::Top | report::Bottom});
    const double paymentWidth = units96ToMm(357);
    addPayment(summary, QRectF(0, 1, paymentWidth, units96ToMm(140)), arial(paymentPoints));
    const double deliveryLeft = paymentWidth + 1.5;
    label(summary, QStringLiteral("QRPrevisaoCap"), QRectF(deliveryLeft, 1.5, 30, 4.4), arial(8, report::Bold), QStringLiteral("Prev. Entrega"));
    label(summary, QStringLiteral("QRPrevisao"), QRectF(deliveryLeft, 6, 30, 4.4), arial(8), deliveryTerm(o));
    // Discount and third line carry a flag that is true just when their amount is above zero; the
    // grand total's is true whatever its value. thirdTotalCaption is read at this moment, so a
    // derived form that changes it has to do so before this call, and the figure beside it is
    // still o.ipi.
    addTotals(summary, totals,
              {{QStringLiteral("QRSubTotal"), QStringLiteral("Sub-Total"), o.totalVendas},
               {QStringLiteral("QRDesconto"), QStringLiteral("(-)Desconto..................:"), o.desconto, o.desconto > 0},
               {QStringLiteral("QRIpi"), thirdTotalCaption, o.ipi, o.ipi > 0},
               {QStringLiteral("QRValorTotal"), QStringLiteral("Valor Total..............:"), o.totalGeral, true, true, true}},
              arial(8, report::Bold), 24);
    return summary;
}

// Each addChild call hangs another band on the summary, and the order of the calls is the order on
// paper. The instalment continuation goes first so that it follows directly on the grid it
// continues.
void ConfirmationPrintForm::addTexts(report::Band& summary, const QStringList& defaults, double obsCaptionPoints, bool signatures) {
    const PrintedOrder& o = order_;
    const double w = width();
    report::Report& r = report();
    addInstalmentContinuation(r, summary, o, w);

    // With the texto option set the whole band is left out, not just emptied, so the observation
    // moves up.
    if (!o.opcoes.texto) {
        auto& conditions = r.addChild(summary, units96ToMm(63) + 1);
        conditions.setName(QStringLiteral("QRBand5Condicoes"));
        addConditions(conditions, QStringLiteral("QRCondicoes"), QRectF(0, 0.5, w, units96ToMm(63)), o.textoPedido, defaults,
                      report::font(QStringLiteral("Arial Narrow"), 8, report::Bold));
    }

    auto& observation = r.addChild(summary, 6);
    observation.setName(QStringLiteral("QRBand5Obs"));
    label(observation, QStringLiteral("QRObsCap"), QRectF(0, 0.5, 12, 4.5), arial(obsCaptionPoints, report::Bold), QStringLiteral("Obs.:"));
    auto& obs = label(observation, QStringLiteral("QRObs"), QRectF(13, 0.8, w - 13, 4.2), arial(7), o.observacao,
                      Qt::AlignLeft | Qt::AlignTop);
    // Wrapping and stretching work together: the box is 4.2 high, enough for a single line, and a
    // longer observation has to break at the width and then grow downwards.
    obs.setWordWrap(true);
    obs.setAutoStretch(true);

    if (!signatures)
        return;
    // Both blocks are 80 wide and 5 in from their edge: the seller's starts at 5, the customer's
    // at w - 85 and ends at w - 5.
    auto& sign = r.addChild(summary, 26);
    sign.setName(QStringLiteral("QRBand5Assinaturas"));
    addSignature(sign, QStringLiteral("QRAssinaVendedor"), 5, 12, 80, o.vendedor,
                 {QStringLiteral("E-Mail: ") + o.vendedorText("EMAIL"), QStringLiteral("Fone: ") + o.vendedorText("CELULAR")});
    addSignature(sign, QStringLiteral("QRAssinaCliente"), w - 85, 12, 80, customerName(o));
}

// ---- the confirmations ------------------------------------------------------------------------

TF_Impevenda_a::TF_Impevenda_a(PrintedOrder order, db::Transaction& transaction)
    : ConfirmationPrintForm(std::move(order), transaction, QStringLiteral("TF_Impevenda_a")) {
    const PrintedOrder& o = order_;
    const double w = width();
    addHeader(report(), o.empresa, confirmationHeader());
    addCustomerSiteAndArchitect();
    addItems(ItemLayout::Confirmation, 10);

    // The totals are set against the right edge. Being about 64 mm wide, they need w to be at
    // least 190 mm or so to stay clear of the delivery column.
    const double totalsWidth = units96ToMm(242);
    auto& summary = addPaymentAndTotals(9, QRectF(w - totalsWidth, 1, totalsWidth, units96ToMm(140)));
    // The weight is handed over as a callback instead of finished text, so it is worked out when
    // the report asks for it. The callback holds this, so the form has to outlive its use by the
    // report.
    expression(summary, QStringLiteral("QRPeso"), QRectF(units96ToMm(357) + 1.5, units96ToMm(100), 30, 4.4), arial(8, report::Bold), [this] {
        return QStringLiteral("Peso: ") + text::formatFloat(QStringLiteral("########,0.00"), weight()) + QStringLiteral(" KG");
    });
    addTexts(summary, defaultConditions(), 8, true);
    addFooter(report(), o);
}

TF_Impevenda_im::TF_Impevenda_im(PrintedOrder order, db::Transaction& transaction)
    : ConfirmationPrintForm(std::move(order), transaction, QStringLiteral("TF_Impevenda_im"), Paper::Letter) {
    const PrintedOrder& o = order_;
    const double w = width();
    HeaderSpec header = confirmationHeader();
    header.frame = report::AllSides;
    header.boxFrame = false;
    header.nameFont = arial(14, report::Bold);
    // Lines are picked by name, so renaming QRTipo in confirmationHeader would silently leave the
    // title at 9 points, bold, italic and underlined. The plain 8-point font drops those styles
    // too.
    for (HeaderLine& line : header.lines)
        if (line.name == QLatin1String("QRTipo") || line.name == QLatin1String("QRNumero"))
            line.font = arial(8);
    addHeader(report(), o.empresa, header);
    addCustomerSiteAndArchitect();
    addItems(ItemLayout::GroupedConfirmation, 12);

    // Repeats the delivery column's left edge from addPaymentAndTotals; the two must change
    // together. The totals start 32 further on, 2 past the column's end, and are only 22 high to
    // leave room for the signatures below.
    const double deliveryLeft = units96ToMm(357) + 1.5;
    const double totalsLeft = deliveryLeft + 32;
    auto& summary = addPaymentAndTotals(10, QRectF(totalsLeft, 1, w - totalsLeft, 22));
    rule(summary, 11, deliveryLeft, 30);
    // The signatures beside the instalments, below the totals.
    const double half = (w - deliveryLeft - 4) / 2;
    // The two blocks and a gap of 4 fill the space from the delivery column to the right edge:
    // were w 200, half would be (200 - 96 - 4) / 2 = 50.
    addSignature(summary, QStringLiteral("QRAssinaVendedor"), deliveryLeft, 31, half, o.vendedor);
    addSignature(summary, QStringLiteral("QRAssinaCliente"), deliveryLeft + half + 4, 31, half, customerName(o));
    // This form has its own three default lines, and passes false because its signatures are
    // already on the summary; true would print them twice.
    addTexts(summary,
             {QStringLiteral("*   Os mármores e granitos, por sua natureza, estão sujeitos a variações de tonalidade veios   ou  manchas."),
              QStringLiteral(" Ao comparar preços com outras empresas, certifique-se de que estão constando os materiais  com respectiva "),
              QStringLiteral("procedência, qualidade dos itens orçados, metragem quadrada,linear, espessura e tipo de acabamento.")},
             10, false);
    addFooter(report(), o, false);
}

} // namespace order_printing
