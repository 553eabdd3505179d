/*
 * Lays out the printed sheets that accompany an order: the conference report, the quality check
 * list, the control sheet and the production control list. Each constructor builds its whole
 * layout, adding bands to the report and placing labels, rules and frames at fixed millimetre
 * positions. Most texts come from the PrintedOrder, which is moved into the base class first and
 * read back through order_. The conference report also reads room and item queries, through
 * expressions evaluated while it prints. The production control list instead fetches its amounts
 * during construction and keeps them as finished label texts.
 */
#include "order_printing/CompanionSheets.h"

#include "order_printing/PrintedBlocks.h"

#include "platform/db/Query.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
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

// The printable width in millimetres: an A4 sheet is 210 wide, less the 10 mm left and right
// margins set in setUpPage. Change the margins and this has to follow, because the right-hand
// cells are measured back from it.
constexpr double kA4Width = 190;

// Called from the OrderSheet constructor, so the sheets built on that class share one page size
// and one set of margins.
void setUpPage(report::Report& r, const QString& formName, const QString& title) {
    r.setName(formName);
    r.setTitle(title);
    r.setPage(report::PageSetup::a4().setMargins(10, 10, 10, 10));
}

// Name, the sheet's title under it, and the document's kind, number and dates in the box.
HeaderSpec sheetHeader(const PrintedOrder& o, const QStringList& subtitles, bool time) {
    // Starts from the standard header and overrides only the fields assigned below; the rest keeps
    // its standard value.
    HeaderSpec spec = standardHeader();
    spec.logo = false;
    spec.subtitles = subtitles;
    spec.subtitleFont = arial(11, report::Bold | report::Italic);
    spec.lines = {kindLine(o, 0, 0), numberLine(o, 0, 1), dateLine(o, 0, 2), printDateLine(1, 0)};
    // The conference report asks for the print time as well; the check list does not.
    if (time)
        spec.lines << printTimeLine(1, 1);
    return spec;
}

// A caption followed by dots up to the width, as the check list prints its points.
QString dotted(const QString& text, const QFont& font, double width) {
    // The opening mark and the space after the text are measured together with it, so the dots
    // fill only what is really left.
    const QString start = QStringLiteral("* ") + text + QLatin1Char(' ');
    const double dot = report::textWidth(font, QStringLiteral("."));
    // Rounding down and dropping one more dot keeps the line inside the width. With a width of
    // 140, a start of 60.5 and a dot of 0.8, 79.5 / 0.8 gives 99, less one is 98 dots, ending at
    // 138.9. A font that reports no dot width gives no dots instead of a division by zero.
    const int dots = dot > 0 ? static_cast<int>((width - report::textWidth(font, start)) / dot) - 1 : 0;
    // A text already wider than the space makes the count negative; it is raised to zero and the
    // text is returned whole, without dots.
    return start + QString(std::max(dots, 0), QLatin1Char('.'));
}

} // namespace

// ---- the conference report ---------------------------------------------------------------------

TF_Conferencia::TF_Conferencia(PrintedOrder order, db::Transaction& transaction)
    : OrderPrintForm(std::move(order), transaction, QStringLiteral("TF_Conferencia"), QStringLiteral("Relatório de Conferencia")) {
    // The constructor's parameter has been moved from by now, so everything below must read
    // order_. The expressions further down capture neither this reference nor any other local by
    // reference, since they run after the constructor has returned.
    const PrintedOrder& o = order_;
    report::Report& r = report();
    const double w = width();
    addHeader(r, o.empresa, sheetHeader(o, {QStringLiteral("Relatório de Conferência")}, true));

    auto& title = r.addTitle(44);
    title.setName(QStringLiteral("QRBand3"));
    // The y that addRows returns is where the next rule and rows are placed, so customer rows
    // added or removed shift what follows. The band's height of 44 does not shift with them and
    // has to stay large enough.
    double y = addRows(title, 1, billingCustomerRows(o.cliente, w), arial(10), 5);
    rule(title, y + 1, 0, w);
    y = addRows(title, y + 2, {architectRow(o, w)}, arial(10), 5);
    rule(title, y + 1, 0, w);

    // The rooms drive this detail band and the items drive the sub-detail attached to it below,
    // which is how the item lines come out under the heading of their room.
    auto& room = r.addDetail(&rooms(), 12);
    room.setName(QStringLiteral("QRBand4"));
    // The room's name is asked for as the band prints, not now, because it changes with each room.
    // The expression holds this, so the form has to stay alive as long as its report is printed.
    expression(room, QStringLiteral("QRAmbiente"), QRectF(0, 1, 120, 5), arial(10, report::Bold | report::Underline),
               [this] { return currentRoom(); });
    addCheckHeading(room, 7, {QStringLiteral("Total:")});

    auto& line = r.addSubDetail(room, &items(), 10);
    line.setName(QStringLiteral("QRSubDetail1"));
    // A pointer to the query is taken so that the lambda can copy it; capturing a local by
    // reference would leave it dangling once the constructor ends.
    db::Query* itens = &items();
    auto value = [itens](const char* column) {
        return itens->isActive() && !itens->isEmpty() ? itens->fieldByName(QString::fromLatin1(column)).value() : QVariant();
    };
    addCheckLine(line, value);
    // The area of a piece with measures, the plain quantity otherwise.
    expression(line, QStringLiteral("QRTotal"), QRectF(168, 0.5, 22, 4.5), arial(10, report::Bold), [value] {
        const double qtde = value("QTDE").toDouble();
        // A piece of 2.5 by 0.6 with a quantity of 2 totals 3.00. If either measure is null or
        // zero the product is zero, and the line shows the quantity, 2.00, instead. The column can
        // therefore mix areas and plain counts.
        const double area = value("COMPRIMENTO").toDouble() * value("LARGURA").toDouble() * qtde;
        return text::formatFloat(QStringLiteral("#####,0.00"), area > 0 ? area : qtde);
    }, Qt::AlignRight | Qt::AlignVCenter);

    auto& summary = r.addSummary(3);
    summary.setName(QStringLiteral("QRBand5"));
    rule(summary, 1, 0, w);
}

// ---- sheets without work rows -----------------------------------------------------------------

OrderSheet::OrderSheet(PrintedOrder order, const QString& formName, const QString& title) : order_(std::move(order)) {
    // Runs before the body of any derived constructor, so page, name and title are already set
    // when a sheet starts adding its bands.
    setUpPage(report(), formName, title);
}

const QVector<TF_Check_L::Section>& TF_Check_L::sections() {
    // Built on the first call and shared from then on, so callers may hold the reference. The
    // texts are printed exactly as written here, and the order of sections and points is the order
    // on paper; it also decides the numbers in the label names.
    static const QVector<Section> all = {
        {QStringLiteral("ESCADAS:"),
         {QStringLiteral("Degraus estão nivelados"), QStringLiteral("Espelhos estão nívelados"), QStringLiteral("Rejunte bem feito"),
          QStringLiteral("Encontros das meia esquadrias estão bem feitos"), QStringLiteral("Pingadeiras estão com medidas padronizadas"),
          QStringLiteral("Boas Condições de higiene, limpeza e organização")}},
        {QStringLiteral("PIAS, LAVATÓRIOS E BANCADAS"),
         {QStringLiteral("Perfeitamente niveladas"), QStringLiteral("Frontões fixados"),
          QStringLiteral("A altura esta de acordo com a que foi estabelecida."), QStringLiteral("Rejunte bem feito"),
          QStringLiteral("Fixação da pai bem feita"), QStringLiteral("A quantidade dos suportes de fixação obedecem ao estabelecido"),
          QStringLiteral("Boas condições de higiene, limpeza e organização")}},
        {QStringLiteral("PISOS E FACHADAS"),
         {QStringLiteral("Alinhamento das juntas obedecem aos critérios de qualidade"),
          QStringLiteral("Nivelamento e queda de água de acordo com estabelecidos"),
          QStringLiteral("Os rejuntamentos estão uniformes e bem acabados"), QStringLiteral("Boas condições de higiene, limpeza e organização")}},
        {QStringLiteral("PEITORIS"),
         {QStringLiteral("Junta das peças estão devidamente nivelados"),
          QStringLiteral("O grau de declividade obedecem aos critérios estabelecidos"),
          QStringLiteral("Os rejuntamentos estão uniformes e bem acabados"), QStringLiteral("Boas condições de higiene, limpeza e organização")}},
        {QStringLiteral("BANHEIRO, PISO BOX, PISO CIRCULAÇÃO, SOLEIRA, BITHS E RODAPÉ"),
         {QStringLiteral("Perfeitamente nivelados"), QStringLiteral("Frontões fixados"),
          QStringLiteral("A altura estade acordo com a que foi estabelecida em projeto"), QStringLiteral("Rejunte bem feito"),
          QStringLiteral("Fixação da banheira de acordo com projeto"),
          QStringLiteral("A quantidadede suportes de fixação obedecem  ao estabelecido"),
          QStringLiteral("Boas condições gerais de higiene, limpeza e organização")}},
        {QStringLiteral("DANOS"),
         {QStringLiteral("Danos no piso"), QStringLiteral("Danos elétricos"), QStringLiteral("Danos hidráulicos"), QStringLiteral("Danos pessoais"),
          QStringLiteral("Cumpriu os horários determinados")}},
    };
    return all;
}

TF_Check_L::TF_Check_L(PrintedOrder order) : OrderSheet(std::move(order), QStringLiteral("TF_Check_L"), QStringLiteral("Check List")) {
    const PrintedOrder& o = order_;
    report::Report& r = report();
    const double w = kA4Width;
    HeaderSpec header = sheetHeader(o, {QStringLiteral("Check List - Qualidade de Colocação")}, false);
    // The start date line placed below ends at 19.5 + 4.4 = 23.9, so a header of 24 just holds it.
    header.height = 24;
    addHeader(r, o.empresa, header);
    // The page header exists only once addHeader has run; dereferencing it earlier would have
    // nothing to point at.
    auto& header2 = *r.pageHeader();
    label(header2, QStringLiteral("QRDataPrevista"), QRectF(1, 19.5, 110, 4.4), arial(9, report::Bold),
          QStringLiteral("Data Prevista de Início:"));

    auto& title = r.addTitle(30);
    title.setName(QStringLiteral("QRBand3"));
    // Each inner list is one printed row, and each cell gives its name, text, left edge and width.
    // On the telephone row the cells start at 1, 73 and 130, and the last one takes the remaining
    // width, w - 131.
    const double y = addRows(title, 1, {
        {{QStringLiteral("QRCliente"), QStringLiteral("Nome do Cliente: ") + o.clienteDigitado, 1, w - 2}},
        {{QStringLiteral("QRTelefone"), QStringLiteral("Telefone............: ") + o.clienteText("CLI_TELEFONE"), 1, 70},
         {QStringLiteral("QRCelular"), QStringLiteral("Celular: ") + o.clienteText("CLI_CELULAR"), 73, 55},
         {QStringLiteral("QRFax"), QStringLiteral("Fax: ") + o.clienteText("CLI_FAX"), 130, w - 131}},
        {{QStringLiteral("QREndereco"), QStringLiteral("Endereço...........: ") + o.clienteText("CLI_ENDERECO"), 1, w - 2}},
        {{QStringLiteral("QRProfissional"), QStringLiteral("Profissional ") + o.arquiteto, 1, w - 2}},
        {{QStringLiteral("QRColocador"),
          QStringLiteral("Colocador: |_________________________________________________________|"), 1, 130},
         {QStringLiteral("QRTermino"), QStringLiteral("Término: ____/____/________"), 133, w - 134}},
    }, arial(9), 5);
    rule(title, y + 1.5, 0, w);

    // The points to check, each with its answer boxes.
    auto& body = r.addSummary(10);
    body.setName(QStringLiteral("QRBand5"));
    const QFont font = arial(8);
    const QFont bold = arial(8, report::Bold);
    // The running y inside the band: each label is placed at it and then moves it down, so the
    // height needed is known only at the end.
    double line = 1;
    int n = 0;
    for (const Section& s : sections()) {
        label(body, QStringLiteral("QRSecao%1").arg(++n), QRectF(1, line, w - 2, 4.2), bold, s.caption);
        line += 4.2;
        int i = 0;
        for (const QString& item : s.items) {
            // The point number restarts in each section, so the name carries both: the third point
            // of the second section is QRItem2_3, and its answer is QRItem2_3Resposta.
            const QString name = QStringLiteral("QRItem%1_%2").arg(n).arg(++i);
            // The width and font given to dotted must be those of the label, or the dots would
            // stop short or be cut. The label ends at 4 + 140 = 144, clear of the answer boxes at
            // 150.
            label(body, name, QRectF(4, line, 140, 4.2), font, dotted(item, font, 140));
            label(body, name + QStringLiteral("Resposta"), QRectF(150, line, w - 151, 4.2), font, QStringLiteral("(  ) Sim   (  ) Não"));
            line += 4.2;
        }
    }
    line += 1.5;
    label(body, QStringLiteral("QRObsGerente"), QRectF(1, line, w - 2, 4.5), bold,
          QStringLiteral("OBSERVAÇÃO DO GERENTE DE COLOCAÇÃO E QUALIDADE:"));
    line += 5;
    // Two empty lines for handwriting, 6 mm apart. The step is in the loop header, so line ends up
    // 12 mm lower, ready for the signature row.
    for (int k = 0; k < 2; ++k, line += 6)
        rule(body, line + 4.5, 1, w - 2);
    label(body, QStringLiteral("QRGerente"), QRectF(1, line + 2, w - 2, 4.5), font,
          QStringLiteral("GERENTE DE OBRAS______________________________________             _______/______/_________"));
    // Replaces the provisional height of 10. The 6 captions and 33 points take 39 x 4.2 = 163.8,
    // which brings line to 183.3 after the remarks, and the band to 190.3. With the header of 24
    // and the title of 30 that makes 244.3 of the 277 mm between the margins, so about seven more
    // points fit on the page.
    body.setHeight(line + 7);
}

// ---- the control sheet -------------------------------------------------------------------------

TF_Conven::TF_Conven(PrintedOrder order) : OrderSheet(std::move(order), QStringLiteral("TF_Conven"), QStringLiteral("Controle de Vendas")) {
    const PrintedOrder& o = order_;
    report::Report& r = report();
    const double w = kA4Width;
    const QFont font = arial(9);
    const QFont bold = arial(10, report::Bold);
    const QString money = QStringLiteral("###########,0.00");
    // This band has no height of its own; it is the parent of the five child bands below, which
    // hold the content and let a block be switched off without moving the coordinates inside the
    // others.
    auto& sheet = r.addTitle(0);
    sheet.setName(QStringLiteral("QRBand1"));

    auto& sales = r.addChild(sheet, 30);
    sales.setName(QStringLiteral("QRVendas"));
    // The flag is compared as text: only "1" prints the sales block, and an empty or different
    // value leaves it out.
    sales.setEnabled(o.fichaControle == QLatin1String("1"));
    label(sales, QStringLiteral("QRVendasTitulo"), QRectF(0, 0.5, w, 5), bold, QStringLiteral("CONTROLE DE VENDAS"));
    addRows(sales, 6, {
        {{QStringLiteral("QRVendedor"), QStringLiteral("Vendedor..: ") + o.vendedor, 1, 90},
         {QStringLiteral("QRDataVenda"), QStringLiteral("Data da Venda: ") + o.data, 93, 50},
         {QStringLiteral("QRPedido"), QStringLiteral("Nº Pedido: ") + o.numero, 145, w - 146}},
        {{QStringLiteral("QRCliente"), QStringLiteral("Nome do Cliente: ") + o.clienteDigitado, 1, w - 2}},
        {{QStringLiteral("QRArquiteto"), QStringLiteral("Arquiteto: ") + o.arquiteto, 1, w - 2}},
        {{QStringLiteral("QRValorVenda"), QStringLiteral("Valor da Venda.: ") + text::formatFloat(money, o.totalGeral), 1, 62},
         {QStringLiteral("QRComissao"), QStringLiteral("Comissão: ") + text::formatFloat(money, o.comissao), 65, 60},
         {QStringLiteral("QRDesconto"), QStringLiteral("Desconto: ") + text::formatFloat(money, o.desconto), 127, w - 128}},
    }, font, 5);
    rule(sales, 28.5, 0, w);

    auto& quality = r.addChild(sheet, 52);
    quality.setName(QStringLiteral("QRQualidade"));
    label(quality, QStringLiteral("QREmpresa"), QRectF(0, 0.5, 120, 7), arial(14, report::Bold), o.empresa.nome);
    label(quality, QStringLiteral("QRSite"), QRectF(122, 1.5, w - 122, 5), font, QStringLiteral("Site:  ") + o.empresa.site);
    label(quality, QStringLiteral("QRQualidadeTitulo"), QRectF(0, 9, w, 5), bold, QStringLiteral("CONTROLE DE QUALIDADE"));
    addRows(quality, 15, {{{QStringLiteral("QRQualidadeCliente"), QStringLiteral("Nome do Cliente: ") + o.clienteDigitado, 1, 120},
                           {QStringLiteral("QRQualidadeTelefone"), QStringLiteral("Telefone: ") + o.clienteText("CLI_TELEFONE"), 123, w - 124}}},
            font, 5);
    const QStringList checks = {QStringLiteral("Acabamento"), QStringLiteral("Corte"), QStringLiteral("Projeto"),
                                QStringLiteral("Quantidade de Peças"), QStringLiteral("Polimento"), QStringLiteral("Polimento de Bordas")};
    for (int i = 0; i < checks.size(); ++i) {
        // Fills three columns, row by row; i / 3 must stay an integer division. The fifth check, i
        // = 4, goes to column 1 and row 1, at x = 63 and y = 28. Three columns of 63 take 189 of
        // the 190 mm.
        const double x = (i % 3) * 63;
        const double y = 22 + (i / 3) * 6;
        quality.add<report::Frame>(QRectF(x + 1, y + 0.5, 3.5, 3.5));
        label(quality, QStringLiteral("QRCheck%1").arg(i + 1), QRectF(x + 6, y, 56, 4.5), font, checks[i]);
    }
    // The two signatures mirror each other, the left one from 5 to 85 and the right one from 105
    // to 185.
    addSignature(quality, QStringLiteral("QRMotorista"), 5, 44, 80, QStringLiteral("Motorista/Entregador"));
    addSignature(quality, QStringLiteral("QRGerenteProducao"), w - 85, 44, 80, QStringLiteral("Gerente de Produção"));

    auto& outsourced = r.addChild(sheet, 62);
    outsourced.setName(QStringLiteral("QRColocacao"));
    // The block for the outsourced installation prints only when the order carries a labour amount
    // above zero.
    outsourced.setEnabled(o.maoDeObra > 0);
    rule(outsourced, 1, 0, w);
    label(outsourced, QStringLiteral("QRColocacaoTitulo"), QRectF(0, 2, w, 5), bold, QStringLiteral("CONTROLE DO SERVIÇO TERCERIZADO DE COLOCAÇÃO"));
    // The customer's name is taken from CLI_NOME here, while the blocks above print
    // clienteDigitado, so the two may differ on the same sheet. The delivery date has a caption
    // and no value, leaving its space blank on paper.
    const double y = addRows(outsourced, 8, {
        {{QStringLiteral("QRColPedido"), QStringLiteral("Nº Pedido: ") + o.numero, 1, 60},
         {QStringLiteral("QRColEntrega"), QStringLiteral("Data da Entrega: "), 63, w - 64}},
        {{QStringLiteral("QRColCliente"), QStringLiteral("Nome do Cliente: ") + o.clienteText("CLI_NOME"), 1, w - 2}},
        {{QStringLiteral("QRColEndereco"), QStringLiteral("Endereço: ") + o.clienteText("CLI_ENDERECO"), 1, w - 2}},
        {{QStringLiteral("QRColBairro"), QStringLiteral("Bairro: ") + o.clienteText("CLI_BAIRRO"), 1, 70},
         {QStringLiteral("QRColCidade"), QStringLiteral("Cidade: ") + o.clienteText("CLI_CIDADE"), 73, 60},
         {QStringLiteral("QRColFones"), QStringLiteral("Fones: ") + o.clienteText("CLI_TELEFONE"), 135, w - 136}},
        {{QStringLiteral("QRColVendedor"), QStringLiteral("Vendedor: ") + o.vendedor, 1, 90},
         {QStringLiteral("QRColArquiteto"), QStringLiteral("Arquiteto: ") + o.arquiteto, 93, w - 94}},
    }, font, 5);
    label(outsourced, QStringLiteral("QRClassificacao"), QRectF(1, y + 1, 50, 4.5), font, QStringLiteral("Classificação dos Serviços:"));
    const QStringList grades = {QStringLiteral("Otimo"), QStringLiteral("Bom"), QStringLiteral("Regular"), QStringLiteral("Ruim")};
    for (int i = 0; i < grades.size(); ++i) {
        // The boxes stand at 54, 84, 114 and 144, to the right of the caption, which ends at 51. A
        // fifth grade would start at 174 and its label would run past the 190 mm width.
        const double x = 54 + i * 30;
        outsourced.add<report::Frame>(QRectF(x, y + 1.5, 3.5, 3.5));
        label(outsourced, QStringLiteral("QRGrau%1").arg(i + 1), QRectF(x + 5, y + 1, 24, 4.5), font, grades[i]);
    }
    // Both signatures hang from y, the end of the rows above, so a row added there pushes them
    // down and the band's height of 62 must be checked again.
    addSignature(outsourced, QStringLiteral("QRVistoCliente"), 5, y + 16, 85, o.clienteText("CLI_NOME"),
                 {QStringLiteral("Visto de Aceito e Padrão de Qualidade")});
    addSignature(outsourced, QStringLiteral("QRNomeColocador"), w - 90, y + 16, 85, QStringLiteral("Nome do Colocador"));

    auto& value = r.addChild(sheet, 6);
    value.setName(QStringLiteral("QRValorColocacao"));
    // Controlled by its own flag, separate from the labour block above: either one can print
    // without the other.
    value.setEnabled(o.verColo == QLatin1String("1"));
    // The index is applied as a percentage of the labour amount: 1500.00 with an index of 80
    // prints 1,200.00, in whatever separators the format uses.
    label(value, QStringLiteral("QRValorColocacaoTexto"), QRectF(1, 0.5, 120, 5), arial(9, report::Bold),
          QStringLiteral("Valor da Colocação: ") +
              text::formatFloat(QStringLiteral("##########,0.00"), o.maoDeObra * o.indiceColocacao / 100));

    auto& foot = r.addChild(sheet, 24);
    foot.setName(QStringLiteral("QRRodapeControle"));
    auto& paid = label(foot, QStringLiteral("QRTercerizado"), QRectF(1, 1, w - 2, 9), font,
                       QStringLiteral("O tercerizado, somente receberá a quantia determinada neste controle, após termino integral dos "
                                      "serviços, e com aceite do cliente ou responsável pela obra, e ainda, com este controle em mãos."),
                       Qt::AlignLeft | Qt::AlignTop);
    // The sentence is too long for one line, so it has to wrap inside its 9 mm box; the next label
    // starts at 11, just below it.
    paid.setWordWrap(true);
    label(foot, QStringLiteral("QRAssinante"), QRectF(1, 11, w - 2, 4.5), font,
          QStringLiteral("Obs.:- No caso do assinante não ser o cliente, informar o nome com RG na linha abaixo:"));
    rule(foot, 21, 1, w - 2);
}

// ---- the production control list ----------------------------------------------------------------

const std::array<TF_Contpro::Role, 16>& TF_Contpro::roles() {
    // The position in this list is part of the data: counted from 1, it forms the key searched in
    // PRODUCAO. Reordering or inserting an entry would make the roles after it look up another
    // role's rows, so a new role belongs at the end, with the array size and the loop limit in the
    // constructor raised too.
    static const std::array<Role, 16> all = {{{"Serrador", "SERRADOR"},
                                              {"Aj. Serra", "AJ_SERRA"},
                                              {"Acabador", "ACABADOR"},
                                              {"Motorista", "MOTORISTA"},
                                              {"Polidor", "POLIDOR"},
                                              {"Polidor de Borda", "POLIDORBOR"},
                                              {"Ajudante Geral", "AJ_GERAL"},
                                              {"Ajundante de Entrega", "AJ_ENTREGA"},
                                              {"Medidor", "MEDIDOR"},
                                              {"Gerente de Produção", "GERENTE"},
                                              {"Almoxarife", "ALMOXARIFE"},
                                              {"Op. Ponte Rolante", "OPERADOR"},
                                              {"Gerente de Obra", "GERENTEOB"},
                                              {"Telefonista", "TELEFONISTA"},
                                              {"Financeiro", "FINANCEIRO"},
                                              {"Auxiliar de Serviços", "AUXILIARSE"}}};
    return all;
}

// Document 1234 and role 3 give "1234/3". The role is the position counted from 1 and is not
// padded with zeros.
QString TF_Contpro::key(const QString& numero, int role) { return numero + QLatin1Char('/') + QString::number(role); }

TF_Contpro::TF_Contpro(PrintedOrder order, db::Transaction& transaction)
    : OrderSheet(std::move(order), QStringLiteral("TF_Contpro"), QStringLiteral("Controle de Produção")) {
    const PrintedOrder& o = order_;
    report::Report& r = report();
    const double w = kA4Width;
    auto& header = r.addPageHeader(units96ToMm(56));
    header.setName(QStringLiteral("QRBand1"));
    header.setBorder(report::Border{report::Bottom});
    label(header, QStringLiteral("QREmpresa"), QRectF(0, 0.5, w, 6.5), arial(14, report::Bold), o.empresa.nome);
    label(header, QStringLiteral("QRCliente"), QRectF(0, 7.5, 110, 5), arial(10, report::Bold), o.clienteDigitado);
    label(header, QStringLiteral("QRTitulo"), QRectF(112, 7.5, w - 112, 5), arial(10, report::Bold | report::Italic),
          QStringLiteral("Para Lançamento de Comissão Pós Venda"), Qt::AlignRight | Qt::AlignVCenter);

    // With neither a query nor a height, this band is only the carrier for the sixteen sub-detail
    // bands added in the loop.
    auto& pass = r.addDetail(nullptr, 0);
    pass.setName(QStringLiteral("QRBand3"));
    // Each role's amount, located by its exact key; a role prints when it has 0.01 or more.
    const QString numero = o.numero;
    for (int n = 1; n <= 16; ++n) {
        // The key counts roles from 1 and the array from 0, hence the subtraction. A column name
        // cannot be a bound parameter, so it is placed in the SQL text; it comes from the fixed
        // list in roles(), while the key is bound.
        const Role& role = roles()[static_cast<size_t>(n - 1)];
        // A key longer than the column (a document of eight digits or more) matches no row, and is
        // no error.
        db::Statement st(transaction, QStringLiteral("SELECT FIRST 1 %1 FROM PRODUCAO WHERE N_VENDA = CAST(:K AS VARCHAR(24)) ORDER BY CODIGO")
                                          .arg(QString::fromLatin1(role.column)));
        st.bind(QStringLiteral("K"), key(numero, n));
        st.openCursor();
        // If several rows share the key, the one with the lowest CODIGO supplies the amount; they
        // are not added up. When there is no row, the QVariant stays invalid.
        const QVariant amount = st.fetch() ? st.value(0) : QVariant();
        st.closeCursor();
        auto& band = r.addSubDetail(pass, nullptr, units96ToMm(61));
        band.setName(QStringLiteral("QRSubDetail%1").arg(n));
        band.setEnabled(!amount.isNull() && amount.isValid() && amount.toDouble() >= 0.01);
        const QFont bold = arial(10, report::Bold);
        label(band, QStringLiteral("QRChave%1").arg(n), QRectF(0, 1, 30, 5), bold, key(numero, n));
        // The captions are stored as plain char text with accents, so they must be decoded as
        // UTF-8; the column names are plain ASCII.
        label(band, QStringLiteral("QRFuncao%1").arg(n), QRectF(32, 1, 60, 5), bold, QString::fromUtf8(role.caption));
        label(band, QStringLiteral("QRValor%1").arg(n), QRectF(130, 1, w - 130, 5), arial(10),
              QStringLiteral("Valor: ") + text::formatFloat(QStringLiteral("#########,0.00"), amount.toDouble()),
              Qt::AlignRight | Qt::AlignVCenter);
        // Code, name and date are left as blanks to be filled in by hand under the role and its
        // amount.
        label(band, QStringLiteral("QRCodigoNome%1").arg(n), QRectF(0, 8, 130, 5), arial(10),
              QStringLiteral("Código:________ Nome:_______________________"));
        label(band, QStringLiteral("QRDataFuncao%1").arg(n), QRectF(132, 8, w - 132, 5), arial(10), QStringLiteral("____/____/______"));
        rule(band, 15.5, 0, w);
    }
}

} // namespace order_printing
