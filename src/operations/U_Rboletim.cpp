/*
 * Lays out a one-record occurrence bulletin on A4, wholly in the constructor. The company's data
 * is read through the given transaction, the rest comes from the fields passed in, and both are
 * kept as members. The bands run from company header through order data, occurrence text and notes
 * to the signatures.
 */
#include "operations/U_Rboletim.h"

#include "order_printing/PrintedBlocks.h"
#include "platform/report/Report.h"
#include "platform/report/TextItems.h"

namespace {

// 210 mm of A4 width less the 10 mm margins on both sides set below gives 190; a change to those
// margins must be carried over here.
constexpr double kBulletinWidth = 190;   // A4 less the margins

} // namespace

TF_Rboletim::TF_Rboletim(RboletimFields fields, db::Transaction& transaction) : fields_(std::move(fields)) {
    using namespace order_printing::blocks;
    // Comes before the bands, because the header labels take their text from empresa_ as they are
    // made.
    order_printing::readCompany(transaction, empresa_);
    report::Report& r = report();
    r.setName(QStringLiteral("TF_Rboletim"));
    r.setTitle(QStringLiteral("Boletim de Ocorrencias."));
    r.setPage(report::PageSetup::a4().setMargins(10, 10, 10, 10));
    const QFont plain = arial(10);
    const QFont bold = arial(10, report::Bold);
    // Refers to the member, not the parameter, which was moved from in the initialiser list and no
    // longer holds the texts.
    const RboletimFields& f = fields_;

    auto& header = r.addPageHeader(26);
    header.setName(QStringLiteral("QRBand1"));
    label(header, QStringLiteral("QREmpresa"), QRectF(0, 1, 150, 7), arial(13, report::Bold), empresa_.nome);
    label(header, QStringLiteral("QREnderecoEmpresa"), QRectF(0, 8.5, 150, 5), plain, empresa_.endereco);
    label(header, QStringLiteral("QRCidadeEmpresa"), QRectF(0, 14, 150, 5), plain,
          empresa_.bairro + QStringLiteral(" - ") + empresa_.cidade + QLatin1Char('-') + empresa_.estado + QStringLiteral("   FONE: ") +
              empresa_.telefone);
    // Date and time start at 150, where the 150-wide company labels end, and their width of 40
    // reaches the full 190.
    header.addNamed<report::SystemData>(QStringLiteral("QRData"), QRectF(150, 1, 40, 5), report::SystemData::Kind::Date).setFont(plain);
    header.addNamed<report::SystemData>(QStringLiteral("QRHora"), QRectF(150, 7, 40, 5), report::SystemData::Kind::Time).setFont(plain);
    rule(header, 22, 0, kBulletinWidth);

    auto& title = r.addTitle(42);
    title.setName(QStringLiteral("QRBand2"));
    label(title, QStringLiteral("QRTitulo"), QRectF(0, 1, kBulletinWidth, 6), arial(12, report::Bold), QStringLiteral("Boletim de Ocorrência:"));
    const QVector<order_printing::blocks::Row> rows = {
        {{QStringLiteral("QRDataBoletim"), QStringLiteral("Data..........: ") + f.data, 0, kBulletinWidth}},
        {{QStringLiteral("QRPedido"), QStringLiteral("Pedido.......: ") + f.pedido, 0, kBulletinWidth}},
        {{QStringLiteral("QRCliente"), QStringLiteral("Cliente......: ") + f.codcli + QStringLiteral(" - ") + f.cliente, 0, kBulletinWidth}},
        {{QStringLiteral("QREndereco"), QStringLiteral("Endereço..: ") + f.endereco, 0, kBulletinWidth}},
        {{QStringLiteral("QRVendedor"), QStringLiteral("Vendedor..: ") + f.vendedor, 0, kBulletinWidth}},
    };
    // The rows start at 9, below the title label that ends at 7. The height of 42 given to
    // addTitle is provisional: the band is resized to end 3 below the position addRows returns, so
    // adding a row needs no new figure.
    const double y = addRows(title, 9, rows, plain, 5.5);
    title.setHeight(y + 3);

    // No query stands behind this detail band; its text comes from the fields.
    auto& occurrence = r.addDetail(nullptr, 14);
    occurrence.setName(QStringLiteral("QRBand3"));
    label(occurrence, QStringLiteral("QROcorrenciaCaption"), QRectF(0, 1, kBulletinWidth, 5), bold, QStringLiteral("OCORRÊNCIA NA OBRA:"));
    auto& text = occurrence.addNamed<report::Memo>(QStringLiteral("QROcorrencia"), QRectF(0, 7, kBulletinWidth, 5), f.ocorrencia);
    text.setFont(plain);
    // Wrapping and stretching go together: a long text breaks at the band's width and the memo
    // grows downwards from its starting height of 5.
    text.setWordWrap(true);
    text.setAutoStretch(true);
    // The notes have a child band of their own, so they follow the occurrence text however far
    // that stretches, instead of sitting at a fixed height under it.
    auto& notes = r.addChild(occurrence, 8);
    notes.setName(QStringLiteral("QRBand4"));
    auto& texto = notes.addNamed<report::Memo>(QStringLiteral("QRTexto"), QRectF(0, 1, kBulletinWidth, 5), f.texto);
    texto.setFont(plain);
    texto.setWordWrap(true);
    texto.setAutoStretch(true);

    // The positions are fixed: the last label starts at 40 and ends at 45, inside the 50 of the
    // band. The gap between 15 and 26 leaves room to sign above the line.
    auto& signatures = r.addSummary(50);
    signatures.setName(QStringLiteral("QRBand5"));
    label(signatures, QStringLiteral("QRProfissional"), QRectF(0, 4, kBulletinWidth, 5), plain, QStringLiteral("Profissional...: ") + f.profissional);
    label(signatures, QStringLiteral("QRVistoriador"), QRectF(0, 10, kBulletinWidth, 5), plain, QStringLiteral("Vistoriador..: ") + f.vistoriador);
    label(signatures, QStringLiteral("QRCiente"), QRectF(0, 26, kBulletinWidth, 5), plain,
          QStringLiteral("Ciente:__________________________________________"));
    label(signatures, QStringLiteral("QRResponsavel"), QRectF(0, 40, kBulletinWidth, 5), bold, QStringLiteral("RESPONSÁVEL PELA EMPRESA"));
}
