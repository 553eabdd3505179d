/*
 * Builds each printed quote in its model's constructor: heading, customer block, rooms with items,
 * closing bands and footer are added to the report one after another, out of the order held in
 * order_. A model states its choices in small specs: it takes a standard one, changes some fields
 * and passes it on, and the add methods turn it into bands. The closing creates the summary band
 * first and hangs the delivery, observation and signature bands on it. Positions are worked out
 * from width(), so the same blocks serve both A4 and Letter.
 */
#include "order_printing/QuoteForms.h"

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

const QString kQuoteTitle = QStringLiteral("Impressão de Pedidos/Orçamento");
// The heading's background in TF_impedido_c, TF_Impedido_e and TF_Impedido_im, left out by all
// three when kFormularioPronto is on.
const QColor kLightGrey(0xF2, 0xF2, 0xF2);

// Joins the columns in the order given and skips those that are missing or null, so no stray comma
// appears: "Rua A", "10", null and "Centro" give "Rua A, 10, Centro". A text that is empty but not
// null is still a part and keeps its comma.
QString joinPresent(const QVariantMap& row, std::initializer_list<const char*> columns) {
    QStringList parts;
    for (const char* c : columns) {
        const QVariant v = row.value(QString::fromLatin1(c));
        if (v.isValid() && !v.isNull())
            parts << v.toString();
    }
    return parts.join(QStringLiteral(", "));
}

} // namespace

// The order is moved on to the base class, so the constructors of the models must read order_ and
// not their own parameter, which has been emptied by then.
QuotePrintForm::QuotePrintForm(PrintedOrder order, db::Transaction& transaction, const QString& formName, Paper paper)
    : OrderPrintForm(std::move(order), transaction, formName, kQuoteTitle, paper) {}

// Two paragraphs cut by hand into six pieces. The leading "*   " marks where a paragraph begins,
// and TF_Impedido_a replaces exactly that text with a bullet, so the marker has to stay the same
// in both places.
QStringList QuotePrintForm::defaultQuoteNotes() {
    return {QStringLiteral("*   Os mármores e granitos, por sua natureza, estão sujeitos a variações de tonalidade "),
            QStringLiteral("veios e ou manchas. Ao comparar preços com outras empresas, certifique-se de que "),
            QStringLiteral("estão constando os materiais com respectiva procedência, qualidade dos itens "),
            QStringLiteral("orçados, metragem quadrada, linear, espessura e tipo de acabamento."),
            QStringLiteral("*   Caso não haja condições para colocação à contratante deverá informar à "),
            QStringLiteral("contratada a nova data de instalação com no mínimo, 05 (cinco) dias de antecedência.")};
}

// The two numbers given to each line are its place in a grid of two columns by four rows. The
// lines here fill every place but 0, 0, so firstLine has to be built for that one. applyPaper
// comes last because it works on the filled spec.
blocks::HeaderSpec QuotePrintForm::quoteHeader(const QColor& background, const HeaderLine& firstLine, bool keepNameOnPrePrinted) {
    HeaderSpec spec = standardHeader();
    spec.background = background;
    spec.lines = {firstLine,          kindLine(order_, 0, 1), numberLine(order_, 0, 2), validityLine(order_, 0, 3),
                  dateLine(order_, 1, 0), printDateLine(1, 1),  printTimeLine(1, 2),      pageLine(1, 3)};
    applyPaper(spec, order_, keepNameOnPrePrinted);
    return spec;
}

// Collects the rows of the customer and of the work site first, then creates the band and draws
// both lists. The height must therefore be settled in the switch, before addTitle. A block that
// leaves works empty prints the customer part alone.
void QuotePrintForm::addCustomer(const CustomerSpec& spec) {
    const PrintedOrder& o = order_;
    const double w = width();
    // Two short readers: c takes a column of the customer's record, m one of the document's. Which
    // of them a row uses decides whose address, phone or contact is printed.
    auto c = [&o](const char* column) { return o.clienteText(column); };
    auto m = [&o](const char* column) { return o.movimentoText(column); };
    // workSite false drops the site in any case; otherwise kSemObra drops it, but only for a spec
    // that honours that option. Full and Model6 are the blocks that look at this flag.
    const bool site = spec.workSite && !(spec.honourNoSite && o.option(controle::kSemObra));
    const QString name = QStringLiteral("Nome do Cliente: ") + customerName(o);

    QVector<Row> customer;
    QVector<Row> works;
    // Without the site the band shrinks to 80 units, whatever heightUnits says. Model1, Compact
    // and Sets then put their own fixed height in its place.
    double height = units96ToMm(site ? spec.heightUnits : 80);
    const Row siteCity = cityRow(QStringLiteral("QRObra"), m("BAIRRO"), m("CIDADE"), m("CEP"), m("UF"), w);
    bool ruleUnderCustomer = true;
    switch (spec.block) {
    case CustomerBlock::Model1:
        // No rule is drawn under this block, and works stays empty because the address rows
        // already come from the document rather than from the customer's record.
        height = units96ToMm(144);
        ruleUnderCustomer = false;
        customer = {
            {{QStringLiteral("QRCliente"), name, 1, w - 2}},
            {{QStringLiteral("QREndereco"), QStringLiteral("Endereço..........: ") + m("ENDERECO"), 1, w - 2}},
            // The document's address, with the customer's postal code.
            cityRow(QStringLiteral("QR"), m("BAIRRO"), m("CIDADE"), c("CLI_CEP"), m("UF"), w),
            registryRow(c("CLI_CPF"), c("CLI_RG"), w),
            phonesRow(m("TELEFONE"), c("CLI_CELULAR"), c("CLI_FAX"), w),
            architectRow(o, w),
            {{QStringLiteral("QRUsuario"), QStringLiteral("Usuário: ") + m("USUARIO"), 1, w - 2}},
        };
        break;
    case CustomerBlock::Full:
        // Each cell gives its name, text, left edge and width. The last cell of a row takes what
        // remains, ending 1 short of the right edge: with a width of 190 the telephone starts at
        // 131, is 58 wide and ends at 189.
        customer = {
            {{QStringLiteral("QRCliente"), name, 1, w - 2}},
            {{QStringLiteral("QRCpf"), QStringLiteral("CPF/CNPJ.........: ") + c("CLI_CPF"), 1, 66},
             {QStringLiteral("QRRg"), QStringLiteral("RG/Inscrição: ") + c("CLI_RG"), 69, 60},
             {QStringLiteral("QRTelefone"), QStringLiteral("Telefone: ") + c("CLI_TELEFONE"), 131, w - 132}},
            {{QStringLiteral("QREndereco"), QStringLiteral("Endereço..........: ") + customerAddressLine(o), 1, w - 2}},
            {{QStringLiteral("QRContato"), QStringLiteral("Contato.............: ") + c("CLI_CONTATO"), 1, 90},
             {QStringLiteral("QREmail"), spec.emailCaption + QLatin1Char(' ') + c("CLI_EMAIL"), 93, w - 94}},
        };
        if (site) {
            // With no caption for the complement the street is one full-width cell filled by
            // siteStreet. With a caption, the street keeps 125 and the complement gets a cell of
            // its own from 128 on.
            const Row street = spec.complementCaption.isEmpty()
                                   ? Row{{QStringLiteral("QRObraEndereco"), QStringLiteral("Endereço..........: ") + siteStreet(o), 1, w - 2}}
                                   : Row{{QStringLiteral("QRObraEndereco"), QStringLiteral("Endereço..........: ") + m("ENDERECO"), 1, 125},
                                         {QStringLiteral("QRObraComplemento"), spec.complementCaption + QLatin1Char(' ') + m("COMPLEMENTO"),
                                          128, w - 129}};
            works = {
                {{QStringLiteral("QRObra"), QStringLiteral("Nome da Obra...: ") + m("OBRA"), 1, 70},
                 {QStringLiteral("QRRespObra"), QStringLiteral("Resp. Obra........: ") + m("CONTATO"), 73, 60},
                 {QStringLiteral("QRObraEmail"), QStringLiteral("e-mail: ") + m("ENGENHEIRO"), 135, w - 136}},
                street,
                siteCity,
                phonesRow(m("TELEFONE"), c("CLI_CELULAR"), c("CLI_FAX"), w, QStringLiteral("QRObraTelefone")),
            };
        }
        break;
    case CustomerBlock::Compact:
        // The customer alone: works is never filled here, so the height is fixed and the site flag
        // plays no part. The address goes through joinPresent so that a missing number or
        // complement leaves no gap.
        height = units96ToMm(90);
        ruleUnderCustomer = false;
        customer = {
            {{QStringLiteral("QRCliente"), name, 1, w - 2}},
            {{QStringLiteral("QREndereco"),
              QStringLiteral("Endereço...........: ") + joinPresent(o.cliente, {"CLI_ENDERECO", "CLI_NUM", "CLI_COMPLEMENTO", "CLI_BAIRRO"}),
              1, w - 2}},
            {{QStringLiteral("QRCidade"), QStringLiteral("Cidade...............: ") + c("CLI_CIDADE") + QLatin1Char('-') + c("CLI_UF"), 1, 80},
             {QStringLiteral("QRTelefone"), QStringLiteral("Telefone......: ") + c("CLI_TELEFONE"), 83, 55},
             {QStringLiteral("QRCelular"), QStringLiteral("Celular: ") + c("CLI_CELULAR"), 140, w - 141}},
            registryRow(c("CLI_CPF"), c("CLI_RG"), w),
        };
        break;
    case CustomerBlock::Model6:
        // The short customer part prints in either case; the site rows below are added only when
        // the flag allows them, in step with the height chosen above.
        customer = {
            {{QStringLiteral("QRCliente"), name, 1, w - 2}},
            {{QStringLiteral("QRTelefone"), QStringLiteral("Telefone.............: ") + c("CLI_TELEFONE"), 1, 80},
             {QStringLiteral("QREmail"), QStringLiteral("E-mail................: ") + c("CLI_EMAIL"), 83, w - 84}},
            {{QStringLiteral("QRContato"), QStringLiteral("A/C de................: ") + c("CLI_CONTATO"), 1, w - 2}},
        };
        if (site)
            works = {
                {{QStringLiteral("QRObra"), QStringLiteral("Nome da Obra...: ") + m("OBRA"), 1, w - 2}},
                {{QStringLiteral("QRObraEndereco"), QStringLiteral("Endereço..........: ") + m("ENDERECO"), 1, 125},
                 {QStringLiteral("QRObraComplemento"), QStringLiteral("Compl.: ") + m("COMPLEMENTO"), 128, w - 129}},
                siteCity,
            };
        break;
    case CustomerBlock::Sets:
        // This block fills works without looking at the site flag, so kSemObra does not remove its
        // site rows and the height can be fixed.
        height = units96ToMm(105);
        customer = {
            {{QStringLiteral("QRCliente"), name, 1, w - 2}},
            {{QStringLiteral("QRContato"), QStringLiteral("A/C de................: ") + m("CONTATO"), 1, w - 2}},
        };
        works = {
            {{QStringLiteral("QRObra"), QStringLiteral("Nome da Obra...: ") + m("OBRA"), 1, w - 2}},
            {{QStringLiteral("QRObraEndereco"), QStringLiteral("Endereço..........: ") + m("ENDERECO"), 1, w - 2}},
            siteCity,
        };
        break;
    }

    auto& title = report().addTitle(height);
    title.setName(QStringLiteral("QRBand3"));
    const QFont font = arial(8);
    // addRows gives back where the rows end, which places what follows. If they end at 20, the
    // rule lies at 20.6 and the site rows start at 21.2; with no rule they would start at 20.
    double y = addRows(title, 0.8, customer, font);
    if (ruleUnderCustomer) {
        rule(title, y + 0.6, 0, w);
        y += 1.2;
    }
    if (!works.isEmpty()) {
        y = addRows(title, y, works, font);
        rule(title, y + 0.6, 0, w);
    }
}

// Gathers the settings of the room bands and leaves the drawing to addRooms. lineUnits and
// nameSize are what the models vary: TF_Impedido asks for taller lines of 42, TF_Impedido_b for a
// smaller room name of 10.
void QuotePrintForm::addItems(ItemLayout layout, double lineUnits, double nameSize) {
    RoomLayout rooms;
    // The rules and the columns must come from the same layout, since both describe the same item
    // line.
    rooms.rules = LineRules{layout, order_.opcoes, order_.option(controle::kDuasCasas)};
    rooms.columns = columnsOf(layout);
    rooms.nameFont = arial(nameSize, report::Bold | report::Underline);
    rooms.captionFont = arial(8, report::Bold | report::Italic);
    rooms.lineFont = arial(8);
    if (layout == ItemLayout::Quote3)
        rooms.descriptionPoints = 7;
    // These heights are converted by units96ToMm, while captionTop is given directly in the
    // report's own measure; a value copied from one to the other would be out of scale.
    rooms.headingHeight = units96ToMm(44);
    rooms.captionTop = 6.6;
    rooms.lineHeight = units96ToMm(lineUnits);
    rooms.subtotalHeight = units96ToMm(29);
    addRooms(rooms);
}

// The starting point for addClosing. It draws nothing, so a model may still change any field
// before passing it on. The IPI line is decided here from the order's amount, and stays off for
// zero.
QuotePrintForm::ClosingSpec QuotePrintForm::standardClosing() {
    ClosingSpec spec;
    spec.defaultNotes = defaultQuoteNotes();
    spec.notesFont = report::font(QStringLiteral("MS Serif"), 8);
    spec.ipiShown = order_.ipi > 0;
    return spec;
}

// Draws the summary band with notes and totals, then three child bands: delivery, observation and
// signatures. The amounts are taken from the order as they are and nothing is added up here, so
// hiding the discount or IPI line does not change the total printed.
void QuotePrintForm::addClosing(const ClosingSpec& spec) {
    const PrintedOrder& o = order_;
    const double w = width();
    report::Report& r = report();

    auto& summary = r.addSummary(spec.height);
    summary.setName(QStringLiteral("QRBand5"));
    // The notes stop 3 short of the totals box: with a width of 190 they run from 0 to 107 and the
    // box from 110 to 190. The order's texto option drops them even when the spec asks for them.
    if (spec.notes && !o.opcoes.texto)
        addConditions(summary, QStringLiteral("QRNotas"), QRectF(0, 1, w - 83, 24), o.textoOrcamento, spec.defaultNotes, spec.notesFont);
    const double totalsWidth = 80;
    // At the default height of 27 the box runs from 1 to 25, level with the notes. A greater
    // height stretches the box but not the notes, which stay 24 high.
    const QRectF box(w - totalsWidth, 1, totalsWidth, spec.height - 3);
    // The discount and IPI lines carry a condition and print only when it holds. The end of the
    // lines is kept for spec.extra, which can then place its own items below them.
    const double linesEnd = addTotals(summary, box,
              {{QStringLiteral("QRSubTotal"), QStringLiteral("Sub-Total"), o.totalVendas},
               {QStringLiteral("QRDesconto"), spec.descontoCaption, o.desconto, o.desconto > 0},
               {QStringLiteral("QRIpi"), spec.ipiCaption, o.ipi, spec.ipiShown},
               {QStringLiteral("QRValorTotal"), spec.totalCaption, o.totalGeral, true, true, true}},
              arial(10, report::Bold), 28);
    // An empty std::function throws when called, so the hook is tested first.
    if (spec.extra)
        spec.extra(summary, box, linesEnd);

    // The frame runs from 0.5 to 10.5 inside a band of 11. The delivery term takes the left part
    // up to 45, and the payment text or the weight begins at 47.
    auto& delivery = r.addChild(summary, 11);
    delivery.setName(QStringLiteral("QRBand5Entrega"));
    delivery.add<report::Frame>(QRectF(0, 0.5, w, 10));
    label(delivery, QStringLiteral("QRPrevisaoCap"), QRectF(1, 1, 44, 4.4), arial(8, report::Bold), QStringLiteral("Previsão de entrega:"));
    label(delivery, QStringLiteral("QRPrevisao"), QRectF(1, 5.6, 44, 4.4), arial(8), deliveryTerm(o, spec.honourOption13));
    if (spec.paymentText) {
        // Payment texts vary in length, so this label wraps and may grow beyond its 9 of height.
        auto& text = label(delivery, QStringLiteral("QRCondPgto"), QRectF(47, 1, w - 48, 9), arial(8, report::Bold | report::Italic),
                           o.textoCondPgto, Qt::AlignLeft | Qt::AlignTop);
        text.setWordWrap(true);
        text.setAutoStretch(true);
    }
    // The weight begins at the same point as the payment text, so a model that turns it on should
    // turn paymentText off, as TF_Impedido_b does. It is passed as a function that calls weight()
    // when evaluated, not as a finished text; the function holds this, so the form must still
    // exist at that time.
    if (spec.weight)
        expression(delivery, QStringLiteral("QRPeso"), QRectF(47, 1, 70, 4.4), arial(8, report::Bold), [this] {
            return QStringLiteral("PESO: ") + text::formatFloat(QStringLiteral("#########,0.00"), weight()) + QStringLiteral(" KG");
        });

    addObservation(summary, arial(8, report::Bold));

    auto& signatures = r.addChild(summary, 34);
    signatures.setName(QStringLiteral("QRBand5Assinaturas"));
    if (spec.phrase)
        label(signatures, QStringLiteral("QRFrase"), QRectF(0, 0.5, w, 4.5), arial(9, report::Bold), o.frase, Qt::AlignHCenter | Qt::AlignVCenter);
    // Both signatures are 80 wide and set in by 5. With a width of 190 they cover 5 to 85 and 105
    // to 185; below 170 they would overlap.
    addSignature(signatures, QStringLiteral("QRAssinaVendedor"), 5, 17, 80, o.vendedor,
                 {QStringLiteral("Departamento Comercial"), QStringLiteral("E-Mail: ") + o.vendedorText("EMAIL"),
                  QStringLiteral("Fone: ") + o.vendedorText("CELULAR")});
    addSignature(signatures, QStringLiteral("QRAssinaCliente"), w - 85, 17, 80, customerName(o));
}

// Shared by both closings. The summary band must already be in the report, as this one is attached
// to it, and the call's place among the other addChild calls sets its place among the child bands.
void QuotePrintForm::addObservation(report::Band& summary, const QFont& font) {
    // The first 500 characters, framed, the frame growing with them.
    auto& observation = report().addChild(summary, 11.5);
    observation.setName(QStringLiteral("QRBand5Obs"));
    // left(500) gives back a shorter text whole, and an empty observation still adds the framed
    // label.
    auto& obs = label(observation, QStringLiteral("QRObs"), QRectF(0, 0.5, width(), 10.5), font, order_.observacao.left(500),
                      Qt::AlignLeft | Qt::AlignTop);
    obs.setWordWrap(true);
    obs.setAutoStretch(true);
    obs.setBorder(report::Border{report::AllSides});
}

// The closing of TF_Impedido alone. Unlike addClosing it takes no spec, has no IPI line, shows
// maoDeObra as an addition when above zero, prints the notes whatever the texto option says and
// has a third signature.
void QuotePrintForm::addModel1Closing() {
    const PrintedOrder& o = order_;
    const double w = width();
    report::Report& r = report();

    auto& summary = r.addSummary(30);
    summary.setName(QStringLiteral("QRBand5"));
    addConditions(summary, QStringLiteral("QRNotas"), QRectF(0, 1, w - 83, 26), o.textoOrcamento, defaultQuoteNotes(),
                  report::font(QStringLiteral("MS Serif"), 8));
    const double totalsWidth = 80;
    // The box ends at 23, which leaves room in the band of 30 for the delivery date line from 24
    // to 28.5.
    const QRectF box(w - totalsWidth, 1, totalsWidth, 22);
    addTotals(summary, box,
              {{QStringLiteral("QRSubTotal"), QStringLiteral("Sub-Total"), o.totalVendas},
               {QStringLiteral("QRAcrescimo"), QStringLiteral("(+) Acréscimo:"), o.maoDeObra, o.maoDeObra > 0},
               {QStringLiteral("QRDesconto"), QStringLiteral("(-)Desconto.................:"), o.desconto, o.desconto > 0},
               {QStringLiteral("QRValorTotal"), QStringLiteral("Valor Total..............:"), o.totalGeral}},
              arial(10, report::Bold), 28);
    // The date is a blank to be filled in by hand; diasEntrega only decides whether it appears,
    // and zero leaves it out.
    if (o.diasEntrega >= 1)
        label(summary, QStringLiteral("QRDataEntrega"), QRectF(w - totalsWidth, 24, totalsWidth, 4.5), arial(9, report::Bold),
              QStringLiteral("Data da Entrega: ____/____/______"));

    addObservation(summary, arial(8));

    auto& signatures = r.addChild(summary, 34);
    signatures.setName(QStringLiteral("QRBand5Assinaturas"));
    // Without a phrase the company's site takes its place, so this line is empty only when both
    // are.
    label(signatures, QStringLiteral("QRFrase"), QRectF(0, 0.5, w, 4.5), arial(9, report::Bold),
          o.frase.isEmpty() ? o.empresa.site : o.frase, Qt::AlignHCenter | Qt::AlignVCenter);
    // The term is a text and is printed unchanged: "15" gives "PRAZO DE ENTREGA: 15 DIAS APÓS
    // MEDIÇÃO". Only an empty one drops the line.
    const QString prazo = o.movimentoText("PRENTREGA");
    if (!prazo.isEmpty())
        label(signatures, QStringLiteral("QRPrazoEntrega"), QRectF(0, 5.5, w, 4.5), arial(9, report::Bold),
              QStringLiteral("PRAZO DE ENTREGA: ") + prazo + QStringLiteral(" DIAS APÓS MEDIÇÃO"), Qt::AlignHCenter | Qt::AlignVCenter);
    // Three equal signatures with gaps of 5 between them: a width of 190 gives 60 each, starting
    // at 0, 65 and 130 and ending at 190.
    const double third = (w - 10) / 3;
    addSignature(signatures, QStringLiteral("QRAssinaVendedor"), 0, 22, third, o.vendedor, {QStringLiteral("Departamento Comercial")});
    addSignature(signatures, QStringLiteral("QRAssinaMedidor"), third + 5, 22, third, o.modalidade, {QStringLiteral("Medidor")});
    addSignature(signatures, QStringLiteral("QRAssinaCliente"), 2 * third + 10, 22, third, customerName(o));
}

// ---- the models ---------------------------------------------------------------------------------

TF_Impedido::TF_Impedido(PrintedOrder order, db::Transaction& transaction)
    : QuotePrintForm(std::move(order), transaction, QStringLiteral("TF_Impedido")) {
    report().previewOptions() = report::PreviewOptions{};   // this model leaves the preview's buttons as they are
    // This heading does not go through quoteHeader: it has no typist line, so the left column
    // holds three lines, and it deals with pre-printed paper itself below instead of through
    // applyPaper.
    HeaderSpec header = standardHeader();
    header.lines = {kindLine(order_, 0, 0), numberLine(order_, 0, 1),
                    // Valid for ten days from the day it is printed.
                    headerText(QStringLiteral("QRValidade"),
                               QStringLiteral("Validade..: ") + text::dateToStr(QDate::currentDate().addDays(10)), 0, 2, arial(8)),
                    dateLine(order_, 1, 0), printDateLine(1, 1), printTimeLine(1, 2), pageLine(1, 3)};
    // On pre-printed paper the logo and name are left out, and the heading's height is taken from
    // order_.nvias, converted like the fixed heights.
    if (order_.option(controle::kFormularioPronto)) {
        header.logo = header.name = false;
        header.height = units96ToMm(order_.nvias);
    }
    addHeader(report(), order_.empresa, header);
    // The values follow the order of CustomerSpec's fields; workSite is not given and keeps its
    // default of true.
    addCustomer({CustomerBlock::Model1, 144, false, QString(), QString()});
    addItems(ItemLayout::Quote1, 42, 12);
    addModel1Closing();
    addFooter(report(), order_);
}

TF_Impedido_a::TF_Impedido_a(PrintedOrder order, db::Transaction& transaction)
    : QuotePrintForm(std::move(order), transaction, QStringLiteral("TF_Impedido_a")) {
    addHeader(report(), order_.empresa, quoteHeader(QColor(), typistLine(order_, 0, 0)));
    addCustomer({CustomerBlock::Full, 182, true, QStringLiteral("e-mail:"), QString()});
    addItems(ItemLayout::Quote2);
    ClosingSpec closing = standardClosing();
    closing.defaultNotes = defaultQuoteNotes();
    // Changes the list in place, and only the two strings holding the marker are affected. The
    // shop's own quote text is a separate value and keeps its marks.
    closing.defaultNotes.replaceInStrings(QStringLiteral("*   "), QStringLiteral("•   "));
    addClosing(closing);
    auto& footer = addFooter(report(), order_);
    // The grey footer is skipped on pre-printed paper.
    if (!order_.option(controle::kFormularioPronto))
        footer.setColor(QColor(238, 238, 238));
}

TF_Impedido_b::TF_Impedido_b(PrintedOrder order, db::Transaction& transaction)
    : QuotePrintForm(std::move(order), transaction, QStringLiteral("TF_Impedido_b")) {
    report().previewOptions() = report::PreviewOptions{};   // this model leaves the preview's buttons as they are
    addHeader(report(), order_.empresa, quoteHeader(QColor(), typistLine(order_, 0, 0)));
    addCustomer({CustomerBlock::Compact, 90, false, QString(), QString()});
    addItems(ItemLayout::Quote3, 20, 10);
    ClosingSpec closing = standardClosing();
    // Frees the place beside the delivery term for the weight turned on below.
    closing.paymentText = false;
    closing.phrase = false;
    closing.weight = true;
    closing.totalCaption = QStringLiteral("Valor Total..............:");
    addClosing(closing);
    addFooter(report(), order_);
}

// Models 4 and 5 differ in their item columns and the heading's background.
void QuotePrintForm::addMeasuredQuote(ItemLayout layout, const QColor& background, const QString& complementCaption,
                                      bool keepNameOnPrePrinted) {
    // Adds everything down to the items; the caller still has to add the closing and then the
    // footer, in that order.
    addHeader(report(), order_.empresa, quoteHeader(background, typistLine(order_, 0, 0), keepNameOnPrePrinted));
    addCustomer({CustomerBlock::Full, 181, true, QStringLiteral("E-mail:"), complementCaption});
    addItems(layout);
}

TF_impedido_c::TF_impedido_c(PrintedOrder order, db::Transaction& transaction)
    : QuotePrintForm(std::move(order), transaction, QStringLiteral("TF_impedido_c")) {
    addMeasuredQuote(ItemLayout::Quote4, order_.option(controle::kFormularioPronto) ? QColor() : kLightGrey, QStringLiteral("Comp."));
    addClosing(standardClosing());
    addFooter(report(), order_);
}

TF_impedido_d::TF_impedido_d(PrintedOrder order, db::Transaction& transaction)
    : QuotePrintForm(std::move(order), transaction, QStringLiteral("TF_impedido_d")) {
    // Unlike TF_impedido_c, this model passes no background whether or not the paper is
    // pre-printed.
    addMeasuredQuote(ItemLayout::Quote5, QColor(), QStringLiteral("Comp."));
    addClosing(standardClosing());
    addFooter(report(), order_);
}

TF_Impedido_e::TF_Impedido_e(PrintedOrder order, db::Transaction& transaction)
    : QuotePrintForm(std::move(order), transaction, QStringLiteral("TF_Impedido_e")) {
    const bool white = order_.option(controle::kFormularioPronto);
    addHeader(report(), order_.empresa, quoteHeader(white ? QColor() : kLightGrey, typistLine(order_, 0, 0)));
    addCustomer({CustomerBlock::Model6, 142, true, QString(), QString()});
    addItems(ItemLayout::Quote6);
    addClosing(standardClosing());
    addFooter(report(), order_);
}

TF_Impedido_im::TF_Impedido_im(PrintedOrder order, db::Transaction& transaction)
    : QuotePrintForm(std::move(order), transaction, QStringLiteral("TF_Impedido_im"), Paper::Letter) {
    // On pre-printed paper the name still prints, without the logo.
    addMeasuredQuote(ItemLayout::Quote4, order_.option(controle::kFormularioPronto) ? QColor() : kLightGrey, QStringLiteral("COMP"), true);
    ClosingSpec closing = standardClosing();
    // Replaces the standard notes as a whole, so the paragraph about giving a new installation
    // date is absent from this model's default text.
    closing.defaultNotes = {
        QStringLiteral("·          Os mármores e granitos, por sua natureza, estão sujeitos a variações de tonalidade veios e ou manchas."),
        QStringLiteral("Ao comparar preços com outras empresas, certifique-se de que estão constando os materiais   com  respectiva "),
        QStringLiteral("procedência, qualidade dos itens orçados, metragem quadrada, linear, espessura e tipo de acabamento.")};
    closing.ipiCaption = QStringLiteral("(+)IPI...........................:");
    // The surcharge brings the line too (with the IPI amount).
    closing.ipiShown = order_.maoDeObra > 0 || order_.ipi > 0;
    addClosing(closing);
    addFooter(report(), order_, false);
}

} // namespace order_printing
