/*
 * Lays out one receipt on an A4 page from two inputs: the receipt itself and a heading made up of
 * company data and two print options. readHeading does the database work in a transaction of its
 * own, so a caller reads the heading first and hands it to the constructor, which only places
 * items. The heading's flags decide between a blank top, the logo and the company's texts. The
 * lines that combine place, telephone and date go through joinFilled, so they still read well when
 * the company has left parts empty.
 */
#include "receivables/U_Recibos1.h"

#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/report/Fonts.h"
#include "platform/report/Picture.h"
#include "platform/report/Report.h"
#include "platform/report/ShapeItems.h"
#include "platform/report/TextItems.h"
#include "platform/report/Units.h"
#include "platform/text/Format.h"
#include "shell/ParameterOptions.h"

#include <QLocale>

namespace {

// Both constants index the options that parseControle makes from PARAM.CONTROLE, so that list must
// reach at least index 14.
constexpr int kReceiptLogoOption = 7;
constexpr int kReceiptPrePrintedOption = 14;
// A4 is 210 mm wide and setPage takes 10 off each side, which leaves 190. Items placed at the
// right edge by plain numbers count on the same width (138 + 52 for the amount, 150 + 40 for the
// date), so a change of margins has to reach them too.
constexpr double kReceiptWidth = 190;   // A4 less the margins, mm

// Returns the label it has added, so a caller can go on to set a border or word wrap on it.
report::Label& printedText(report::Band& band, const char* name, const QRectF& rect, const QString& value, const QFont& font,
                    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter) {
    auto& label = band.addNamed<report::Label>(QString::fromLatin1(name), rect, value);
    label.setFont(font);
    label.setAlignment(alignment);
    return label;
}

} // namespace

// Reads at most one row from each table. Without a company row the texts and the logo stay empty;
// without a PARAM row both flags stay false, and the constructor then takes the branch with the
// company's texts.
TF_Recibos1::Heading TF_Recibos1::readHeading(db::Database& database) {
    Heading h;
    db::Transaction tr(database);
    {
        // The columns stand in the order of Heading's first eight fields, because the row is
        // assigned by position below. A new column must go into both at the same place. The inner
        // block ends the statement before the transaction is committed.
        db::Statement st(tr, QStringLiteral("select first 1 NOME, ENDERECO, BAIRRO, CIDADE, ESTADO, TELEFONE, CNPJ, LOGO "
                                            "from EMPRESA order by CODIGO"));
        st.openCursor();
        if (st.fetch())
            h = {st.value(0).toString(), st.value(1).toString(), st.value(2).toString(), st.value(3).toString(),
                 st.value(4).toString(), st.value(5).toString(), st.value(6).toString(), st.value(7).toByteArray()};
        st.closeCursor();
    }
    {
        db::Statement st(tr, QStringLiteral("select first 1 CONTROLE, NVIAS from PARAM"));
        st.openCursor();
        if (st.fetch()) {
            const shell::ControleOptions options = shell::parseControle(st.value(0).toString());
            h.logoOnly = options.on[kReceiptLogoOption];
            h.prePrinted = options.on[kReceiptPrePrintedOption];
            // NVIAS holds the height of the blank top, in units of 96 to the inch. It matters only
            // when the pre-printed option is on.
            h.topHeight = st.value(1).toInt();
        }
        st.closeCursor();
    }
    tr.commit();
    return h;
}

namespace {

// The parts the company has filled in, joined by the separator: an empty part leaves no separator
// dangling on the paper.
QString joinFilled(const QStringList& parts, const QString& separator) {
    // Spaces alone count as empty, and what is kept is trimmed: " CAMPINAS " and "SP" with "-"
    // give "CAMPINAS-SP", while "CAMPINAS" and "" give "CAMPINAS". When nothing is filled in the
    // result is empty, so a nested call drops out of the outer one as well.
    QStringList filled;
    for (const QString& p : parts)
        if (!p.trimmed().isEmpty())
            filled << p.trimmed();
    return filled.join(separator);
}

} // namespace

// City and state are joined first and then count as one part beside the district. With no district
// the line starts at the city; with neither city nor state only the district is left.
QString TF_Recibos1::cityLine(const Heading& heading) {
    const QString place = joinFilled({heading.bairro, joinFilled({heading.cidade, heading.estado}, QStringLiteral("-"))},
                                     QStringLiteral(" - "));
    // The telephone is tested by itself because the "FONE: " in front of it would make the part
    // look filled even with no number.
    if (heading.telefone.trimmed().isEmpty())
        return place;
    return joinFilled({place, QStringLiteral("FONE: ") + heading.telefone.trimmed()}, QStringLiteral("   "));
}

QString TF_Recibos1::placeAndDate(const Heading& heading, const QDate& date) {
    const QString place = joinFilled({heading.cidade, heading.estado}, QStringLiteral("-"));
    // An invalid date leaves the place alone on the line, without the comma.
    if (!date.isValid())
        return place;
    // The locale is fixed so that the month is named in Portuguese whatever the machine is set to.
    // The day carries no leading zero: the fifth prints as "5 de".
    const QLocale brazil(QLocale::Portuguese, QLocale::Brazil);
    const QString day = QString::number(date.day()) + QStringLiteral(" de ") + brazil.monthName(date.month()) +
                        QStringLiteral(" de ") + QString::number(date.year());
    return joinFilled({place, day}, QStringLiteral(", "));
}

// The page header comes first, then one title band that holds the whole body. There is no detail
// band and no query, as everything is known when the form is built. Positions are millimetres
// counted from the top left of their own band.
TF_Recibos1::TF_Recibos1(const receivables::Receipt& receipt, const Heading& heading) {
    report::Report& r = report();
    r.setName(QStringLiteral("QuickRep1"));
    r.setTitle(QStringLiteral("Emissão de Recibos"));
    r.setPage(report::PageSetup::a4().setMargins(10, 10, 10, 10));
    const QFont plain = report::font(QStringLiteral("Arial"), 10);
    const QFont bold = report::font(QStringLiteral("Arial"), 10, report::Bold);

    // The height is converted from 96ths of an inch: 96 becomes 25.4 mm. This branch adds no
    // items, so the print date and time are left out as well.
    if (heading.prePrinted) {
        // The paper carries the heading: a blank top of the height the parameters give.
        auto& header = r.addPageHeader(report::units96ToMm(heading.topHeight));
        header.setName(QStringLiteral("PageHeaderBand1"));
        header.setColor(Qt::white);
    } else {
        auto& header = r.addPageHeader(30);
        header.setName(QStringLiteral("PageHeaderBand1"));
        // The logo is fitted into 70 by 28 mm with its proportions kept, inside a header 30 mm
        // high.
        if (heading.logoOnly) {
            auto& logo = header.addNamed<report::Picture>(QStringLiteral("QRImage1"), QRectF(0, 0, 70, 28));
            logo.setStretch(true);
            logo.setKeepAspectRatio(true);
            if (!heading.logo.isEmpty())
                logo.setData(heading.logo);   // a logo that cannot be read prints nothing
        } else {
            printedText(header, "QRLEmpresa", QRectF(0, 2, 150, 8), heading.nome, report::font(QStringLiteral("Arial"), 14, report::Bold));
            printedText(header, "QRLEndereco", QRectF(0, 11, 150, 5), heading.endereco, plain);
            printedText(header, "QRLBairro", QRectF(0, 16, 150, 5), cityLine(heading), plain);
        }
        // Date and time come from the system when the report is printed. The receipt's own date
        // stands further down, beside the place.
        auto& date = header.addNamed<report::SystemData>(QStringLiteral("QRSysData1"), QRectF(150, 2, 40, 5),
                                                         report::SystemData::Kind::Date);
        date.setFont(plain);
        date.setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        auto& time = header.addNamed<report::SystemData>(QStringLiteral("QRSysData2"), QRectF(150, 7, 40, 5),
                                                         report::SystemData::Kind::Time);
        time.setFont(plain);
        time.setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }

    // The lowest items start at 140 and are 6 high, so they end at 146 within the 150 of the band.
    // Anything added below them needs a taller band.
    auto& title = r.addTitle(150);
    title.setName(QStringLiteral("TitleBand1"));
    printedText(title, "QRLabelRecibo", QRectF(0, 4, kReceiptWidth, 10), QStringLiteral("RECIBO"),
         report::font(QStringLiteral("Arial"), 18, report::Bold), Qt::AlignHCenter | Qt::AlignVCenter);
    printedText(title, "QRLabelNumero", QRectF(0, 18, 10, 7), QStringLiteral("Nº"), bold);
    printedText(title, "QRNumero", QRectF(10, 18, 40, 7), QString::number(receipt.numero), bold);
    printedText(title, "QRLabelRS", QRectF(128, 18, 10, 7), QStringLiteral("R$"), bold);
    printedText(title, "QRValor", QRectF(138, 18, 52, 7), text::formatFloat(QStringLiteral("###########,0.00"), receipt.valor),
         bold, Qt::AlignRight | Qt::AlignVCenter)
        .setBorder({report::AllSides});

    printedText(title, "QRLabelRecebi", QRectF(0, 32, 35, 6), QStringLiteral("Recebi de:"), plain);
    printedText(title, "QRCliente", QRectF(35, 32, 155, 6), receipt.cliente, bold);
    printedText(title, "QRLabelEndereco", QRectF(0, 39, 35, 6), QStringLiteral("Endereço...:"), plain);
    printedText(title, "QREndereco", QRectF(35, 39, 155, 6), receipt.endereco1 + QStringLiteral(" - ") + receipt.endereco2, plain);
    // The amount in words is cut by character count into two lines of kWordsLineLength. A shorter
    // text leaves the second line empty, and the two lines together hold twice that length.
    const std::array<QString, 2> words = {receipt.valore.left(receivables::kWordsLineLength),
                                          receipt.valore.mid(receivables::kWordsLineLength, receivables::kWordsLineLength)};
    printedText(title, "QRLabelImportancia", QRectF(0, 46, 35, 6), QStringLiteral("A Importância de :"), plain);
    printedText(title, "QRExtenso1", QRectF(35, 46, 155, 6), words[0], bold);
    printedText(title, "QRExtenso2", QRectF(35, 52, 155, 6), words[1], bold);
    printedText(title, "QRLabelReferente", QRectF(0, 60, 35, 6), QStringLiteral("Referente a.:"), plain);
    // The history is the one text that may run over several lines. It is aligned to the top and
    // wrapped within 24 mm, ending at 84, before the closing phrase at 90.
    auto& history = printedText(title, "QRHistorico", QRectF(35, 60, 155, 24), receipt.historico, plain,
                         Qt::AlignLeft | Qt::AlignTop);
    history.setWordWrap(true);

    printedText(title, "QRLabelClareza", QRectF(0, 90, kReceiptWidth, 6), QStringLiteral("Para maior clareza firmo o presente,"), plain);
    printedText(title, "QRLocalData", QRectF(0, 100, kReceiptWidth, 6), placeAndDate(heading, receipt.data), plain,
         Qt::AlignRight | Qt::AlignVCenter);
    // A rectangle of no height draws the signature line, from 90 to 190 mm. The issuer's name and
    // number are centred on the same span below it.
    title.add<report::Line>(QRectF(90, 122, 100, 0));
    printedText(title, "QREmitente", QRectF(90, 123, 100, 6), receipt.emitente, bold, Qt::AlignHCenter | Qt::AlignVCenter);
    printedText(title, "QRCpfCnpj", QRectF(90, 129, 100, 6), receipt.cpfCnpj, plain, Qt::AlignHCenter | Qt::AlignVCenter);
    printedText(title, "QRLabelUsuario", QRectF(0, 140, 20, 6), QStringLiteral("Usuário:"), plain);
    printedText(title, "QRUsuario", QRectF(20, 140, 80, 6), receipt.usuario, plain);
}
