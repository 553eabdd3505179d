/*
 * Composes the installation order sheet: a title with the customer and the installer, a band per
 * item with boxes for the share installed, and the closing text, signature and address. The title
 * and closing texts are fixed while the constructor runs, from the sheet's data and the first
 * item. The item lines are expressions evaluated during printing on the caller's query, which
 * therefore has to outlive the printing. installationItemLine decides both the text and the font
 * size of a description, so the band asks it twice per item, once for each.
 */
#include "operations/U_Impordcol.h"

#include "operations/ReportColumns.h"
#include "order_printing/PrintedBlocks.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/report/Fonts.h"
#include "platform/report/Report.h"
#include "platform/report/RichText.h"
#include "platform/report/ShapeItems.h"
#include "platform/report/TextItems.h"
#include "platform/text/Format.h"

namespace blocks = order_printing::blocks;

namespace {

// One mask for quantity, length and width, so all three print with three decimals.
const QString kMeasureMask = QStringLiteral("########,0.000");

// A column missing from the row gives an empty text, and the sheet then prints the caption alone.
QString sheetText(const QVariantMap& row, const char* column) {
    return row.value(QString::fromLatin1(column)).toString().trimmed();
}

} // namespace

// A description that begins with the marker " - .," is printed as a continuation: " - .,Polimento"
// becomes eight spaces and "Polimento" in 7 points, without the room. Any other is led by its
// room: "Cozinha" and "Bancada" give "Cozinha - Bancada" in 8 points. Both 5s are the length of
// the marker and have to change with it.
ItemDescriptionLine installationItemLine(const QString& ambiente, const QString& descricao) {
    if (descricao.left(5) == QLatin1String(" - .,"))
        return {QString(8, QLatin1Char(' ')) + descricao.mid(5), 7};
    return {ambiente + QStringLiteral(" - ") + descricao, 8};
}

// The parameter is moved into sheet_, so everything below reads sheet_ and never sheet, which is
// left emptied by the move.
TF_Impordcol::TF_Impordcol(db::Query& items, InstallationOrderSheet sheet) : sheet_(std::move(sheet)) {
    report::Report& r = report();
    r.setTitle(QStringLiteral("Ordem de Entrega"));
    r.setPage(report::PageSetup::a4().setMargins(10, 10, 10, 10));
    const double width = r.page().contentWidth();
    const QFont plain = blocks::arial(9);
    const QFont bold = blocks::arial(9, report::Bold);
    const QVariantMap& m = sheet_.movimento;

    blocks::HeaderSpec spec = blocks::standardHeader();
    spec.lines = {blocks::headerText(QStringLiteral("QRPedido"), QStringLiteral("Pedido: ") + sheetText(m, "CODIGO"), 0, 0, bold),
                  blocks::headerText(QStringLiteral("QRVendedor"), QStringLiteral("Vendedor: ") + sheetText(m, "VENDEDOR"), 0, 1, plain),
                  blocks::headerText(QStringLiteral("QRMedidor"), QStringLiteral("Medidor: ") + sheetText(m, "MEDIDOR"), 0, 2, plain)};
    blocks::addHeader(r, sheet_.empresa, spec);

    // The title takes the date, delivery date and installer of the first marked item.
    items.first();
    // Without an item the purchase date, delivery date and installer stay blank after their
    // captions, and no field is read.
    const bool anyItem = items.isActive() && !items.isEmpty();
    // Called only while the title is composed, so it gives the first item's values whatever row
    // the query moves to later. A null gives an empty text, and a date with a time prints the date
    // alone.
    auto itemText = [&](const char* column) -> QString {
        if (!anyItem)
            return {};
        const db::Field& f = items.fieldByName(QString::fromLatin1(column));
        if (f.isNull())
            return {};
        const QVariant v = f.value();
        if (v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime)
            return text::dateToStr(v.toDate());
        return f.asString().trimmed();
    };
    const QVariantMap& c = sheet_.cliente;
    const double half = width / 2;
    auto& title = r.addTitle(40);
    title.setName(QStringLiteral("TitleBand1"));
    // The position under the last row is kept, because the rule, the headings and the final height
    // of the title are all measured from it.
    const double below = blocks::addRows(
        title, 1,
        {{{QStringLiteral("QRObra"), QStringLiteral("Nome do Cliente: ") + sheetText(m, "OBRA"), 0, width}},
         {{QStringLiteral("QREndereco"), QStringLiteral("Endereço..........: ") + sheetText(m, "ENDERECO"), 0, width}},
         {{QStringLiteral("QRBairro"), QStringLiteral("Bairro...............: ") + sheetText(m, "BAIRRO"), 0, half},
          {QStringLiteral("QRCidade"), QStringLiteral("Cidade: ") + sheetText(m, "CIDADE"), half, half}},
         {{QStringLiteral("QRCep"), QStringLiteral("CEP: ") + sheetText(c, "CLI_CEP"), 0, half},
          {QStringLiteral("QRTelefone"), QStringLiteral("Telefone............: ") + sheetText(c, "CLI_TELEFONE"), half, half}},
         {{QStringLiteral("QRCelular"), QStringLiteral("Celular: ") + sheetText(c, "CLI_CELULAR"), 0, half},
          {QStringLiteral("QRFax"), QStringLiteral("Fax: ") + sheetText(c, "CLI_FAX"), half, half}},
         {{QStringLiteral("QRCompra"), QStringLiteral("Compra: ") + itemText("DATA"), 0, half},
          {QStringLiteral("QREntrega"), QStringLiteral("Data da Entrega: ") + itemText("DTCOL"), half, half}},
         {{QStringLiteral("QRColocador"),
           QStringLiteral("Colocador: ") + itemText("CODCOL") + QStringLiteral(" - ") + itemText("NOMCOL"), 0, width}}},
        plain, 4.6);
    blocks::rule(title, below + 0.5, 0, width);
    blocks::label(title, QStringLiteral("QRHeadDescricao"), QRectF(0, below + 1.5, 110, 4.6), bold,
                  QStringLiteral("Descrição do Produto:"));
    blocks::label(title, QStringLiteral("QRHeadQtde"), QRectF(112, below + 1.5, 20, 4.6), bold, QStringLiteral("QTDE"),
                  Qt::AlignRight | Qt::AlignVCenter);
    blocks::label(title, QStringLiteral("QRHeadComp"), QRectF(136, below + 1.5, 24, 4.6), bold, QStringLiteral("Comp."),
                  Qt::AlignRight | Qt::AlignVCenter);
    blocks::label(title, QStringLiteral("QRHeadLarg"), QRectF(164, below + 1.5, 26, 4.6), bold, QStringLiteral("Larg."),
                  Qt::AlignRight | Qt::AlignVCenter);
    // Replaces the provisional height of 40. The headings start at below + 1.5 and are 4.6 high,
    // so they end at below + 6.1, inside the band.
    title.setHeight(below + 7);

    // Each item takes two lines: the description and measures at 0.5, and the boxes to be ticked
    // by hand from 6 on. Columns are placed at fixed positions, the last ending at 164 + 26 = 190,
    // the width left by margins of 10.
    auto& detail = r.addDetail(&items, 12);
    detail.setName(QStringLiteral("DetailBand1"));
    db::Query* q = &items;
    // Created in 8 points; beforePrint below sets the size that each item really gets.
    auto& description = blocks::expression(detail, QStringLiteral("QRDescricao"), QRectF(0, 0.5, 110, 4.6), blocks::arial(8), [q] {
        return installationItemLine(q->fieldByName(QStringLiteral("AMBIENTE")).asString(),
                                    q->fieldByName(QStringLiteral("DESCRICAO")).asString())
            .text;
    });
    description.setWordWrap(true);
    blocks::expression(detail, QStringLiteral("QRQtde"), QRectF(112, 0.5, 20, 4.6), plain,
                       [q] { return text::formatFloat(kMeasureMask, operations::numberOf(*q, "QTDE")); },
                       Qt::AlignRight | Qt::AlignVCenter);
    // Length "X" width, only for an item that has a length.
    blocks::expression(detail, QStringLiteral("QRComprimento"), QRectF(136, 0.5, 24, 4.6), plain, [q] {
        const double length = operations::numberOf(*q, "COMPRIMENTO");
        return length == 0 ? QString() : text::formatFloat(kMeasureMask, length);
    }, Qt::AlignRight | Qt::AlignVCenter);
    // Stands in the gap between the length, which ends at 136 + 24 = 160, and the width, which
    // starts at 164. It is tied to the length, as is the width: an item with length 0 and width
    // 0.6 prints neither measure and no "X".
    blocks::expression(detail, QStringLiteral("QRX"), QRectF(160.5, 0.5, 3, 4.6), plain,
                       [q] { return operations::numberOf(*q, "COMPRIMENTO") == 0 ? QString() : QStringLiteral("X"); });
    blocks::expression(detail, QStringLiteral("QRLargura"), QRectF(164, 0.5, 26, 4.6), plain, [q] {
        return operations::numberOf(*q, "COMPRIMENTO") == 0 ? QString()
                                                       : text::formatFloat(kMeasureMask, operations::numberOf(*q, "LARGURA"));
    }, Qt::AlignRight | Qt::AlignVCenter);
    blocks::label(detail, QStringLiteral("QRColocado"), QRectF(0, 6, 20, 4.6), plain, QStringLiteral("Colocado:"));
    // The boxes start at 20, 35, 50 and 65. A box with its caption takes 4 + 10 = 14 of each step
    // of 15, and x is left at 80 for the text after them.
    double x = 20;
    for (const QString& share : {QStringLiteral("25%"), QStringLiteral("50%"), QStringLiteral("75%"), QStringLiteral("100%")}) {
        detail.add<report::Frame>(QRectF(x, 6.6, 3.4, 3.4));
        blocks::label(detail, QStringLiteral("QRBox") + share, QRectF(x + 4, 6, 10, 4.6), plain, share);
        x += 15;
    }
    // Fills the rest of the line: from 80 + 2 = 82 with a width of 190 - 80 - 2 = 108, up to the
    // right margin.
    blocks::label(detail, QStringLiteral("QRConferencia"), QRectF(x + 2, 6, width - x - 2, 4.6), plain,
                  QStringLiteral("Qtde.: (           )    Colocador: _________________________________________"));
    // An expression yields only a text, so the size is set on the item just before its band
    // prints. It is set for both sizes, since a 7 left by one item would otherwise carry over to
    // the next.
    detail.beforePrint = [q](report::Band& b, bool&) {
        const double points = installationItemLine(q->fieldByName(QStringLiteral("AMBIENTE")).asString(),
                                                   q->fieldByName(QStringLiteral("DESCRICAO")).asString())
                                  .points;
        b.itemAs<report::Expression>(QStringLiteral("QRDescricao"))->setFont(blocks::arial(points));
    };

    // After the items: the shop's text (none when empty), the signature line and the address.
    auto& texts = r.addSummary(sheet_.colocacao.trimmed().isEmpty() ? 1 : 10);
    texts.setName(QStringLiteral("SummaryBand1"));
    // The same test chose the band's height, 1 or 10. The band is added even when there is no
    // text, because the signature and the address hang from it.
    if (!sheet_.colocacao.trimmed().isEmpty()) {
        auto& rich = texts.addNamed<report::RichText>(QStringLiteral("QRColocacao"), QRectF(0, 1, width, 8),
                                                      sheet_.colocacao);
        rich.setFont(plain);
        // A text longer than the 8 reserved stretches the band, and the child bands follow below
        // it.
        rich.setAutoStretch(true);
    }
    auto& signature = r.addChild(texts, 14);
    signature.setName(QStringLiteral("ChildBandAssinatura"));
    blocks::label(signature, QStringLiteral("QRDataAssinatura"), QRectF(0, 6, 60, 5), plain,
                  QStringLiteral("Data:____/____/_______"));
    blocks::label(signature, QStringLiteral("QRNomeAssinatura"), QRectF(70, 6, width - 70, 5), plain,
                  QStringLiteral("Nome:_____________________________________________"));
    // A child of the signature band, itself a child of the summary: this chain keeps the order
    // text, signature, address.
    auto& address = r.addChild(signature, 7);
    address.setName(QStringLiteral("ChildBandEndereco"));
    blocks::rule(address, 0.5, 0, width);
    blocks::label(address, QStringLiteral("QREnderecoEmpresa"), QRectF(0, 1.5, width, 4.6), blocks::arial(8),
                  order_printing::companyAddressLine(sheet_.empresa), Qt::AlignHCenter | Qt::AlignVCenter);
}

TF_Impordcol::~TF_Impordcol() = default;
