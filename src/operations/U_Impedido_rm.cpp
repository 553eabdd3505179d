/*
 * Composes the printed delivery note on one A4 layout. The constructor reads the company and then
 * calls build(), which fixes the customer, order and company texts into the bands at once. The
 * item lines work differently: their expressions run while the report prints and take their values
 * from the current row of the work rows query, which is opened anew just before each run. The form
 * owns that query, so it has to live as long as the report is printed.
 */
#include "operations/U_Impedido_rm.h"

#include "order_printing/PrintedBlocks.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/report/Report.h"
#include "platform/report/TextItems.h"
#include "platform/text/Format.h"
#include "shell/WorkRows.h"

namespace {

constexpr double kWidth = 190;   // A4 less the margins
// Compared as text with the trimmed CLI_CPF, punctuation included; bare zeros without the dots and
// the dash would not match.
const QString kWalkIn = QStringLiteral("000.000.000-00");

} // namespace

// The company is read before build(), because build() already decides on the logo and composes the
// address line from empresa_.
TF_Impedido_rm::TF_Impedido_rm(ImpedidoRmHeader header, db::Transaction& transaction)
    : header_(std::move(header)), tMovitemp_(std::make_unique<db::Query>(transaction)) {
    tMovitemp_->setReadOnly(true);
    order_printing::readCompany(transaction, empresa_);
    build();
}

TF_Impedido_rm::~TF_Impedido_rm() = default;

void TF_Impedido_rm::build() {
    using namespace order_printing::blocks;
    report::Report& r = report();
    r.setName(QStringLiteral("TF_Impedido_rm"));
    r.setTitle(QStringLiteral("Romaneio de Entrega"));
    // Margins of 10 on both sides leave 210 - 20 = 190, which is kWidth. The two have to change
    // together, or the rules and right-hand columns no longer end at the margin.
    r.setPage(report::PageSetup::a4().setMargins(10, 10, 10, 10));
    const QFont plain = arial(10);
    const QFont bold = arial(10, report::Bold);
    const ImpedidoRmHeader& h = header_;
    db::Query* itens = tMovitemp_.get();
    // Closing first makes every run read the work rows again, so a second preview or print does
    // not reuse the rows or the position of the one before. COD2 and then COD1 set the order of
    // the printed lines.
    r.beforePrint = [itens](report::Report&) {
        itens->close();
        shell::workrows::open(*itens, QStringLiteral("X_MOVITEMP"), QStringLiteral("COD2, COD1"));
    };

    // ---- page header: the company with its logo when it asks for one, the number and the dates
    QString number = h.orcOrigem + QLatin1Char('-') + QString::number(h.codigo);
    // With orcOrigem "1234/2" and codigo 57 the heading reads "1234/2-57", and "1234/2-57/EX" for
    // an exceptional order.
    if (h.exceptional)
        number += QStringLiteral("/EX");
    HeaderSpec spec = standardHeader();
    spec.logo = empresa_.tipo.trimmed() == QLatin1String("1");
    spec.subtitles = {QStringLiteral("Romaneio de Entrega: ") + number};
    spec.lines = {headerText(QStringLiteral("QRData"), QStringLiteral("Data ") + h.data, 0, 0, arial(9)), printDateLine(0, 1),
                  printTimeLine(0, 2), pageLine(0, 3)};
    addHeader(r, empresa_, spec);

    // ---- title: the customer and the architect
    auto& title = r.addTitle(44);
    title.setName(QStringLiteral("QRBand2"));
    // A column missing from the map gives an empty text, so with an empty customer row the
    // captions are still printed, with nothing after them.
    auto customer = [&h](const char* column) { return h.cliente.value(QString::fromLatin1(column)).toString(); };
    // A walk-in customer, or one the register no longer holds, goes by the name on the delivery order.
    const bool byWindowName = h.cliente.isEmpty() || customer("CLI_CPF").trimmed() == kWalkIn;
    // Only the name has a substitute from the window. The address, documents and phones come from
    // the customer's row even for a walk-in customer.
    const QVector<Row> rows = {
        {{QStringLiteral("QRNome"), QStringLiteral("Nome do Cliente: ") + (byWindowName ? h.customerName : customer("CLI_NOME")), 1, kWidth - 2}},
        {{QStringLiteral("QREndereco"), QStringLiteral("Endereço..........: ") + customer("CLI_ENDERECO"), 1, kWidth - 2}},
        cityRow(QStringLiteral("QR"), customer("CLI_BAIRRO"), customer("CLI_CIDADE"), customer("CLI_CEP"), customer("CLI_UF"), kWidth),
        registryRow(customer("CLI_CPF"), customer("CLI_RG"), kWidth),
        phonesRow(customer("CLI_TELEFONE"), customer("CLI_CELULAR"), customer("CLI_FAX"), kWidth),
    };
    // addRows hands back where the next thing may start, so a row added to the list pushes the
    // rules and the architect down by itself. The band's height of 44 is not worked out again here
    // and has to leave room for them.
    double y = addRows(title, 1, rows, plain, 5);
    rule(title, y + 1, 0, kWidth);
    y = addRows(title, y + 2, {architectRow(h.arquiteto, h.arquitetoCelular, h.arquitetoTelefone, kWidth)}, plain, 5);
    rule(title, y + 1, 0, kWidth);

    // ---- the column headings once, under the title, and one line per item; no prices
    auto& heads = r.addChild(title, 7);
    heads.setName(QStringLiteral("QRBand3"));
    // Left edges and widths repeat those of the item band below (0 and 22, 26 and 120, 172 and
    // 18); moving a column means changing both places.
    label(heads, QStringLiteral("QRCabQtde"), QRectF(0, 1, 22, 4.5), bold, QStringLiteral("Qtde.:"));
    label(heads, QStringLiteral("QRCabDescricao"), QRectF(26, 1, 120, 4.5), bold, QStringLiteral("Descrição:"));
    label(heads, QStringLiteral("QRCabUnd"), QRectF(172, 1, 18, 4.5), bold, QStringLiteral("Und.:"));

    auto& item = r.addDetail(itens, 6);
    item.setName(QStringLiteral("QRBand4"));
    // Guards against a query that is closed or has no rows: the texts then come out empty and the
    // quantity as zero, instead of reading a field of no row.
    auto value = [itens](const char* column) {
        return itens->isActive() && !itens->isEmpty() ? itens->fieldByName(QString::fromLatin1(column)).value() : QVariant();
    };
    expression(item, QStringLiteral("QRQtde"), QRectF(0, 0.5, 22, 4.5), plain,
               [value] { return text::formatFloat(QStringLiteral("######,0.00"), value("QTDE").toDouble()); },
               Qt::AlignRight | Qt::AlignTop);
    // The complement is put in parentheses only when there is one: "Porta" with "vidro liso"
    // prints "Porta ( vidro liso ) ", and without it just "Porta".
    auto& description = expression(item, QStringLiteral("QRDescricao"), QRectF(26, 0.5, 120, 4.5), plain, [value] {
        QString text = value("DESCRICAO").toString().trimmed();
        const QString more = value("DESCRICAO1").toString().trimmed();
        if (!more.isEmpty())
            text += QStringLiteral(" ( ") + more + QStringLiteral(" ) ");
        return text;
    }, Qt::AlignLeft | Qt::AlignTop);
    // A long complement goes on over more lines instead of being cut.
    description.setWordWrap(true);
    description.setAutoStretch(true);
    expression(item, QStringLiteral("QRCodigo"), QRectF(148, 0.5, 22, 4.5), plain, [value] { return value("COD_PRODUTO").toString(); },
               Qt::AlignLeft | Qt::AlignTop);
    expression(item, QStringLiteral("QRUm"), QRectF(172, 0.5, 18, 4.5), plain, [value] { return value("UM").toString(); },
               Qt::AlignLeft | Qt::AlignTop);

    // ---- summary: the delivery note, the delivery date and the signatures
    auto& summary = r.addSummary(8);
    summary.setName(QStringLiteral("QRBand5"));
    // The note starts with room for one line and stretches. The signatures are a child band of
    // this summary, so they follow below a long note instead of being printed over it.
    auto& note = summary.addNamed<report::Memo>(QStringLiteral("QREntrega"), QRectF(0, 2, kWidth, 5), h.entrega);
    note.setFont(plain);
    note.setWordWrap(true);
    note.setAutoStretch(true);

    auto& signatures = r.addChild(summary, 66);
    signatures.setName(QStringLiteral("QRBand6"));
    // Without a valid delivery date a blank is printed, to be filled in by hand.
    label(signatures, QStringLiteral("QRDataEntrega"), QRectF(0, 3, kWidth, 5), bold,
          h.deliveredOn.isValid() ? QStringLiteral("Entregue em: ") + text::dateToStr(h.deliveredOn)
                                  : QStringLiteral("Data da Entrega: _____/_____/__________"));
    // The lines filled in by hand at the work site.
    const struct { double x; const char* caption; const char* name; } sides[] = {
        {0, "Entregador:", "QREntregador"}, {98, "Responsável pela Obra", "QRResponsavel"}};
    // Two columns of 92, starting at 0 and 98, so the second ends at 98 + 92 = 190, the full
    // width. The rules end at the same edge as their column: 15 + 77 and 17 + 75 are both 92.
    for (const auto& side : sides) {
        const QString name = QString::fromLatin1(side.name);
        label(signatures, name, QRectF(side.x, 13, 92, 5), bold, QString::fromUtf8(side.caption));
        label(signatures, name + QStringLiteral("Nome"), QRectF(side.x, 22, 14, 5), plain, QStringLiteral("Nome:"));
        rule(signatures, 26.5, side.x + 15, 77);
        label(signatures, name + QStringLiteral("Rg"), QRectF(side.x, 31, 16, 5), plain, QStringLiteral("RG/CPF:"));
        rule(signatures, 35.5, side.x + 17, 75);
    }
    // Gives QRObs1 at 44 and QRObs2 at 54, with their rules at 48.5 and 58.5, inside the band's
    // height of 66.
    for (int i = 0; i < 2; ++i) {
        const double top = 44 + i * 10;
        label(signatures, QStringLiteral("QRObs%1").arg(i + 1), QRectF(0, top, 12, 5), plain, QStringLiteral("Obs.:"));
        rule(signatures, top + 4.5, 13, kWidth - 13);
    }

    // ---- page footer: the company's address line
    auto& footer = r.addPageFooter(7);
    footer.setName(QStringLiteral("QRBand7"));
    label(footer, QStringLiteral("QREnderecoEmpresa"), QRectF(0, 1, kWidth, 4.5), arial(8),
          order_printing::companyAddressLine(empresa_), Qt::AlignHCenter | Qt::AlignVCenter);
}
