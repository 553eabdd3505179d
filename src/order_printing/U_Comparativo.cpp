/*
 * Lays out the measurement sheet entirely in the constructor, as a set of report bands. The room
 * band drives the item query, and a child band with empty boxes follows each item. Most item cells
 * are lambdas that read the current row when their band prints, so the constructor itself reads no
 * item. The base class supplies the order, the two queries and the report.
 */
#include "order_printing/U_Comparativo.h"

#include "order_printing/PrintedBlocks.h"

#include "platform/db/Query.h"
#include "platform/report/Band.h"
#include "platform/report/Fonts.h"
#include "platform/report/Report.h"
#include "platform/report/ShapeItems.h"
#include "platform/report/TextItems.h"
#include "platform/text/Format.h"

#include <tuple>

namespace order_printing {

namespace {

using namespace blocks;

// Raw material, resale products and services; labour is not measured.
const QString kItems = QStringLiteral(
    "SELECT DESCRICAO, DESCRICAO1, QTDE, UM, COMPRIMENTO, LARGURA, QTDE_M2 FROM X_MOVITEMP "
    "WHERE USUARIO = :USUARIO AND AMBIENTE = :NOME AND LINHA < '4' ORDER BY JUNTA, COD1");

// The caption of one item column with its left edge and width on the band. The item cells and the
// empty boxes further down repeat these numbers by hand, so a column that moves has to move there
// too. Each column starts 2 after the end of the one before, for example 80 + 22 = 102 and the
// unit at 104, except the width column, which leaves 140 to 146 free for the "X".
struct Column {
    const char* name;
    const char* caption;
    double x;
    double width;
};
// Description, quantity, unit, length "X" width, area; the boxes of the measured row stand under
// the quantity, the measures and the area.
const Column kColumns[] = {{"QRDescricao", "Descrição:", 0, 78},  {"QRQtde", "Qtde.:", 80, 22},     {"QRUnidade", "Und.:", 104, 12},
                           {"QRComprimento", "Comp.:", 118, 22}, {"QRLargura", "Larg.:", 146, 22}, {"QRM2", "M2", 170, 20}};

} // namespace

TF_Comparativo::TF_Comparativo(PrintedOrder order, db::Transaction& transaction)
    : OrderPrintForm(std::move(order), transaction, QStringLiteral("TF_Comparativo"), QStringLiteral("Impressão de Pedidos/Orçamento")) {
    setItemsSql(kItems);
    // The parameter has been moved into the base class by now, so the body reads the order through
    // order_ and not through order.
    const PrintedOrder& o = order_;
    report::Report& r = report();
    const double w = width();

    // The logo for a company that prints it, the name otherwise.
    HeaderSpec header = standardHeader();
    header.background = QColor(225, 225, 225);
    header.logo = o.empresa.tipo == QLatin1String("1");
    header.name = !header.logo;
    // The validity is counted from the day the form is built, not from the date of the order: a
    // sheet made on 25 March reads 4 April.
    header.lines = {headerText(QStringLiteral("QRPlanilha"), QStringLiteral("Planilha para Medição"), 0, 0, arial(9, report::Bold)),
                    kindLine(o, 0, 1), numberLine(o, 0, 2),
                    headerText(QStringLiteral("QRValidade"),
                               QStringLiteral("Validade..: ") + text::dateToStr(QDate::currentDate().addDays(10)), 0, 3, arial(8)),
                    dateLine(o, 1, 0), printDateLine(1, 1), printTimeLine(1, 2), pageLine(1, 3)};
    addHeader(r, o.empresa, header);

    auto& title = r.addTitle(17);
    title.setName(QStringLiteral("QRBand3"));
    title.setColor(QColor(225, 225, 225));
    // The y that addRows returns places the lower rule, so the rule follows when a row is added
    // here. The band's height of 17 is fixed and has to be raised by hand.
    const double y = addRows(title, 1.5, {
        {{QStringLiteral("QRCliente"), QStringLiteral("Nome do Cliente: ") + customerName(o), 1, w - 2}},
        {{QStringLiteral("QRCpf"), QStringLiteral("CPF/CNPJ.........: ") + o.clienteText("CLI_CPF"), 1, 70},
         {QStringLiteral("QRRg"), QStringLiteral("RG/Inscrição: ") + o.clienteText("CLI_RG"), 73, 60},
         {QStringLiteral("QRCep"), QStringLiteral("CEP: ") + o.clienteText("CLI_CEP"), 135, w - 136}},
        {{QStringLiteral("QRCelular"), QStringLiteral("Celular: ") + o.clienteText("CLI_CELULAR"), 1, 70},
         {QStringLiteral("QRFax"), QStringLiteral("Fax: ") + o.clienteText("CLI_FAX"), 73, w - 74}},
    }, arial(9), 4.6);
    rule(title, 0.5, 0, w);
    rule(title, y + 0.8, 0, w);

    auto& room = r.addDetail(&rooms(), 13);
    room.setName(QStringLiteral("QRBand4"));
    expression(room, QStringLiteral("QRAmbiente"), QRectF(0, 0.5, w, 6.5), arial(12, report::Bold | report::Underline),
               [this] { return currentRoom(); });
    // A switch that is on takes captions out. unidade and quantidades drop one each; medidas drops
    // three, as length, width and area go together.
    const PrintSwitches& s = o.opcoes;
    for (const Column& c : kColumns) {
        const QString name = QString::fromLatin1(c.name);
        const bool hidden = (name == QLatin1String("QRUnidade") && s.unidade) || (name == QLatin1String("QRQtde") && s.quantidades) ||
                            (s.medidas && (name == QLatin1String("QRComprimento") || name == QLatin1String("QRLargura") ||
                                           name == QLatin1String("QRM2")));
        if (!hidden)
            label(room, name + QStringLiteral("Cap"), QRectF(c.x, 7.5, c.width, 4.5), arial(8, report::Bold | report::Italic),
                  QString::fromUtf8(c.caption));
    }

    auto& quoted = r.addSubDetail(room, &items(), 5.2);
    quoted.setName(QStringLiteral("QRSubDetail1"));
    // The cells are evaluated while the report runs, after this constructor has returned. The
    // query pointer and the helper lambdas are therefore captured by copy; a reference to one of
    // these locals would dangle.
    db::Query* itens = &items();
    // A closed or empty item query gives an invalid QVariant, which turns into an empty text in
    // the text cells and into 0 in the number cells.
    auto value = [itens](const char* column) {
        return itens->isActive() && !itens->isEmpty() ? itens->fieldByName(QString::fromLatin1(column)).value() : QVariant();
    };
    auto number = [value](const char* column, const char* mask) {
        return text::formatFloat(QString::fromLatin1(mask), value(column).toDouble());
    };
    const QFont small = arial(8);
    auto& description = expression(quoted, QStringLiteral("QRDescricao"), QRectF(0, 0.4, 78, 4.4), small, [value] {
        return value("DESCRICAO1").toString() + QStringLiteral(" - ") + value("DESCRICAO").toString();
    }, Qt::AlignLeft | Qt::AlignTop);
    // The description is the one cell of the item line that may wrap and stretch; the others keep
    // their height of 4.4.
    description.setWordWrap(true);
    description.setAutoStretch(true);
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignTop;
    expression(quoted, QStringLiteral("QRQtde"), QRectF(80, 0.4, 22, 4.4), small, [number] { return number("QTDE", "######,0.00"); }, right);
    expression(quoted, QStringLiteral("QRUnidade"), QRectF(104, 0.4, 12, 4.4), small, [value] { return value("UM").toString(); },
               Qt::AlignLeft | Qt::AlignTop);
    expression(quoted, QStringLiteral("QRComprimento"), QRectF(118, 0.4, 22, 4.4), small,
               [number] { return number("COMPRIMENTO", "#######,0.000"); }, right);
    label(quoted, QStringLiteral("QRX"), QRectF(141, 0.4, 4, 4.4), small, QStringLiteral("X"), Qt::AlignHCenter | Qt::AlignTop);
    expression(quoted, QStringLiteral("QRLargura"), QRectF(146, 0.4, 22, 4.4), small, [number] { return number("LARGURA", "#######,0.000"); },
               right);
    expression(quoted, QStringLiteral("QRM2"), QRectF(170, 0.4, 20, 4.4), small, [value] {
        // A null area reads as 0 here, and 0 leaves the cell blank instead of printing a figure:
        // 1.5 is printed, 0 is not.
        const double area = value("QTDE_M2").toDouble();
        return area > 0 ? text::formatFloat(QStringLiteral("#########,0.000"), area) : QString();
    }, right);

    // What the measurer writes in on site, then a rule.
    auto& measured = r.addChild(quoted, 7);
    // As a child of the item band it needs no query of its own. There is no box under the unit,
    // which is not measured again, and the boxes take their x from the item cells above them.
    measured.setName(QStringLiteral("QRMedido"));
    const QString box = QStringLiteral("|_________|");
    for (const auto& [name, x, width] : {std::tuple{"QRQtdeMedida", 80.0, 22.0}, {"QRComprimentoMedido", 118.0, 22.0},
                                         {"QRLarguraMedida", 146.0, 22.0}, {"QRM2Medido", 170.0, 20.0}})
        label(measured, QString::fromLatin1(name), QRectF(x, 0.5, width, 4.4), small, box, Qt::AlignRight | Qt::AlignVCenter);
    label(measured, QStringLiteral("QRXMedido"), QRectF(141, 0.5, 4, 4.4), small, QStringLiteral("X"), Qt::AlignHCenter | Qt::AlignVCenter);
    rule(measured, 6, 0, w);

    // Always the company's address: this sheet has no pre-printed paper.
    auto& footer = r.addPageFooter(6.6);
    footer.setName(QStringLiteral("QRBand2"));
    label(footer, QStringLiteral("QRRodape"), QRectF(0, 0.8, w, 4.5), arial(8, report::Bold), companyAddressLine(o.empresa),
          Qt::AlignHCenter | Qt::AlignVCenter);
}

} // namespace order_printing
