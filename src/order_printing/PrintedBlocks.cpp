/*
 * Builds the blocks the order printouts have in common, placing named items on report bands in
 * millimetres. A heading starts as a HeaderSpec, usually from standardHeader, gets its lines and
 * subtitles, is adjusted by applyPaper and is then drawn by addHeader. Customer and architect data
 * pass as rows of fields that addRows stacks, returning where the next block can start. Totals,
 * conditions, signatures, instalments and the footer are drawn straight onto a band. Labels get
 * their text while the report is built, whereas expressions keep a function that supplies it
 * later.
 */
#include "order_printing/PrintedBlocks.h"

#include "platform/report/Band.h"
#include "platform/report/Fonts.h"
#include "platform/report/Picture.h"
#include "platform/report/Report.h"
#include "platform/report/ShapeItems.h"
#include "platform/report/Units.h"
#include "platform/text/Format.h"

namespace order_printing::blocks {

namespace {

constexpr double kBoxWidth = 74;   // the document box at the right of the heading
// Four rows, 0 to 3, fit the box: the last ends at 0.6 + 4 * 4.6 = 19.0, and the frame's lower
// edge is at 19.3.
constexpr double kBoxRow = 4.6;

} // namespace

QFont arial(double points, unsigned style) { return report::font(QStringLiteral("Arial"), points, style); }

report::Label& label(report::Band& band, const QString& name, const QRectF& rect, const QFont& font, const QString& text,
                     Qt::Alignment alignment) {
    auto& l = band.addNamed<report::Label>(name, rect, text);
    l.setFont(font);
    l.setAlignment(alignment);
    return l;
}

// The function is stored in the item and outlives this call, so it must not hold references to the
// caller's locals.
report::Expression& expression(report::Band& band, const QString& name, const QRectF& rect, const QFont& font,
                               std::function<QString()> text, Qt::Alignment alignment) {
    auto& e = band.addNamed<report::Expression>(name, rect, std::move(text));
    e.setFont(font);
    e.setAlignment(alignment);
    return e;
}

void rule(report::Band& band, double y, double x, double width) { band.add<report::Line>(QRectF(x, y, width, 0)); }

// ---- heading -----------------------------------------------------------------------------------

HeaderLine headerText(const QString& name, const QString& text, int column, int row, const QFont& font) {
    // With no system kind set, addHeader draws the line as a plain label.
    return HeaderLine{name, text, column, row, font, std::nullopt};
}

// The kind set here makes addHeader create a SystemData item, and the text becomes the prefix in
// front of the report's own date, time or page number.
HeaderLine headerSystem(const QString& name, report::SystemData::Kind kind, const QString& prefix, int column, int row) {
    return HeaderLine{name, prefix, column, row, arial(8), kind};
}

HeaderLine kindLine(const PrintedOrder& order, int column, int row) {
    return headerText(QStringLiteral("QRTipo"), documentKind(order), column, row, arial(10, report::Bold));
}

HeaderLine numberLine(const PrintedOrder& order, int column, int row) {
    return headerText(QStringLiteral("QRNumero"), QStringLiteral("Numero.: ") + order.numero, column, row, arial(8, report::Bold));
}

HeaderLine typistLine(const PrintedOrder& order, int column, int row) {
    return headerText(QStringLiteral("QRDigitador"), QStringLiteral("Digitador: ") + order.movimentoText("USUARIO"), column, row,
                      arial(8));
}

// Prints the date as the window shows it, while validityLine counts from the stored DATA column.
HeaderLine dateLine(const PrintedOrder& order, int column, int row) {
    return headerText(QStringLiteral("QRData"), QStringLiteral("Data ") + order.data, column, row, arial(8));
}

HeaderLine printDateLine(int column, int row) {
    return headerSystem(QStringLiteral("QRDtImp"), report::SystemData::Kind::Date, QStringLiteral("Dt.Imp. "), column, row);
}

HeaderLine printTimeLine(int column, int row) {
    return headerSystem(QStringLiteral("QRHora"), report::SystemData::Kind::Time, QStringLiteral("Hora: "), column, row);
}

HeaderLine pageLine(int column, int row) {
    return headerSystem(QStringLiteral("QRPagina"), report::SystemData::Kind::PageNumber, QStringLiteral("Pag.: "), column, row);
}

HeaderLine validityLine(const PrintedOrder& order, int column, int row) {
    const QDate date = order.movimento.value(QStringLiteral("DATA")).toDateTime().date();
    // The validity is the stored date plus diasEntrega days: the 10th with 15 days gives the 25th.
    // Without a valid stored date only the caption prints.
    const QString text = date.isValid() ? text::dateToStr(date.addDays(order.diasEntrega)) : QString();
    return headerText(QStringLiteral("QRValidade"), QStringLiteral("Validade..: ") + text, column, row, arial(8));
}

HeaderSpec standardHeader() {
    HeaderSpec spec;
    spec.height = report::units96ToMm(75);
    spec.nameFont = arial(16, report::Bold);
    spec.subtitleFont = arial(12, report::Bold | report::Italic);
    return spec;
}

// Call this after the rest of the spec is filled in, since it overrides the logo, name, height and
// background. Subtitles and document lines are left as they are.
void applyPaper(HeaderSpec& spec, const PrintedOrder& order, bool keepNameOnPrePrinted) {
    if (order.option(controle::kFormularioPronto)) {
        spec.logo = false;
        spec.name = keepNameOnPrePrinted;
        // On ready-made forms nvias serves as the height of the heading, which is then fixed so
        // that the content below starts at the same place on each page.
        spec.height = report::units96ToMm(order.nvias);
        spec.fixedHeight = true;
        spec.background = QColor();
    }
    // This comes after the form case so that it wins: with both options on, the name is left out
    // even when keepNameOnPrePrinted is true.
    if (order.opcoes.semLogo) {
        spec.logo = false;
        spec.name = false;
    }
}

report::PageHeaderBand& addHeader(report::Report& r, const Company& company, const HeaderSpec& spec) {
    auto& band = r.addPageHeader(spec.height);
    band.setName(QStringLiteral("QRBand1"));
    band.setColor(spec.background);
    band.setBorder(report::Border{spec.frame});
    band.setFixedHeight(spec.fixedHeight);
    const double width = r.page().contentWidth();
    // The document box keeps its 74 mm at the right edge and the logo and texts share what
    // remains. On a content width of 190 the box starts at 116 and the left part ends at 114.
    const double boxLeft = width - kBoxWidth;
    const double left = boxLeft - 2;
    if (spec.logo) {
        auto& logo = band.addNamed<report::Picture>(QStringLiteral("QRLogo"), QRectF(0.5, 0.5, left - 1, 17.5));
        logo.setStretch(true);
        logo.setKeepAspectRatio(true);
        logo.setData(company.logo);   // a logo that cannot be read leaves the place empty
    }
    if (spec.name)
        label(band, QStringLiteral("QREmpresa"), QRectF(1, 0.5, left - 1, 7.5), spec.nameFont, company.nome);
    // Subtitles start at 8.5 and 14.0 and are named QRTitulo, QRTitulo2 and so on. The second one
    // would share its place with the site line at 14.8, so a heading with the site has room for
    // one.
    double y = 8.5;
    for (int i = 0; i < spec.subtitles.size(); ++i, y += 5.5)
        label(band, QStringLiteral("QRTitulo%1").arg(i == 0 ? QString() : QString::number(i + 1)), QRectF(1, y, left - 1, 5.5),
              spec.subtitleFont, spec.subtitles[i]);
    if (spec.site)
        label(band, QStringLiteral("QRSite"), QRectF(1, 14.8, left - 1, 4.2), arial(8), company.site);
    if (spec.boxFrame)
        band.add<report::Frame>(QRectF(boxLeft, 0.5, kBoxWidth, 18.8));
    // These arrays have two entries, so a line's column must be 0 or 1. The first spans 1 to 41 mm
    // within the box and the second 42 to 73.
    const double columnWidth[] = {40, kBoxWidth - 43};
    const double columnLeft[] = {boxLeft + 1, boxLeft + 42};
    for (const HeaderLine& l : spec.lines) {
        const QRectF rect(columnLeft[l.column], 0.6 + l.row * kBoxRow, columnWidth[l.column], kBoxRow);
        // A set kind selects the item whose value the report supplies; otherwise the text is
        // final.
        if (l.system) {
            auto& s = band.addNamed<report::SystemData>(l.name, rect, *l.system, l.text);
            s.setFont(l.font);
            s.setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        } else {
            label(band, l.name, rect, l.font, l.text);
        }
    }
    return band;
}

// ---- rows --------------------------------------------------------------------------------------

double addRows(report::Band& band, double top, const QVector<Row>& rows, const QFont& font, double rowHeight) {
    // Each row moves down by the same height whatever its fields hold. Three rows of 4.5 from 10
    // return 23.5; no rows return the top unchanged.
    double y = top;
    for (const Row& row : rows) {
        for (const Field& f : row)
            label(band, f.name, QRectF(f.x, y, f.width, rowHeight), font, f.text);
        y += rowHeight;
    }
    return y;
}

// The prefix begins each item's name, so two addresses on one band can keep distinct names. The
// last field takes the rest of the line, so the width must be more than 170.
Row cityRow(const QString& prefix, const QString& bairro, const QString& cidade, const QString& cep, const QString& uf,
            double width) {
    return {{prefix + QStringLiteral("Bairro"), QStringLiteral("Bairro...............: ") + bairro, 1, 70},
            {prefix + QStringLiteral("Cidade"), QStringLiteral("Cidade: ") + cidade, 73, 60},
            {prefix + QStringLiteral("Cep"), QStringLiteral("CEP: ") + cep, 135, 32},
            {prefix + QStringLiteral("Uf"), QStringLiteral("UF: ") + uf, 169, width - 170}};
}

// The fax field takes what is left from 135 to 1 mm before the right edge. Its first two columns
// match those of cityRow, so the fields line up.
Row phonesRow(const QString& telefone, const QString& celular, const QString& fax, double width, const QString& telefoneName) {
    return {{telefoneName, QStringLiteral("Telefone............: ") + telefone, 1, 70},
            {QStringLiteral("QRCelular"), QStringLiteral("Celular: ") + celular, 73, 60},
            {QStringLiteral("QRFax"), QStringLiteral("Fax: ") + fax, 135, width - 136}};
}

Row registryRow(const QString& cpf, const QString& rg, double width) {
    return {{QStringLiteral("QRCpf"), QStringLiteral("CPF/CNPJ.........: ") + cpf, 1, 90},
            {QStringLiteral("QRRg"), QStringLiteral("RG/Inscrição: ") + rg, 93, width - 94}};
}

Row architectRow(const QString& name, const QString& celular, const QString& telefone, double width) {
    // The architect's phones only with an architect; their captions always.
    const bool architect = !name.isEmpty();
    // The thirds are shifted to give the name more room. For a width of 180 the fields run from 1
    // to 79, 81 to 130 and 132 to 180, leaving 2 mm between them.
    const double third = width / 3;
    return {{QStringLiteral("QRArquiteto"), QStringLiteral("Arquiteto: ") + name, 1, third + 18},
            {QStringLiteral("QRArqCelular"), QStringLiteral("Celular: ") + (architect ? celular : QString()), third + 21, third - 11},
            {QStringLiteral("QRArqTelefone"), QStringLiteral("Telefone: ") + (architect ? telefone : QString()), 2 * third + 12,
             third - 12}};
}

Row architectRow(const PrintedOrder& order, double width) {
    return architectRow(order.arquiteto, order.arquitetoText("CELULAR"), order.arquitetoText("TELEFONE"), width);
}

QVector<Row> billingCustomerRows(const QVariantMap& cliente, double width) {
    // A column missing from the map gives an empty text, so an empty customer row still prints all
    // the captions.
    auto c = [&cliente](const char* column) { return cliente.value(QString::fromLatin1(column)).toString(); };
    const double w = width - 2;
    return {
        {{QStringLiteral("QRNome"), QStringLiteral("Nome do Cliente: ") + c("CLI_NOME"), 1, w}},
        {{QStringLiteral("QREndereco"), QStringLiteral("Endereço..........: ") + c("CLI_END_COB"), 1, w}},
        cityRow(QStringLiteral("QR"), c("CLI_BAIRRO_COB"), c("CLI_CIDADE_COB"), c("CLI_CEP_COB"), c("CLI_UF_COB"), width),
        registryRow(c("CLI_CPF"), c("CLI_RG"), width),
        phonesRow(c("CLI_TELEFONE"), c("CLI_CELULAR"), c("CLI_FAX"), width),
        {{QStringLiteral("QRReferencia"), QStringLiteral("Ponto de Referência: ") + c("CLI_REFERENCIA"), 1, w}},
    };
}

// The places must stay in step with the columns of addCheckLine, which prints the values under
// these captions.
void addCheckHeading(report::Band& band, double top, const QStringList& extraCaptions) {
    const QFont bold = arial(10, report::Bold);
    QStringList captions = {QStringLiteral("Qtde.:"), QStringLiteral("Descrição:"), QStringLiteral("Und.:"), QStringLiteral("Compri.:"),
                            QStringLiteral("Largura:")};
    captions << extraCaptions;
    const QRectF place[] = {QRectF(0, top, 20, 4.5), QRectF(22, top, 88, 4.5), QRectF(112, top, 13, 4.5),
                            QRectF(126, top, 18, 4.5), QRectF(148, top, 18, 4.5), QRectF(168, top, 22, 4.5)};
    // Captions take their places by position and there are six places, so only the first extra
    // caption is printed.
    for (int i = 0; i < captions.size() && i < 6; ++i)
        label(band, QStringLiteral("QRCaption%1").arg(i + 1), place[i], bold, captions[i]);
}

// The item functions hold copies of value and isSlab because they are called after this function
// has returned.
void addCheckLine(report::Band& band, std::function<QVariant(const char*)> value) {
    const QFont plain = arial(10);
    // LINHA is compared as text: an empty value, 0 or 1 counts as a slab, while 2 and also 10
    // count as resale products.
    auto isSlab = [value] { return !(value("LINHA").toString() > QLatin1String("1")); };
    expression(band, QStringLiteral("QRQtde"), QRectF(0, 0.5, 20, 4.5), plain,
               [value] { return text::formatFloat(QStringLiteral("######,0.00"), value("QTDE").toDouble()); },
               Qt::AlignRight | Qt::AlignVCenter);
    // The description and its complement wrap under one another; the other columns keep the first line.
    expression(band, QStringLiteral("QRDescricao"), QRectF(22, 0.5, 88, 4.5), plain, [value] { return value("DESCRICAO").toString(); })
        .setFit(report::TextFit::Text);
    // Starts at 5, exactly where the 4.5 mm description line above it ends, and takes at most 40
    // characters of the complement.
    expression(band, QStringLiteral("QRDescricao1"), QRectF(22, 5, 88, 4.5), plain,
               [value] { return value("DESCRICAO1").toString().left(40); })
        .setFit(report::TextFit::Text);
    expression(band, QStringLiteral("QRUm"), QRectF(112, 0.5, 13, 4.5), plain, [value] { return value("UM").toString(); });
    // Resale products have no measures.
    expression(band, QStringLiteral("QRComprimento"), QRectF(126, 0.5, 18, 4.5), plain, [value, isSlab] {
        return isSlab() ? text::formatFloat(QStringLiteral("#######,0.00"), value("COMPRIMENTO").toDouble()) : QString();
    }, Qt::AlignRight | Qt::AlignVCenter);
    // Fills the 4 mm gap between the length, which ends at 144, and the width, which starts at
    // 148. It disappears together with them for resale products.
    expression(band, QStringLiteral("QRX"), QRectF(144, 0.5, 4, 4.5), plain, [isSlab] { return isSlab() ? QStringLiteral("X") : QString(); },
               Qt::AlignHCenter | Qt::AlignVCenter);
    expression(band, QStringLiteral("QRLargura"), QRectF(148, 0.5, 18, 4.5), plain, [value, isSlab] {
        return isSlab() ? text::formatFloat(QStringLiteral("#######,0.00"), value("LARGURA").toDouble()) : QString();
    }, Qt::AlignRight | Qt::AlignVCenter);
}

// ---- totals, texts, signatures ---------------------------------------------------------------

double addTotals(report::Band& band, const QRectF& box, const QVector<TotalLine>& lines, const QFont& font, double valueWidth,
                 double lineHeight) {
    // The frame keeps the given size and does not grow with the lines. The returned position lets
    // the caller see how far they reach.
    band.add<report::Frame>(box);
    double y = box.top() + 1;
    for (const TotalLine& l : lines) {
        // A hidden line takes no height, so the ones after it move up.
        if (!l.shown)
            continue;
        // The rule takes 0.8 mm of its own. In a box at 0 with three lines of 5 mm, the last with
        // a rule, the lines start at 1, 6 and 11.8, and 16.8 is returned.
        if (l.ruleAbove) {
            rule(band, y + 0.3, box.left() + 1, box.width() - 2);
            y += 0.8;
        }
        QFont f = font;
        f.setBold(l.bold);
        // The caption ends where the value's column begins, both keeping 1.5 mm from the frame.
        label(band, l.name + QStringLiteral("Cap"), QRectF(box.left() + 1.5, y, box.width() - valueWidth - 3, lineHeight), f, l.caption);
        label(band, l.name, QRectF(box.right() - valueWidth - 1.5, y, valueWidth, lineHeight), f, text::formatFloat(QStringLiteral("##########,0.00"), l.value),
              Qt::AlignRight | Qt::AlignVCenter);
        y += lineHeight;
    }
    return y;
}

// A shop text made only of spaces counts as missing and gives way to the default lines; any other
// is printed as stored, without trimming. The rectangle's height is only the starting height.
void addConditions(report::Band& band, const QString& name, const QRectF& rect, const QString& shopText,
                   const QStringList& defaultLines, const QFont& font, bool framed) {
    // A framed text that grows with the shop's text, its frame with it.
    auto& text = label(band, name, rect, font, shopText.trimmed().isEmpty() ? defaultLines.join(QLatin1Char('\n')) : shopText,
                       Qt::AlignLeft | Qt::AlignTop);
    text.setWordWrap(true);
    text.setAutoStretch(true);
    if (framed)
        text.setBorder(report::Border{report::AllSides});
}

// Nothing is returned, so the caller must reserve the space itself: 4.3 mm below y for the rule
// and signer plus 3.6 for each further line, or 11.5 mm with two of them.
void addSignature(report::Band& band, const QString& name, double x, double y, double width, const QString& signer,
                  const QStringList& below, const QFont& font) {
    rule(band, y, x, width);
    label(band, name, QRectF(x, y + 0.3, width, 4), font, signer, Qt::AlignHCenter | Qt::AlignVCenter);
    double line = y + 4.3;
    int i = 1;
    for (const QString& text : below) {
        label(band, name + QString::number(i++), QRectF(x, line, width, 3.6), arial(7), text, Qt::AlignHCenter | Qt::AlignVCenter);
        line += 3.6;
    }
}

// ---- instalments -------------------------------------------------------------------------------

namespace {

// One slot: the number, the due date and the amount of an instalment.
void addSlot(report::Band& band, const PrintedOrder& order, int slot, const Instalment& inst, double x, double y, double width) {
    // The number and date take 31 mm and the amount gets the rest, so the slot must be wider than
    // that. The slot number ends the three item names, which keeps them distinct between the grid
    // and its continuation.
    const QFont font = arial(7.5);
    label(band, QStringLiteral("QN%1").arg(slot), QRectF(x, y, 16.5, 4), font, instalmentLabel(order, inst));
    label(band, QStringLiteral("QVC%1").arg(slot), QRectF(x + 16.5, y, 14.5, 4), font, text::dateToStr(inst.vencimento));
    label(band, QStringLiteral("QV%1").arg(slot), QRectF(x + 31, y, width - 31, 4), font,
          text::formatFloat(QStringLiteral("#########,0.00"), inst.valor), Qt::AlignRight | Qt::AlignVCenter);
}

constexpr double kSlotRow = 4.6;

} // namespace

// Fills the left column with instalments 1 to 6 and the right one with 7 to 12, so the eighth
// stands in the second row at the right. A full column reaches 27 mm below the top.
void addInstalmentGrid(report::Band& band, const PrintedOrder& order, double left, double top, double width) {
    const double half = width / 2;
    // Anything beyond the twelfth is left to addInstalmentContinuation, which starts at the same
    // limit; the two must change together.
    const int n = static_cast<int>(std::min<qsizetype>(order.parcelas.size(), 12));
    for (int k = 0; k < n; ++k) {
        const double x = left + (k < 6 ? 0 : half);
        const double y = top + (k % 6) * kSlotRow;
        addSlot(band, order, k + 1, order.parcelas[k], x, y, half - 1);
    }
}

// Adds a child band after the given one only when there are more than 12 instalments, so printouts
// with fewer get no empty space.
void addInstalmentContinuation(report::Report& r, report::Band& after, const PrintedOrder& order, double width) {
    const int extra = static_cast<int>(order.parcelas.size()) - 12;
    if (extra <= 0)
        return;
    // Rounds up so that an odd count puts the extra one at the left: with 17 instalments, 5 are
    // left over in 3 rows, 13 to 15 at the left and 16 and 17 at the right.
    const int rows = (extra + 1) / 2;
    // The height covers the caption, the rows and a margin: 3 rows give 6 + 13.8 + 1 = 20.8 mm,
    // and the last slot ends at 18.7.
    auto& band = r.addChild(after, 6 + rows * kSlotRow + 1);
    band.setName(QStringLiteral("QRParcelas"));
    label(band, QStringLiteral("QRParcelasCont"), QRectF(1, 0.5, width - 2, 4.5), arial(8, report::Bold),
          QStringLiteral("Parcelas (continuação):"));
    const double half = (width - 2) / 2;
    for (int k = 12; k < order.parcelas.size(); ++k) {
        // The position counts from the first continued instalment, while the slot number passed on
        // keeps counting from the whole list.
        const int i = k - 12;
        const double x = 1 + (i < rows ? 0 : half);
        addSlot(band, order, k + 1, order.parcelas[k], x, 5.5 + (i % rows) * kSlotRow, half - 1);
    }
}

// ---- footer ------------------------------------------------------------------------------------

report::PageFooterBand& addFooter(report::Report& r, const PrintedOrder& order, bool sellerAddressAllowed, double heightMm) {
    // The band is added even when there is no footer text, so the page keeps the same room at the
    // bottom either way.
    auto& band = r.addPageFooter(heightMm);
    band.setName(QStringLiteral("QRBand2"));
    const QString line = footerLine(order, sellerAddressAllowed);
    if (!line.isEmpty())
        label(band, QStringLiteral("QRRodape"), QRectF(0, 0.8, r.page().contentWidth(), 4.5), arial(8, report::Bold), line,
              Qt::AlignHCenter | Qt::AlignVCenter);
    return band;
}

} // namespace order_printing::blocks
