/*
 * Lays out and fills the delivery manifest of a slab document. The constructor reads the company
 * and prepares the item query, then build() creates the bands once, from header to footer. The
 * query is opened only when the report starts to run, and the item fields are lambdas that read
 * its current row as each line prints. Customer, number and seller are instead fixed while
 * building. The line count links the bands: it is reset at the start, raised by each item and
 * printed in the summary.
 */
#include "order_printing/SlabCompanionSheets.h"

#include "order_printing/PrintedBlocks.h"

#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/report/Report.h"
#include "platform/report/ShapeItems.h"
#include "platform/report/TextItems.h"
#include "platform/text/Format.h"
#include "shell/WorkRows.h"

namespace order_printing {

namespace slab_companion_sheets {

// The 210 mm of an A4 sheet less 10 mm on either side; it must change together with the margins
// set in build().
constexpr double kManifestWidth = 190;   // A4 less the margins
const QColor kManifestGrey(225, 225, 225);
const QString kManifestMeasure = QStringLiteral("#######,0.00");

} // namespace slab_companion_sheets

using namespace slab_companion_sheets;

TF_Romaneiod::TF_Romaneiod(RomaneiodHeader header, db::Transaction& transaction)
    : header_(std::move(header)), tMovitemp_(std::make_unique<db::Query>(transaction)) {
    readCompany(transaction, empresa_);
    // Slabs and resale products only, in the order they were entered.
    tMovitemp_->setReadOnly(true);
    // LINHA is text and is compared as text: "1" and "2" pass, "3" and "4" do not, and neither
    // does a NULL. The work table holds rows of several users, so the query must be bound to one
    // owner before it is opened.
    tMovitemp_->setSql(QStringLiteral("SELECT QTDE, N_FABRICANTE, DESCRICAO, ITEM_SERV, COMPRIMENTO, LARGURA, QTDE_M2, LINHA "
                                      "FROM X_MOVITEMP WHERE USUARIO = :USUARIO AND LINHA < '3' ORDER BY COD1"));
    // Comes last because the layout uses the company read above and takes a pointer to the query.
    build();
}

// Defined here because the header only forward-declares db::Query, and unique_ptr needs the
// complete type to delete it.
TF_Romaneiod::~TF_Romaneiod() = default;

void TF_Romaneiod::build() {
    using namespace blocks;
    report::Report& r = report();
    r.setName(QStringLiteral("TF_Romaneiod"));
    r.setTitle(QStringLiteral("Romaneio"));
    r.setPage(report::PageSetup::a4().setMargins(10, 10, 10, 10));
    r.previewOptions().minimizeButton = false;
    r.previewOptions().maximizeButton = false;
    const QFont plain = arial(9);
    const QFont bold = arial(9, report::Bold);
    const RomaneiodHeader* h = &header_;
    db::Query* itens = tMovitemp_.get();

    // Resetting the count and reopening the query lets the same form run more than once: without
    // the reset, a manifest of 5 lines run twice would show 10 the second time.
    r.beforePrint = [this, itens](report::Report&) {
        lines_ = 0;
        itens->close();
        itens->setParam(QStringLiteral("USUARIO"), shell::workrows::owner());
        itens->open();
    };

    HeaderSpec spec = standardHeader();
    spec.height = 26;
    spec.background = kManifestGrey;
    spec.logo = false;
    spec.subtitles = {QStringLiteral("Romaneio de Entrega")};
    spec.subtitleFont = arial(11, report::Bold | report::Italic);
    spec.lines = {headerText(QStringLiteral("QRTipo"), h->pedido ? QStringLiteral("PEDIDO") : QStringLiteral("ORÇAMENTO"), 0, 0, bold),
                  headerText(QStringLiteral("QRNumero"), QStringLiteral("Numero.: ") + h->numero, 0, 1, plain),
                  headerText(QStringLiteral("QRData"), QStringLiteral("Data ") + h->data, 0, 2, plain), printDateLine(1, 0),
                  printTimeLine(1, 1)};
    addHeader(r, empresa_, spec);

    auto& title = r.addTitle(30);
    title.setName(QStringLiteral("QRBand3"));
    // Prints just the first five of the billing rows. addRows returns where they end, so the rule
    // below follows them down.
    const double y = addRows(title, 1, billingCustomerRows(h->cliente, kManifestWidth).mid(0, 5), plain, 5);
    rule(title, y + 1, 0, kManifestWidth);

    auto& headings = r.addChild(title, 6);
    headings.setName(QStringLiteral("QRBand4"));
    // These positions are repeated by the item fields below and must move with them; the lot, for
    // instance, starts at 114 with width 14 in both. The gap from 145 to 151, between length and
    // width, is where the item line puts its "X".
    const struct {
        const char* name;
        const char* caption;
        double x, width;
    } columns[] = {{"QRQtde", "Qtde.:", 0, 16},        {"QRCodigo", "Codigo", 18, 22},     {"QRDescricao", "Descrição:", 42, 70},
                   {"QRLote", "Lote", 114, 14},        {"QRComprimento", "Compri.:", 130, 15}, {"QRLargura", "Largura:", 151, 15},
                   {"QRM2", "M2", 168, 14}};
    for (const auto& c : columns)
        label(headings, QString::fromLatin1(c.name) + QStringLiteral("Cap"), QRectF(c.x, 0.5, c.width, 4.5), bold, QString::fromUtf8(c.caption));

    auto& item = r.addDetail(itens, 7);
    item.setName(QStringLiteral("QRSubDetail1"));
    // Captures a plain pointer to the query that tMovitemp_ owns, and looks the column up at print
    // time, so each line shows the row the query then stands on.
    auto field = [itens](const char* column) { return itens->fieldByName(QString::fromLatin1(column)).value(); };
    // A resale product has no length and width.
    auto measured = [field] { return !(field("LINHA").toString() > QLatin1String("1")); };
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    expression(item, QStringLiteral("QRQtde"), QRectF(0, 1, 16, 4.5), plain,
               [field] { return text::formatFloat(QStringLiteral("######,0.00"), field("QTDE").toDouble()); }, right);
    expression(item, QStringLiteral("QRCodigo"), QRectF(18, 1, 22, 4.5), plain, [field] { return field("N_FABRICANTE").toString(); });
    auto& description = expression(item, QStringLiteral("QRDescricao"), QRectF(42, 1, 70, 4.5), plain,
                                   [field] { return field("DESCRICAO").toString(); }, Qt::AlignLeft | Qt::AlignTop);
    // A description wider than its 70 mm wraps, and the field grows past its 4.5 mm instead of
    // cutting the text.
    description.setWordWrap(true);
    description.setAutoStretch(true);
    expression(item, QStringLiteral("QRLote"), QRectF(114, 1, 14, 4.5), plain, [field] { return field("ITEM_SERV").toString(); });
    expression(item, QStringLiteral("QRComprimento"), QRectF(130, 1, 15, 4.5), plain,
               [field, measured] { return measured() ? text::formatFloat(kManifestMeasure, field("COMPRIMENTO").toDouble()) : QString(); }, right);
    expression(item, QStringLiteral("QRX"), QRectF(146, 1, 4, 4.5), plain, [measured] { return measured() ? QStringLiteral("X") : QString(); },
               Qt::AlignHCenter | Qt::AlignVCenter);
    expression(item, QStringLiteral("QRLargura"), QRectF(151, 1, 15, 4.5), plain,
               [field, measured] { return measured() ? text::formatFloat(kManifestMeasure, field("LARGURA").toDouble()) : QString(); }, right);
    expression(item, QStringLiteral("QRM2"), QRectF(168, 1, 14, 4.5), plain,
               [field] { return text::formatFloat(kManifestMeasure, field("QTDE_M2").toDouble()); }, right);
    // The tick box ends at 189.5, just inside the 190 mm of the sheet.
    item.add<report::Frame>(QRectF(185, 1, 4.5, 4.5));
    // Counts printed item lines; QTDE is not added up, so a line adds 1 whatever its quantity.
    item.beforePrint = [this](report::Band&, bool&) { ++lines_; };

    auto& summary = r.addSummary(64);
    summary.setName(QStringLiteral("QRBand5"));
    summary.add<report::Frame>(QRectF(0, 2, kManifestWidth, 44));
    // Has to be an expression, not a label: the count is still 0 while the form is built and is
    // complete only after the last item.
    expression(summary, QStringLiteral("QRTotalChapas"), QRectF(2, 4, 90, 5), bold,
               [this] { return QStringLiteral("TOTAL DE CHAPAS:   ") + QString::number(lines_); });
    label(summary, QStringLiteral("QRAssinatura"), QRectF(2, 24, 100, 4.5), plain,
          QStringLiteral("_____/_____/________        ___________________________"));
    label(summary, QStringLiteral("QRFinalizacao"), QRectF(2, 32, 44, 4.5), bold, QStringLiteral("Finalização da Entrega"));
    label(summary, QStringLiteral("QRCliente"), QRectF(47, 32, 60, 4.5), plain, h->cliente.value(QStringLiteral("CLI_NOME")).toString());
    label(summary, QStringLiteral("QRObservacoes"), QRectF(112, 3, 70, 4.5), bold, QStringLiteral("Observações:"));
    // Four boxes 9 mm apart, at 8.5, 17.5, 26.5 and 35.5. The last ends at 43.5, inside the outer
    // frame, which closes at 46; a fifth would cross it.
    for (int i = 0; i < 4; ++i)
        summary.add<report::Frame>(QRectF(112, 8.5 + i * 9, 75, 8));
    // Both signatures are 80 mm wide, from 5 to 85 and from 105 to 185, and stand below the frame.
    addSignature(summary, QStringLiteral("QRVendedor"), 5, 58, 80, h->vendedor, {}, plain);
    addSignature(summary, QStringLiteral("QREntregador"), 105, 58, 80, QStringLiteral("ENTREGADOR"), {}, plain);

    auto& footer = r.addPageFooter(7);
    footer.setName(QStringLiteral("QRBand2"));
    label(footer, QStringLiteral("QREnderecoEmpresa"), QRectF(0, 1, kManifestWidth, 4.5), arial(8), companyAddressLine(empresa_),
          Qt::AlignHCenter | Qt::AlignVCenter);
}

} // namespace order_printing
