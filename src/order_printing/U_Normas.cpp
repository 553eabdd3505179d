/*
 * Builds an A4 sheet with the conditions of an order, to be signed by the customer and the seller.
 * The constructor reads the company name and the stored rules through the caller's transaction,
 * replaces blank rules with the built-in text and passes both to build. From there on the database
 * is not used: build draws the page header, the customer's data, the rules and the signature area
 * from its two arguments and header_.
 */
#include "order_printing/U_Normas.h"

#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/report/Fonts.h"
#include "platform/report/Report.h"
#include "platform/report/ShapeItems.h"
#include "platform/report/TextItems.h"

namespace {

// 210 mm less 10 mm on either side. It has to change together with the margins set in build, and
// the fixed positions there add up to it as well.
constexpr double kRulesWidth = 190;   // A4 less the margins

// Gives the first column of the first row as text. When the statement finds no row the result is
// an empty string, so callers test for blank text only. The transaction is neither started nor
// ended here; that stays with the caller.
QString firstRulesText(db::Transaction& tr, const QString& sql) {
    db::Statement st(tr, sql);
    st.openCursor();
    const QString text = st.fetch() ? st.value(0).toString() : QString();
    st.closeCursor();
    return text;
}

} // namespace

// The clause numbers are part of the text and nothing renumbers them, so adding or removing a
// clause means correcting the later ones by hand. The line breaks separate the clauses; wrapping
// within a clause is left to the memo.
QString TF_Normas::defaultRules() {
    return QStringLiteral(
        "Normas para execução do pedido\n\n"
        "1. Os valores calculados a partir de medidas de projeto podem variar após a medição no local; "
        "nesse caso valem os preços unitários deste pedido.\n"
        "2. O prazo de entrega começa a contar somente quando:\n"
        "2.1. os detalhes de acabamento estiverem definidos;\n"
        "2.2. os materiais indispensáveis (cubas, torneiras e semelhantes) estiverem entregues na obra;\n"
        "2.3. a obra estiver liberada para a medição;\n"
        "2.4. demolições e serviços de alvenaria necessários serão cobrados à parte;\n"
        "2.5. recortes sob móveis planejados são medidos depois de os móveis instalados.\n"
        "3. Quando a colocação for contratada, a empresa pode contratar e dispensar colocadores terceirizados; "
        "a colocação cobre somente os produtos fornecidos pela empresa.\n"
        "4. Sem colocação contratada, a empresa não faz recortes nem ajustes na obra.\n"
        "5. O rebaixamento de peças para estruturas é cobrado à parte.\n"
        "6. O cliente deve apresentar os projetos com a passagem de tubulações, fiações, vigas e pilares.\n"
        "7. Após a colocação, o cliente passa a ser o responsável pelas peças.\n"
        "8. Os materiais básicos de construção são fornecidos pelo cliente.\n"
        "9. O cliente confere o material entregue e assina o romaneio de entrega; após a entrega, os riscos "
        "correm por conta do cliente.\n"
        "10. O cliente indica a pessoa que receberá o material na obra.\n"
        "11. A garantia segue o Código de Defesa do Consumidor, artigo 26.\n"
        "12. Mármores e granitos são produtos naturais, sujeitos a veios e variações de tonalidade.");
}

// The header is moved into header_ before the body runs, so build must read the member; the
// parameter has been emptied by then.
TF_Normas::TF_Normas(NormasHeader header, db::Transaction& transaction) : header_(std::move(header)) {
    // With several companies on file, the one with the lowest CODIGO gives the name.
    const QString company = firstRulesText(transaction, QStringLiteral("SELECT FIRST 1 NOME FROM EMPRESA ORDER BY CODIGO"));
    QString rules = firstRulesText(transaction, QStringLiteral("SELECT FIRST 1 NORMAS FROM TEXTOS"));
    // Trimming serves the test only: a text of spaces or line breaks counts as none, while a real
    // text is printed exactly as stored.
    if (rules.trimmed().isEmpty())
        rules = defaultRules();
    build(company, rules);
}

void TF_Normas::build(const QString& company, const QString& rules) {
    report::Report& r = report();
    r.setName(QStringLiteral("TF_Normas"));
    r.setTitle(QStringLiteral("Normas para execução do pedido"));
    r.setPage(report::PageSetup::a4().setMargins(10, 10, 10, 10));
    r.previewOptions().minimizeButton = false;
    r.previewOptions().maximizeButton = false;
    const QFont plain = report::font(QStringLiteral("Arial"), 10);
    const QFont bold = report::font(QStringLiteral("Arial"), 10, report::Bold);
    auto label = [](report::Band& band, const QString& name, const QRectF& rect, const QFont& font,
                    const QString& text) -> report::Label& {
        auto& l = band.addNamed<report::Label>(name, rect, text);
        l.setFont(font);
        return l;
    };
    const NormasHeader& h = header_;
    // A column that is not in the customer's row gives an empty string, so the label then prints
    // its caption alone.
    auto customer = [&h](const char* column) { return h.clienteRow.value(QString::fromLatin1(column)).toString(); };

    // The right-hand column fills the band completely: the page number starts at 19.5 and is 4.5
    // high, which ends at 24. One more line there needs a taller band.
    auto& header = r.addPageHeader(24);
    header.setName(QStringLiteral("QRBand1"));
    header.setBorder(report::Border{report::Bottom});
    label(header, QStringLiteral("QREmpresa"), QRectF(0, 1, 125, 8), report::font(QStringLiteral("Arial"), 14, report::Bold), company);
    label(header, QStringLiteral("QRTitulo"), QRectF(0, 12, 125, 6), report::font(QStringLiteral("Arial"), 12, report::Bold),
          QStringLiteral("NORMAS PARA EXECUÇÃO DO PEDIDO"));
    label(header, QStringLiteral("QRTipo"), QRectF(130, 1, 60, 5), bold, h.pedido ? QStringLiteral("PEDIDO") : QStringLiteral("ORÇAMENTO"));
    label(header, QStringLiteral("QRNumero"), QRectF(130, 6, 60, 4.5), plain, QStringLiteral("Numero.: ") + h.numero);
    label(header, QStringLiteral("QRData"), QRectF(130, 10.5, 60, 4.5), plain, QStringLiteral("Data ") + h.data);
    // The print date and the page number are supplied by the report itself, unlike the document's
    // date above, which is the text handed in by the window.
    header.addNamed<report::SystemData>(QStringLiteral("QRDtImp"), QRectF(130, 15, 60, 4.5), report::SystemData::Kind::Date,
                                        QStringLiteral("Dt.Imp. ")).setFont(plain);
    header.addNamed<report::SystemData>(QStringLiteral("QRPagina"), QRectF(130, 19.5, 60, 4.5), report::SystemData::Kind::PageNumber,
                                        QStringLiteral("Pag.: ")).setFont(plain);

    auto& title = r.addTitle(24);
    title.setName(QStringLiteral("QRBand2"));
    label(title, QStringLiteral("QRCliente"), QRectF(0, 2, kRulesWidth, 4.5), plain, QStringLiteral("Nome do Cliente: ") + h.cliente);
    // The two phone labels share the row: 95 mm, a gap of 2 and 93 mm make up the 190 of
    // kRulesWidth.
    label(title, QStringLiteral("QRTelefone"), QRectF(0, 7, 95, 4.5), plain, QStringLiteral("Telefone............: ") + customer("CLI_TELEFONE"));
    label(title, QStringLiteral("QRCelular"), QRectF(97, 7, 93, 4.5), plain, QStringLiteral("Celular: ") + customer("CLI_CELULAR"));
    label(title, QStringLiteral("QREndereco"), QRectF(0, 12, kRulesWidth, 4.5), plain, QStringLiteral("Endereço...........: ") + customer("CLI_END_COB"));
    label(title, QStringLiteral("QRProfissional"), QRectF(0, 17, kRulesWidth, 4.5), plain, QStringLiteral("Profissional ") + h.arquiteto);

    // The rules grow with their text and go on over the next pages.
    auto& body = r.addChild(title, 10);
    body.setName(QStringLiteral("QRBand3"));
    // The 8 mm is only a starting height. Word wrap keeps the text within the page width and
    // auto-stretch makes the memo taller; with either one off, a long text would be cut.
    auto& memo = body.addNamed<report::Memo>(QStringLiteral("QRNormas"), QRectF(0, 1, kRulesWidth, 8), rules);
    memo.setFont(plain);
    memo.setWordWrap(true);
    memo.setAutoStretch(true);

    auto& summary = r.addSummary(40);
    summary.setName(QStringLiteral("QRBand4"));
    label(summary, QStringLiteral("QRDataAssinatura"), QRectF(0, 6, 100, 5), plain, QStringLiteral("Data:  _____/_____/_________"));
    // Two signature lines of 85 mm with 20 mm between them fill the width. The names are placed 1
    // mm below, each with the left edge and width of its line.
    summary.add<report::Line>(QRectF(0, 28, 85, 0));
    summary.add<report::Line>(QRectF(105, 28, 85, 0));
    label(summary, QStringLiteral("QRAssinaCliente"), QRectF(0, 29, 85, 4.5), plain, h.cliente);
    label(summary, QStringLiteral("QRAssinaVendedor"), QRectF(105, 29, 85, 4.5), plain, h.vendedor);
}
