/*
 * Prints the delivery sheet of a quote or order: the goods listed room by room, then slots for
 * partial and final deliveries with signatures. The constructor reads the company and prepares the
 * queries before build() lays out the bands, because the page header, the customer block and the
 * footer take their text while building. Only the rooms and their items are read during a run,
 * which opens the two queries first. Bands and empty-row checks are set so that the form also
 * prints when there are no items.
 */
#include "order_printing/U_Romaneio.h"

#include "order_printing/PrintedBlocks.h"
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

namespace {

constexpr double kWidth = 190;   // A4 less the margins
const QColor kGrey(225, 225, 225);

} // namespace

// Turns the empty map that stands for "no customer found" into nullopt, so a caller can tell an
// unknown code from a customer whose fields are blank.
std::optional<QVariantMap> romaneioCustomer(db::Transaction& transaction, const QString& codcli) {
    QVariantMap row = order_printing::readCustomer(transaction, codcli);
    if (row.isEmpty())
        return std::nullopt;
    return row;
}

// The item query compares the room with IS NOT DISTINCT FROM because a plain = does not match null
// to null, and items without a room would drop out. LINHA is compared as text: '1' and '2' pass,
// '3' and '4' do not.
TF_Romaneio::TF_Romaneio(RomaneioHeader header, db::Transaction& transaction)
    : header_(std::move(header)), transaction_(transaction), tAmbiente_(std::make_unique<db::Query>(transaction)),
      tMovitemp_(std::make_unique<db::Query>(transaction)), report_(std::make_unique<report::Report>()) {
    // Has to come before build(), which copies the company's data into the page header and the
    // footer line.
    order_printing::readCompany(transaction, empresa_);
    // Materials and resale products only: services and labour are not delivered. Items stored
    // without a room print under the room list's empty entry.
    order_printing::prepareRoomRows(*tAmbiente_, *tMovitemp_, QStringLiteral(
        "SELECT QTDE, DESCRICAO, DESCRICAO1, UM, COMPRIMENTO, LARGURA, LINHA FROM X_MOVITEMP "
        "WHERE USUARIO = :USUARIO AND AMBIENTE IS NOT DISTINCT FROM :NOME AND LINHA < '3' ORDER BY JUNTA, COD1"));
    build();
}

TF_Romaneio::~TF_Romaneio() = default;

void TF_Romaneio::build() {
    using namespace order_printing::blocks;
    report::Report& r = *report_;
    r.setName(QStringLiteral("TF_Romaneio"));
    r.setTitle(QStringLiteral("Romaneio"));
    r.setPage(report::PageSetup::a4().setMargins(10, 10, 10, 10));
    r.previewOptions().minimizeButton = false;
    r.previewOptions().maximizeButton = false;
    const QFont plain = arial(10);
    const QFont bold = arial(10, report::Bold);
    const RomaneioHeader* h = &header_;
    db::Query* ambientes = tAmbiente_.get();
    db::Query* itens = tMovitemp_.get();

    // Copies the two query pointers, which belong to this object, and opens the rows when printing
    // starts.
    r.beforePrint = [=](report::Report&) { order_printing::openRoomRows(*ambientes, *itens); };
    // A column missing from the customer map gives an empty text.
    auto customer = [h](const char* column) { return h->cliente.value(QString::fromLatin1(column)).toString(); };

    HeaderSpec spec = standardHeader();
    spec.height = 26;
    spec.background = kGrey;
    spec.logo = false;
    spec.subtitles = {QStringLiteral("Romaneio de Entrega")};
    // These texts are fixed now, so the header passed to the constructor has to be complete by
    // then.
    spec.lines = {headerText(QStringLiteral("QRTipo"), h->pedido ? QStringLiteral("PEDIDO") : QStringLiteral("ORÇAMENTO"), 0, 0, bold),
                  headerText(QStringLiteral("QRNumero"), QStringLiteral("Numero.: ") + h->numero, 0, 1, arial(9)),
                  headerText(QStringLiteral("QRData"), QStringLiteral("Data ") + h->data, 0, 2, arial(9)),
                  printDateLine(1, 0), printTimeLine(1, 1)};
    addHeader(r, empresa_, spec);

    auto& title = r.addTitle(44);
    title.setName(QStringLiteral("QRBand3"));
    title.setColor(kGrey);
    // Each call returns the height its rows reached, and the next block starts from it. If the
    // customer rows end at 26, the rule is drawn at 27 and the architect's row starts at 28.
    double y = addRows(title, 1, billingCustomerRows(h->cliente, kWidth), plain, 5);
    rule(title, y + 1, 0, kWidth);
    y = addRows(title, y + 2, {architectRow(h->arquiteto, h->arquitetoCelular, h->arquitetoTelefone, kWidth)}, plain, 5);
    rule(title, y + 1, 0, kWidth);

    auto& room = r.addDetail(ambientes, 12);
    room.setName(QStringLiteral("QRBand4"));
    // Keeps the room heading on the sheet even without rooms, which is why the function below
    // checks for an empty query before reading NOME.
    room.setPrintIfEmpty(true);
    expression(room, QStringLiteral("QRAmbiente"), QRectF(0, 1, 120, 5), arial(10, report::Bold | report::Underline),
               [ambientes] { return ambientes->isEmpty() ? QString() : ambientes->fieldByName(QStringLiteral("NOME")).asString(); });
    addCheckHeading(room, 7);

    auto& item = r.addSubDetail(room, itens, 10);
    item.setName(QStringLiteral("QRSubDetail1"));
    item.setPrintIfEmpty(true);
    // With no open query or no rows it returns a null value, so the line prints blank instead of
    // reading a field that has no row.
    addCheckLine(item, [itens](const char* column) {
        return itens->isActive() && !itens->isEmpty() ? itens->fieldByName(QString::fromLatin1(column)).value() : QVariant();
    });
    // A box from 184 to 188.5 at the end of each item line, just inside the width of 190.
    item.add<report::Frame>(QRectF(184, 0.5, 4.5, 4.5));

    auto& summary = r.addSummary(96);
    summary.setName(QStringLiteral("QRBand5"));
    summary.add<report::Frame>(QRectF(0, 2, kWidth, 78));
    const QString signature = QStringLiteral("_____/_____/________        ___________________________");
    // Four slots 17 apart start at 4, 21, 38 and 55. The last, in bold, is for the final delivery,
    // the others for partial ones. Its signature line ends at 67.5, clear of the line at 74.
    for (int i = 0; i < 4; ++i) {
        const double top = 4 + i * 17;
        const bool last = i == 3;
        label(summary, QStringLiteral("QREntrega%1").arg(i + 1), QRectF(2, top, 45, 4.5), last ? bold : plain,
              last ? QStringLiteral("Finalização da Entrega") : QStringLiteral("Entrega Parcial"));
        label(summary, QStringLiteral("QRCliente%1").arg(i + 1), QRectF(48, top, 60, 4.5), plain, customer("CLI_NOME"));
        label(summary, QStringLiteral("QRAssinatura%1").arg(i + 1), QRectF(2, top + 8, 106, 4.5), plain, signature);
    }
    label(summary, QStringLiteral("QRObservacoes"), QRectF(112, 4, 70, 4.5), bold, QStringLiteral("Observações:"));
    // Four boxes for remarks, 13 apart; the last ends at 60.
    for (int i = 0; i < 4; ++i)
        summary.add<report::Frame>(QRectF(112, 10 + i * 13, 75, 11));
    label(summary, QStringLiteral("QRSuporte"), QRectF(2, 74, 186, 4.5), bold,
          QStringLiteral("(   ) Suporte de Ferro                  (   ) Massa Plástica"));
    // Both signatures are placed at 90, below the frame that ends at 80 and within the band's 96.
    addSignature(summary, QStringLiteral("QRVendedor"), 5, 90, 80, h->vendedor, {}, plain);
    addSignature(summary, QStringLiteral("QREntregador"), 105, 90, 80, QStringLiteral("ENTREGADOR"), {}, plain);

    auto& footer = r.addPageFooter(7);
    footer.setName(QStringLiteral("QRBand2"));
    label(footer, QStringLiteral("QREnderecoEmpresa"), QRectF(0, 1, kWidth, 4.5), arial(8),
          order_printing::companyAddressLine(empresa_), Qt::AlignHCenter | Qt::AlignVCenter);
}

report::Document TF_Romaneio::run() { return report_->run(); }

void TF_Romaneio::preview(QWidget* owner) { report::preview(*report_, owner); }
