/*
 * Lays out a production order sheet entirely in the constructor. Company, order and customer
 * values are read once and become fixed text in a page header, while the item rows come from the
 * production window's own query through a detail band. Before a band is printed, a callback copies
 * the query's current row into labels it finds by name, so the names given at layout and those
 * used in the callback have to match. The report goes on using the window's item query after the
 * constructor returns, so that window has to outlive the printing.
 */
#include "operations/U_Improd.h"

#include "operations/U_Ordprod.h"
#include "platform/db/Query.h"
#include "platform/db/Statement.h"
#include "platform/report/Fonts.h"
#include "platform/report/Report.h"
#include "platform/report/ShapeItems.h"
#include "platform/report/TextItems.h"
#include "platform/text/Format.h"
#include "shell/Session.h"

#include <QVariantMap>

#include <algorithm>

namespace {

const QString kMeasure = QStringLiteral("#######,0.000");
// An order line without a first description whose second starts with ".," is a sub-line of the
// line above it, printed indented and smaller.
const QString kSubLine = QStringLiteral(" - .,");
// Height of one text line, and of an item band without an observation; the header rows are spaced
// by hand to leave room for it.
constexpr double kLine = 5;

// Runs a query meant for a single row and returns that row by column name. The key is bound only
// when the statement names a parameter K, which is why the company query, having none, can pass an
// empty key.
QVariantMap readRow(db::Transaction& tr, const QString& sql, const QVariant& key) {
    db::Statement st(tr, sql);
    if (st.hasParam(QStringLiteral("K")))
        st.bind(QStringLiteral("K"), key);
    return st.firstRow();
}

// A value that holds no valid date gives an empty text, so an unset forecast or production date
// leaves its place blank on the sheet.
QString dateText(const QVariant& value) {
    const QDate d = value.toDate();
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

} // namespace

TF_Improd::TF_Improd(TF_Ordprod& window, db::Transaction& transaction) {
    report::Report& r = report();
    r.setName(QStringLiteral("F_Improd"));
    r.setTitle(QStringLiteral("Impressão da Ordem de Serviço"));
    r.setPage(report::PageSetup::a4().setMargins(10, 10, 10, 10));
    r.previewOptions().minimizeButton = false;
    r.previewOptions().maximizeButton = false;
    const QFont plain = report::font(QStringLiteral("Arial"), 9);
    const QFont bold = report::font(QStringLiteral("Arial"), 9, report::Bold);

    // Both queries belong to the window and are read where they stand: the order printed is the
    // one movpro is on, and its N_VENDA is the key of the MOVIMENTO row read below.
    db::Query& movpro = window.Qy_Movpro();
    db::Query& items = window.Qy_Movpro1();
    const QVariantMap company =
        readRow(transaction, QStringLiteral("select first 1 NOME, TELEFONE from EMPRESA"), {});
    const QVariantMap order = readRow(
        transaction,
        QStringLiteral("select OBRA, ENDERECO, BAIRRO, CIDADE, CEP, UF, VENDEDOR, MEDIDOR, DATA from MOVIMENTO where CODIGO = :K"),
        movpro.value(QStringLiteral("N_VENDA")));
    const QVariantMap customer = window.currentCustomer();
    // A column absent from the map gives an empty text, so an order or customer without data
    // prints its captions with blank values.
    auto o = [&order](const char* c) { return order.value(QString::fromLatin1(c)).toString(); };
    auto cu = [&customer](const char* c) { return customer.value(QString::fromLatin1(c)).toString(); };

    // The height has to hold the lowest header item: the column titles start at 106 and are 5
    // high, so they end at 111. A line added to the header means moving what stands below it and
    // raising this number.
    auto& header = r.addPageHeader(112);
    header.setName(QStringLiteral("PageHeaderBand1"));
    auto label = [&header, &plain](const char* name, double x, double y, double w, const QString& text) -> report::Label& {
        auto& l = header.addNamed<report::Label>(QString::fromLatin1(name), QRectF(x, y, w, kLine), text);
        l.setFont(plain);
        return l;
    };
    label("QRLabelEmpresa", 0, 0, 190,
          company.value(QStringLiteral("NOME")).toString() + QStringLiteral("    ") + QStringLiteral("Fone: ") +
              company.value(QStringLiteral("TELEFONE")).toString())
        .setFont(report::font(QStringLiteral("Arial"), 12, report::Bold));
    label("QRLabelPedido", 0, 8, 60,
          QStringLiteral("Pedido: ") + movpro.value(QStringLiteral("N_VENDA")).toString() + QStringLiteral("/") +
              movpro.value(QStringLiteral("SEQUENCIA")).toString())
        .setFont(report::font(QStringLiteral("Arial"), 12, report::Bold));
    label("QRLabelTitulo", 70, 8, 80, QStringLiteral("Ordem de Produção"))
        .setFont(report::font(QStringLiteral("Arial"), 14, report::Bold));

    // Caption and value pairs of the header. Pairs with the same y share a printed line, and a
    // value's width follows from the next x on that line, so a pair can be moved or added without
    // setting widths by hand. The customer's name comes from the production order, his address and
    // phones from the customer row.
    const struct { const char* caption; double x, y; const char* name; QString value; } rows[] = {
        {"Nome do Cliente:", 0, 16, "Cliente", movpro.value(QStringLiteral("DESCRICAO")).toString()},
        {"Endereço..........:", 0, 21, "CliEndereco", cu("CLI_ENDERECO")},
        {"Bairro...............:", 0, 26, "CliBairro", cu("CLI_BAIRRO")},
        {"Cidade:", 95, 26, "CliCidade", cu("CLI_CIDADE")},
        {"CEP:", 0, 31, "CliCep", cu("CLI_CEP")},
        {"UF:", 95, 31, "CliUf", cu("CLI_UF")},
        {"Telefone............:", 0, 36, "CliTelefone", cu("CLI_TELEFONE")},
        {"Celular:", 70, 36, "CliCelular", cu("CLI_CELULAR")},
        {"Fax:", 135, 36, "CliFax", cu("CLI_FAX")},
        {"Nome da Obra:", 0, 43, "Obra", o("OBRA")},
        {"Endereço..........:", 0, 48, "ObraEndereco", o("ENDERECO")},
        {"Bairro...............:", 0, 53, "ObraBairro", o("BAIRRO")},
        {"Cidade:", 95, 53, "ObraCidade", o("CIDADE")},
        {"CEP:", 0, 58, "ObraCep", o("CEP")},
        {"UF:", 95, 58, "ObraUf", o("UF")},
        {"Vendedor:", 0, 64, "Vendedor", o("VENDEDOR")},
        {"Medidor:", 95, 64, "Medidor", o("MEDIDOR")},
        {"Compra:", 0, 69, "Compra", dateText(order.value(QStringLiteral("DATA")))},
        {"Envio p/ produção:", 55, 69, "Envio", dateText(movpro.value(QStringLiteral("DATA_PRODUCAO")))},
        {"Previsão de Entrega:", 120, 69, "Previsao", dateText(movpro.value(QStringLiteral("DATA_PREVISAO")))},
    };
    for (const auto& row : rows) {
        // A value reaches the next caption of its line, or the page's edge.
        double end = 190;
        // "Bairro" at x 0 has "Cidade" at 95 on its line, so end is 94 and the value gets 94 - 0 -
        // 31 = 63. "Telefone" has neighbours at 70 and 135; the smaller wins, end is 69 and 38 is
        // left. The customer's name stands alone, so 159 would fit and the cap of 64 applies.
        for (const auto& other : rows)
            if (other.y == row.y && other.x > row.x)
                end = std::min(end, other.x - 1);
        label("", row.x, row.y, 30, QString::fromUtf8(row.caption)).setFont(bold);
        label(row.name, row.x + 31, row.y, std::min(64.0, end - row.x - 31), row.value);
    }
    // The logged user signs where the sheet asks for the designer.
    label("QRLabelProjetista", 0, 75, 90, shell::currentUser().nome);
    label("", 95, 75, 30, QStringLiteral("Digitador:")).setFont(bold);
    const QString start = QStringLiteral("DT. INICIO____/____/______ HR. INICIO____:____");
    const QString end = QStringLiteral("DT. FINAL____/____/______ HR. FINAL____:____");
    label("QRLabelCorte", 0, 82, 40, QStringLiteral("CORTE:")).setFont(bold);
    label("", 0, 87, 95, start);
    label("", 0, 92, 95, end);
    label("QRLabelAcabamento", 95, 82, 40, QStringLiteral("ACABAMENTO:")).setFont(bold);
    label("", 95, 87, 95, start);
    label("", 95, 92, 95, end);
    label("QRLabelEncarregado", 0, 98, 120, QStringLiteral("Enc. Prod.___________________________:"));
    header.add<report::Line>(QRectF(0, 104, 190, 0));
    const struct { double x, w; const char* text; bool right; } heads[] = {{0, 35, "Ambiente", false},
                                                                           {35, 85, "Descrição", false},
                                                                           {120, 17, "Qtde", true},
                                                                           {137, 17, "Comp.", true},
                                                                           {154, 17, "Larg.", true},
                                                                           {171, 19, "M2", true}};
    for (const auto& h : heads) {
        auto& l = label("", h.x, 106, h.w, QString::fromUtf8(h.text));
        l.setFont(bold);
        if (h.right)
            l.setAlignment(Qt::AlignRight | Qt::AlignTop);
    }

    auto& detail = r.addDetail(&items, kLine);
    detail.setName(QStringLiteral("DetailBand1"));
    auto item = [&detail, &plain](const char* name, double x, double y, double w, bool right) -> report::Label& {
        auto& l = detail.addNamed<report::Label>(QString::fromLatin1(name), QRectF(x, y, w, kLine));
        l.setFont(plain);
        if (right)
            l.setAlignment(Qt::AlignRight | Qt::AlignTop);
        return l;
    };
    item("AMBIENTE", 0, 0, 35, false);
    item("DESCRICAO", 35, 0, 85, false);
    item("QTDE", 120, 0, 17, true);
    item("COMPRIMENTO", 137, 0, 17, true);
    item("LARGURA", 154, 0, 17, true);
    item("M2_LANC", 171, 0, 19, true);
    // Starts where a single-height band ends, so it has room only after the callback has doubled
    // the height.
    item("OBS", 0, kLine, 190, false);
    db::Query* rowsOf = &items;
    // Runs during printing, when the constructor's locals are gone, so it captures the query's
    // address and none of the references used for the layout.
    detail.beforePrint = [rowsOf](report::Band& band, bool&) {
        db::Query& q = *rowsOf;
        auto set = [&band](const char* name, const QString& text) {
            band.itemAs<report::Label>(QString::fromLatin1(name))->setText(text);
        };
        set("AMBIENTE", q.value(QStringLiteral("AMBIENTE")).toString());
        const QString description = q.value(QStringLiteral("DESCRICAO")).toString();
        auto* d = band.itemAs<report::Label>(QStringLiteral("DESCRICAO"));
        // The five-character mark is dropped, eight blanks take its place and at most 60
        // characters after it are printed. The label is reused from row to row, so both branches
        // set the font; otherwise an ordinary item after a sub-line would stay at 7 points.
        if (description.left(5) == kSubLine) {
            d->setText(QString(8, QLatin1Char(' ')) + description.mid(5, 60));
            d->setFont(report::font(QStringLiteral("Arial"), 7));
        } else {
            d->setText(description);
            d->setFont(report::font(QStringLiteral("Arial"), 10));
        }
        const double comp = q.value(QStringLiteral("COMPRIMENTO")).toDouble();
        set("QTDE", text::formatFloat(kMeasure, q.value(QStringLiteral("QTDE")).toDouble()));
        // The length decides for the three measures together: with COMPRIMENTO 0 and LARGURA 1.2
        // neither is printed and M2_LANC stays blank too, while the quantity is printed in either
        // case.
        for (const char* measure : {"COMPRIMENTO", "LARGURA", "M2_LANC"})
            set(measure, comp > 0 ? text::formatFloat(kMeasure, q.value(QString::fromLatin1(measure)).toDouble()) : QString());
        // Null is what counts as no observation. Height, visibility and text are set in both
        // cases, because the band still holds what the previous row gave it.
        const bool hasObs = !q.fieldByName(QStringLiteral("OBS")).isNull();
        band.setHeight(hasObs ? 2 * kLine : kLine);
        auto* obs = band.itemAs<report::Label>(QStringLiteral("OBS"));
        obs->setVisible(hasObs);
        obs->setText(hasObs ? QStringLiteral(" - Obs.: ") + q.value(QStringLiteral("OBS")).toString() : QString());
    };
}

TF_Improd::~TF_Improd() = default;
