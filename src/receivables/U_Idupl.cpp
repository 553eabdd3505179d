/*
 * Lays out a single duplicata sheet: the constructor reads both query rows, turns their values
 * into text and places them as labels at fixed millimetre positions in one title band. The queries
 * are read during construction alone, so both must stand on the wanted row at that moment; moving
 * them later does not alter the sheet.
 */
#include "receivables/U_Idupl.h"

#include "platform/db/Query.h"
#include "platform/report/Fonts.h"
#include "platform/report/Report.h"
#include "platform/report/TextItems.h"
#include "platform/text/Format.h"
#include "shell/U_DM.h"

namespace {

// The paper and its margins, in millimetres.
constexpr double kPaperWidth = 215.9;
constexpr double kPaperHeight = 135.73;
constexpr double kLine = 5;

} // namespace

TF_Idupli::TF_Idupli(db::Query& contasr, db::Query& clientes) {
    report::Report& r = report();
    r.setTitle(QStringLiteral("Impressão de Duplicatas."));
    r.setPage(report::PageSetup::custom(kPaperWidth, kPaperHeight).setMargins(10, 10, 10, 0));
    const QFont plain = report::font(QStringLiteral("Arial"), 9);

    auto instalment = [&](const char* column) { return contasr.value(QString::fromLatin1(column)); };
    auto customer = [&](const char* column) { return clientes.value(QString::fromLatin1(column)).toString(); };
    // A null date leaves its box on the paper empty.
    auto date = [](const QVariant& value) {
        return value.isNull() ? QString() : value.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    };
    // The figures and the words are both made from this one value, so they cannot disagree.
    const double amount = instalment("VALOR_PA").toDouble();
    // Printed alone as the invoice number and, joined to SEQU, as the duplicata number: order 1520
    // with SEQU 2 gives "1520/2".
    const QString order = instalment("C_VENDA").toString();
    // The values are taken now, from the rows the window shows.
    const struct {
        const char* name;
        // Millimetres inside the band. The height is not listed because these boxes share kLine.
        double left, top, width;
        QString text;
    } boxes[] = {
        {"QRDtEmissao", 150, 4, 40, date(instalment("DTLAN"))},
        {"QRFatura", 2, 22, 30, order},
        {"QRValor", 34, 22, 38, text::formatFloat(QStringLiteral("########,0.00"), amount)},
        {"QRDuplicata", 74, 22, 38, order + QLatin1Char('/') + instalment("SEQU").toString()},
        {"QRVencimento", 114, 22, 36, date(instalment("DTVEN"))},
        {"QRSacado", 40, 40, 150, instalment("C_CLIENTE").toString() + QLatin1Char('-') + instalment("CLIENTE").toString()},
        {"QREndereco", 40, 46, 150, customer("CLI_END_COB")},
        {"QRCidade", 40, 52, 80, customer("CLI_CIDADE_COB")},
        {"QRBairro", 122, 52, 45, customer("CLI_BAIRRO_COB")},
        {"QREstado", 170, 52, 20, customer("CLI_UF_COB")},
        {"QRPraca", 40, 58, 80, customer("CLI_CIDADE_COB")},
        {"QRCep", 122, 58, 45, customer("CLI_CEP_COB")},
        {"QRCpf", 40, 64, 80, customer("CLI_CPF")},
    };
    // The top margin is taken off the height: 135.73 - 10 = 125.73 mm, which fills the page
    // because the bottom margin is 0.
    auto& band = r.addTitle(kPaperHeight - 10);
    band.setName(QStringLiteral("DetailBand1"));
    for (const auto& b : boxes)
        band.addNamed<report::Label>(QString::fromLatin1(b.name), QRectF(b.left, b.top, b.width, kLine), b.text)
            .setFont(plain);
    // Two lines high, from 72 to 82 mm, because an amount in words may need to wrap.
    auto& words = band.addNamed<report::Label>(QStringLiteral("QRExtenso"), QRectF(40, 72, 150, 2 * kLine),
                                               TDM::ValorPorExtenso(amount).trimmed().toUpper());
    words.setFont(plain);
    words.setWordWrap(true);
}
