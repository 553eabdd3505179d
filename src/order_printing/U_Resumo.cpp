/*
 * Prints the internal summary of one sale: its lines grouped by product line, then an analysis of
 * sale, cost and result. The constructor prepares the two queries and build() lays out the bands,
 * whose functions read header_, the queries and analysis_ while printing. A run first creates a
 * new analysis_, loads the company, the parameters and the financing rates, and opens the queries;
 * each printed line is then added to analysis_, and the closing band reads the totals from it.
 * This order matters, since analysis_ is null until a run has begun.
 */
#include "order_printing/U_Resumo.h"

#include "order_printing/RoomWorkRows.h"

#include "platform/db/Query.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/report/Fonts.h"
#include "platform/report/Preview.h"
#include "platform/report/Report.h"
#include "platform/report/ShapeItems.h"
#include "platform/report/TextItems.h"
#include "platform/text/Format.h"

#include <functional>
#include <tuple>

using order_printing::SaleAnalysis;
using order_printing::SummaryLine;

namespace {

// The 210 of an A4 page less the margin of 10 on either side that build() sets.
constexpr double kSummaryWidth = 190;
const QString kMoney = QStringLiteral("############,0.00");

QString money(double v) { return text::formatFloat(kMoney, v); }

// Turns a line code into its group heading: "2" gives the resale heading. An unknown or empty code
// gives an empty heading, so the group still prints, without a name.
QString lineHeading(const QString& linha) {
    if (linha == QLatin1String("1"))
        return QStringLiteral("MATERIA PRIMA");
    if (linha == QLatin1String("2"))
        return QStringLiteral("PRODUTOS DE REVENDA");
    if (linha == QLatin1String("3"))
        return QStringLiteral("SERVIÇOS");
    if (linha == QLatin1String("4"))
        return QStringLiteral("MÃO DE OBRA");
    return {};
}

} // namespace

// The transaction is kept by reference and used again at the start of each run, so it has to
// outlive the object. report_ is declared after both queries and is therefore destroyed before
// them, while the pointers its bands hold are still good.
TF_Resumo::TF_Resumo(ResumoHeader header, db::Transaction& transaction)
    : header_(std::move(header)), transaction_(transaction), tAmbiente_(std::make_unique<db::Query>(transaction)),
      tMovitemp_(std::make_unique<db::Query>(transaction)), report_(std::make_unique<report::Report>()) {
    // The "rooms" of the shared helpers are product lines here: :NOME is compared with LINHA. The
    // LEFT JOIN keeps lines without a registered product. A code such as "12A" makes the CASE give
    // null, so it matches no product and PRODUTO comes back null. The pattern stops at nine digits
    // because 999999999 still fits a 32-bit INTEGER, while a ten-digit code could overflow the
    // cast.
    order_printing::prepareRoomRows(*tAmbiente_, *tMovitemp_, QStringLiteral(
        "SELECT M.N_FABRICANTE, M.DESCRICAO, M.COD_PRODUTO, M.QTDE, M.QTDE_M2, M.UM, M.TOTAL_VISTA, M.LINHA, M.PR_CUSTO, "
        "M.PR_FRETE, M.PR_ICMS_D, P.CODIGO AS PRODUTO, P.ORIGEM, P.CUSTO, P.PERDA, P.IPI, P.ICMS_D, P.POLIMENTO "
        // A code is text on the item and may be no number at all: only a number is looked up, by the
        // register's key.
        "FROM X_MOVITEMP1 M LEFT JOIN PRODUTOS P ON P.CODIGO = "
        "CASE WHEN M.COD_PRODUTO SIMILAR TO '[0-9]{1,9}' THEN CAST(M.COD_PRODUTO AS INTEGER) END "
        "WHERE M.USUARIO = :USUARIO AND M.LINHA = :NOME ORDER BY M.COD1"));
    build();
}

TF_Resumo::~TF_Resumo() = default;

// Copies the row tMovitemp_ stands on into the form SaleAnalysis takes, so it is meant to be
// called while the item band prints. Null numbers become 0 and null texts become empty through the
// QVariant conversions.
SummaryLine TF_Resumo::currentLine() {
    db::Query& q = *tMovitemp_;
    auto f = [&q](const char* c) { return q.fieldByName(QString::fromLatin1(c)).value(); };
    SummaryLine l;
    l.linha = f("LINHA").toString();
    l.qtde = f("QTDE").toDouble();
    l.qtdeM2 = f("QTDE_M2").toDouble();
    l.totalVista = f("TOTAL_VISTA").toDouble();
    l.prCusto = f("PR_CUSTO").toDouble();
    l.prFrete = f("PR_FRETE").toDouble();
    l.prIcmsD = f("PR_ICMS_D").toDouble();
    // The joined key decides whether there is a product, not a cost column, because a registered
    // product may have null costs. Without a match, product stays unset, which is different from a
    // product whose costs are all 0. The values are given by position, so their order has to
    // follow the fields of ProductCosts.
    if (!f("PRODUTO").isNull())
        l.product = order_printing::ProductCosts{f("ORIGEM").toString(), f("CUSTO").toDouble(), f("PERDA").toDouble(),
                                                 f("IPI").toDouble(), f("ICMS_D").toDouble(), f("POLIMENTO").toDouble()};
    return l;
}

void TF_Resumo::build() {
    report::Report& r = *report_;
    r.setName(header_.slab ? QStringLiteral("TF_Resumod") : QStringLiteral("TF_Resumo"));
    r.setTitle(QStringLiteral("Resumo"));
    r.setPage(report::PageSetup::a4().setMargins(10, 10, 10, 10));
    r.previewOptions().minimizeButton = false;
    r.previewOptions().maximizeButton = false;
    const QFont plain = report::font(QStringLiteral("Arial"), 9);
    const QFont bold = report::font(QStringLiteral("Arial"), 9, report::Bold);
    // Points into this object, so the header texts are read from header_ at print time. The slab
    // flag is the exception: it shapes the layout and is read while building.
    const ResumoHeader* h = &header_;

    // Runs before the bands print. A new analysis each time keeps a second run from adding the
    // same lines to the old totals.
    r.beforePrint = [this](report::Report&) {
        // The slab summary counts the taxes on the lines as sold.
        analysis_ = std::make_unique<SaleAnalysis>(header_.slab ? 0 : header_.descontoPercent, header_.dolar, header_.euro);
        // Reads the first row of a statement into a vector, which stays empty when there is no
        // row. The callers use value(i), which then gives a null QVariant, so a missing row ends
        // as 0 or empty text instead of an index out of range.
        const auto row = [this](const QString& sql) {
            db::Statement st(transaction_, sql);
            st.openCursor();
            QVector<QVariant> v;
            if (st.fetch())
                for (int i = 0; i < st.columns().size(); ++i)
                    v << st.value(i);
            return v;
        };
        const auto company = row(QStringLiteral("SELECT FIRST 1 NOME FROM EMPRESA ORDER BY CODIGO"));
        empresa_ = company.value(0).toString();
        // Without a PARAM row both figures are 0: any discount above 0 then prints in red, and the
        // fixed cost comes out as 0.
        const auto param = row(QStringLiteral("SELECT FIRST 1 LIMITE_C5, INDICE_COLOCACAO FROM PARAM"));
        limiteC5_ = param.value(0).toDouble();
        indiceColocacao_ = param.value(1).toDouble();
        // Six rates in per cent, for one to six months; financa_[0] belongs to one month. A
        // missing row sets them all to 0, so no rate is left over from an earlier run.
        const auto financa = row(QStringLiteral("SELECT FIRST 1 I1, I2, I3, I4, I5, I6 FROM TAB_FINANCA"));
        for (int i = 0; i < 6; ++i)
            financa_[i] = financa.value(i).toDouble();
        order_printing::openRoomRows(*tAmbiente_, *tMovitemp_);
    };
    // Adds a named text whose function works out the content. It returns the item, so a caller can
    // go on setting it up, as the description does with setFit.
    auto put = [](report::Band& band, const QString& name, const QRectF& rect, const QFont& font,
                   report::Expression::Function f, Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter) -> report::Expression& {
        auto& e = band.addNamed<report::Expression>(name, rect, std::move(f));
        e.setFont(font);
        e.setAlignment(align);
        return e;
    };
    auto fixed = [](report::Band& band, const QRectF& rect, const QFont& font, const QString& caption) {
        band.add<report::Label>(rect, caption).setFont(font);
    };

    auto& header = r.addPageHeader(20);
    header.setName(QStringLiteral("QRBand1"));
    header.setBorder(report::Border{report::Top | report::Bottom});
    // Captures this and not the text, because empresa_ is still empty while the layout is built
    // and is filled at the start of a run.
    put(header, QStringLiteral("QREmpresa"), QRectF(0, 1, 120, 7), report::font(QStringLiteral("Arial"), 14, report::Bold),
         [this] { return empresa_; });
    fixed(header, QRectF(0, 10, 120, 6), report::font(QStringLiteral("Arial"), 11, report::Bold | report::Italic), QStringLiteral("Resumo"));
    put(header, QStringLiteral("QRTipo"), QRectF(135, 1, 55, 4.5), bold, [h] { return h->pedido ? QStringLiteral("PEDIDO") : QStringLiteral("ORÇAMENTO"); });
    put(header, QStringLiteral("QRNumero"), QRectF(135, 5.5, 55, 4.5), plain, [h] { return QStringLiteral("Numero.: ") + h->numero; });
    put(header, QStringLiteral("QRData"), QRectF(135, 10, 55, 4.5), plain, [h] { return QStringLiteral("Data ") + h->data; });
    header.addNamed<report::SystemData>(QStringLiteral("QRDtImp"), QRectF(135, 14.5, 55, 4.5), report::SystemData::Kind::Date,
                                        QStringLiteral("Dt.Imp. ")).setFont(plain);

    auto& title = r.addTitle(16);
    title.setName(QStringLiteral("QRBand3"));
    put(title, QStringLiteral("QRCliente"), QRectF(0, 1, kSummaryWidth, 4.5), plain, [h] { return QStringLiteral("Nome do Cliente: ") + h->cliente; });
    put(title, QStringLiteral("QRTelefone"), QRectF(0, 6, 70, 4.5), plain, [h] { return QStringLiteral("Telefone............: ") + h->telefone; });
    put(title, QStringLiteral("QRCelular"), QRectF(72, 6, 55, 4.5), plain, [h] { return QStringLiteral("Celular: ") + h->celular; });
    put(title, QStringLiteral("QRFax"), QRectF(129, 6, 60, 4.5), plain, [h] { return QStringLiteral("Fax: ") + h->fax; });
    put(title, QStringLiteral("QRProfissional"), QRectF(0, 11, kSummaryWidth, 4.5), plain, [h] { return QStringLiteral("Profissional ") + h->arquiteto; });

    db::Query* groups = tAmbiente_.get();
    db::Query* lines = tMovitemp_.get();
    // NOME holds the line code of the group, not a room's name. The empty check gives a blank code
    // when the sale has no lines, so no field is read from an empty query.
    auto groupLine = [groups] { return groups->isEmpty() ? QString() : groups->fieldByName(QStringLiteral("NOME")).asString(); };
    auto& group = r.addDetail(groups, 11);
    group.setName(QStringLiteral("QRBand4"));
    put(group, QStringLiteral("QRGrupo"), QRectF(0, 1, 100, 5), report::font(QStringLiteral("Arial"), 10, report::Bold | report::Underline),
         [groupLine] { return lineHeading(groupLine()); });
    // Copied once: captions, columns and rows are chosen from it for the life of the report.
    const bool slab = h->slab;
    fixed(group, QRectF(0, 6.5, 25, 4), bold, slab ? QStringLiteral("Código") : QStringLiteral("Código Fab."));
    fixed(group, QRectF(27, 6.5, 80, 4), bold, QStringLiteral("Descrição"));
    fixed(group, QRectF(108, 6.5, 18, 4), bold, QStringLiteral("Qtde"));
    // Square metres, with and without the loss, only for raw material.
    put(group, QStringLiteral("QRM2"), QRectF(132, 6.5, 16, 4), bold, [groupLine] { return groupLine() == QLatin1String("1") ? QStringLiteral("M2") : QString(); });
    put(group, QStringLiteral("QRM2P"), QRectF(149, 6.5, 16, 4), bold, [groupLine] { return groupLine() == QLatin1String("1") ? QStringLiteral("M2+P") : QString(); });
    fixed(group, QRectF(166, 6.5, 24, 4), bold, QStringLiteral("Valor"));

    // Nested under the group, so that the lines print below the heading of the product line they
    // belong to.
    auto& item = r.addSubDetail(group, lines, 6.6);
    item.setName(QStringLiteral("QRSubDetail2"));
    auto field = [lines](const char* c) { return lines->fieldByName(QString::fromLatin1(c)).value(); };
    auto raw = [field] { return field("LINHA").toString() == QLatin1String("1"); };
    // The product's code on the slab summary, the maker's number on the other.
    const char* codeColumn = slab ? "COD_PRODUTO" : "N_FABRICANTE";
    // Capturing the bare pointer is enough, as codeColumn points to a string literal, which lives
    // as long as the program.
    put(item, QStringLiteral("QRFabricante"), QRectF(0, 0.5, 25, 4.5), plain, [field, codeColumn] { return field(codeColumn).toString(); });
    put(item, QStringLiteral("QRDescricao"), QRectF(27, 0.5, 80, 4.5), plain, [field] { return field("DESCRICAO").toString(); })
        .setFit(report::TextFit::Text);
    put(item, QStringLiteral("QRQtde"), QRectF(108, 0.5, 14, 4.5), plain, [field] { return text::floatToStr(field("QTDE").toDouble()); },
         Qt::AlignRight | Qt::AlignVCenter);
    // Raw material leaves the unit blank, since its square metres have columns of their own; the
    // other lines show the unit and leave those columns blank.
    if (!slab)
        put(item, QStringLiteral("QRUm"), QRectF(123, 0.5, 8, 4.5), plain, [field, raw] { return raw() ? QString() : field("UM").toString(); });
    put(item, QStringLiteral("QRQtdeM2"), QRectF(132, 0.5, 16, 4.5), plain,
         [field, raw] { return raw() ? text::floatToStr(field("QTDE_M2").toDouble()) : QString(); }, Qt::AlignRight | Qt::AlignVCenter);
    put(item, QStringLiteral("QRQtdeM2P"), QRectF(149, 0.5, 16, 4.5), plain,
         [this, raw, slab] {
             // Goes through currentLine() because the loss depends on the joined product as well
             // as on the line. On the ordinary summary a raw material line without a product still
             // prints what withLoss() returns for it.
             const SummaryLine line = currentLine();
             // The slab summary leaves it blank for a product no longer registered.
             return raw() && (line.product || !slab) ? text::floatToStr(SaleAnalysis::withLoss(line)) : QString();
         }, Qt::AlignRight | Qt::AlignVCenter);
    put(item, QStringLiteral("QRValor"), QRectF(166, 0.5, 24, 4.5), plain, [field] { return money(field("TOTAL_VISTA").toDouble()); },
         Qt::AlignRight | Qt::AlignVCenter);
    // Feeds the analysis line by line as the band prints. This also happens when header_.full is
    // false and the analysis itself is left out.
    item.beforePrint = [this](report::Band&, bool&) { analysis_->add(currentLine()); };

    auto& analysis = r.addSummary(88);
    analysis.setName(QStringLiteral("QRBand2"));
    analysis.setBorder(report::Border{report::Top});
    // Decided at print time because limiteC5_ is loaded only when a run starts. The item is looked
    // up by name, so QRDesconto has to keep its name in the sale column below.
    analysis.beforePrint = [this](report::Band& b, bool& print) {
        print = header_.full;
        // The discount stands out above the largest discount a seller may give.
        auto* d = b.itemAs<report::Expression>(QStringLiteral("QRDesconto"));
        // Compares the percentage, though the item shows the amount. With a limit of 10, a
        // discount of 10 stays black and 10.5 turns red. Black is set explicitly so that a later
        // run does not keep the red.
        d->setColor(header_.descontoPercent > limiteC5_ ? Qt::red : Qt::black);
    };
    // Looks analysis_ up at each call, since every run replaces the object; a reference taken
    // while building would have nothing to refer to.
    auto A = [this]() -> const SaleAnalysis& { return *analysis_; };
    using Value = std::function<QString()>;
    // Lays out one of the three blocks: captions 38 wide and values 22 wide make 60. The blocks
    // start at 0, 64 and 128, so the last ends at 188, inside the 190 of the page. Capturing by
    // reference is fine here because the lambda is called only within build().
    auto column = [&](double x, const QString& heading, const QList<std::tuple<const char*, QString, Value>>& rows) {
        fixed(analysis, QRectF(x, 2, 60, 5), bold, heading);
        // Rows are 5 apart from 8 on. The longest block, the sale on the ordinary summary, has 11
        // rows, so its last runs from 58 to 62.5. A twelfth would end at 67.5 and run into the
        // financing headings at 66.
        double y = 8;
        for (const auto& [name, caption, value] : rows) {
            fixed(analysis, QRectF(x, y, 38, 4.5), plain, caption);
            put(analysis, QString::fromLatin1(name), QRectF(x + 38, y, 22, 4.5), plain, value, Qt::AlignRight | Qt::AlignVCenter);
            y += 5;
        }
    };
    // Prints only for a value that is not null, not 0 and below 40: 15 gives "C/Desc de 15%",
    // while 0, 40 and null leave the place blank.
    put(analysis, QStringLiteral("QRDescontoItens"), QRectF(36, 2, 26, 5), plain, [h] {
        const double p = h->descontoItens.toDouble();
        return !h->descontoItens.isNull() && p != 0 && p < 40
                   ? QStringLiteral("C/Desc de ") + text::formatFloat(QStringLiteral("#####,0"), p) + QLatin1Char('%') : QString();
    });
    // Cost per square metre times the raw material's square metres: an index of 12 and 10 m2 give
    // 120. A function, because both factors are known only during a run.
    auto fixedCost = [this] { return indiceColocacao_ * analysis_->m2Raw(); };
    using Rows = QList<std::tuple<const char*, QString, Value>>;
    // The slab summary shows the freight charged and leaves the other lines' sales and costs, the
    // financing lines and the gain out. The window's grand total carries the freight already: the
    // total with freight is that total, not the freight added a second time.
    Rows sale{{"QRVenda1", QStringLiteral("Valor Matéria Prima"), [A] { return money(A().sale(1)); }}};
    if (!slab)
        sale += Rows{{"QRVenda2", QStringLiteral("Vlr. Prod. Revenda"), [A] { return money(A().sale(2)); }},
                     {"QRVenda3", QStringLiteral("Valor Serviços"), [A] { return money(A().sale(3)); }},
                     {"QRVenda4", QStringLiteral("Valor Mão de Obra"), [A] { return money(A().sale(4)); }}};
    // The subtotal is summed from the printed lines, but the discount and the sale value come from
    // the header as the caller gave them; the three are not worked out from one another here.
    sale += Rows{{"QRSubTotal", QStringLiteral("Sub Total"), [A] { return money(A().saleAll()); }},
                 {"QRDesconto", QStringLiteral("Valor Desconto"), [h] { return money(h->desconto); }},
                 {"QRValorVenda", QStringLiteral("Valor da Venda"), [h] { return money(h->totalGeral); }}};
    if (slab)
        sale += Rows{{"QRFreteVenda", QStringLiteral("Frete"), [h] { return text::formatFloat(QStringLiteral("##########,0.00"), h->frete); }},
                     {"QRTotalFrete", QStringLiteral("Total Com Frete"),
                      [h] { return text::formatFloat(QStringLiteral("##########,0.00"), h->totalGeral); }}};
    else
        sale += Rows{{"QRCFinanc", QStringLiteral("C. Financ.:"), [] { return QStringLiteral("0.00"); }},
                     {"QRTotalFinanc", QStringLiteral("Total c/ Financ."), [] { return QStringLiteral("0.00"); }}};
    // Commission and R.T. are printed from the header's texts, while the cost and result formulas
    // take the numbers comissao and totalRT. The caller has to fill both forms with the same
    // amounts.
    sale += Rows{{"QRComissaoVenda", QStringLiteral("Comissão Vendedor"), [h] { return h->comissaoText; }},
                 {"QRRTVenda", QStringLiteral("Reserva Técnica"), [h] { return h->totalRTText; }}};
    column(0, QStringLiteral("RESUMO DA VENDA"), sale);

    Rows cost{{"QRMateriaPrima", QStringLiteral("Matéria Prima com Perdas"), [A] { return money(A().rawCost()); }},
              {"QRFrete", QStringLiteral("Frete"), [A] { return money(A().freight()); }},
              {"QRRTCusto", QStringLiteral("Reserva Técnica"), [h] { return h->totalRTText; }},
              {"QRComissaoCusto", QStringLiteral("Comissão do Vendedor"), [h] { return h->comissaoText; }}};
    if (!slab)
        cost += Rows{{"QRMaoDeObra", QStringLiteral("Valor Mão de Obra"), [A] { return money(A().labourCost()); }},
                     {"QRCustoRevenda", QStringLiteral("Custo Prod. Rev."), [A] { return money(A().resaleCost()); }},
                     {"QRServicos", QStringLiteral("Serviços"), [A] { return money(A().servicesCost()); }}};
    cost += Rows{{"QRImpostosMP", QStringLiteral("Impostos - Mat. Prima"), [A] { return money(A().taxRaw()); }}};
    if (!slab)
        cost += Rows{{"QRImpostosRev", QStringLiteral("Impostos - Prd. Rev."), [A] { return money(A().taxResale()); }}};
    // Commission and R.T. are passed in because the analysis collects only the lines and knows
    // nothing of these two amounts.
    cost += Rows{{"QRApurado", QStringLiteral("Valor Apurado:"), [A, h] { return money(A().costWorkedOut(h->comissao, h->totalRT)); }}};
    column(64, QStringLiteral("APURAÇÃO DE CUSTO"), cost);

    // The taxes are taken out of the worked-out cost because the next row shows them alone: with
    // 1000 worked out and 150 of taxes, the two rows read 850 and 150.
    Rows result{{"QRVendaResultado", QStringLiteral("Valor da Venda"), [h] { return money(h->totalGeral); }},
                {"QRCustoApurado", QStringLiteral("- Custo Apurado"), [A, h] { return money(A().costWorkedOut(h->comissao, h->totalRT) - A().taxes()); }},
                {"QRImpostos", QStringLiteral("- Impostos"), [A] { return money(A().taxes()); }},
                {"QRCustoFixo", QStringLiteral("Custo Fixo"), [fixedCost] { return money(fixedCost()); }},
                {"QRResultado", QStringLiteral("Resultado:"),
                 [A, h, fixedCost] { return money(A().result(h->totalGeral, h->comissao, h->totalRT, fixedCost())); }},
                {"QRM2Raw", QStringLiteral("Materia Prima: (m2)"), [A] { return money(A().m2Raw()); }},
                {"QRM2RawLoss", QStringLiteral("Mat. Prima + Perda: (m2)"), [A] { return money(A().m2RawLoss()); }}};
    if (!slab)
        result += Rows{{"QRGanho", QStringLiteral("Apuração do Ganho %"),
                        [A, h, fixedCost] { return money(A().resultPercent(h->totalGeral, h->comissao, h->totalRT, fixedCost())); }}};
    column(128, QStringLiteral("APURAÇÃO DE RESULTADOS"), result);
    // Financing the sale over one to six months.
    for (int n = 1; n <= 6; ++n) {
        // Six blocks 30 wide at steps of 31.5: the sixth starts at 157.5 and ends at 187.5, still
        // inside the page width.
        const double x = (n - 1) * 31.5;
        // Pads the month to two digits, so 1 prints as "01 Mes:".
        fixed(analysis, QRectF(x, 66, 30, 4.5), bold, QStringLiteral("%1 Mes:").arg(n, 2, 10, QLatin1Char('0')));
        // The charge is the month's rate in per cent of the grand total: a rate of 3 on 2000 gives
        // 60. Capturing this lets the function see the rates loaded at the start of the run, not
        // the zeros present while building.
        put(analysis, QStringLiteral("QRFinanc%1").arg(n), QRectF(x, 71, 30, 4.5), plain,
             [this, h, n] { return text::formatFloat(QStringLiteral("##########,0.00"), financa_[n - 1] * h->totalGeral / 100); },
             Qt::AlignRight | Qt::AlignVCenter);
        // Sale plus charge, worked out again from the same rate: 2000 and 60 give 2060.
        put(analysis, QStringLiteral("QRTotalFinanc%1").arg(n), QRectF(x, 77, 30, 4.5), plain, [this, h, n] {
            return QStringLiteral("Total: ") +
                   text::formatFloat(QStringLiteral("##########,0.00"), h->totalGeral + financa_[n - 1] * h->totalGeral / 100);
        }, Qt::AlignRight | Qt::AlignVCenter);
    }
}

report::Document TF_Resumo::run() { return report_->run(); }

void TF_Resumo::preview(QWidget* owner) { report::preview(*report_, owner); }
