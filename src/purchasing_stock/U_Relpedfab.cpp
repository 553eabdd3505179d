/*
 * Lays out a printed quotation or purchase order on A4 with the report library. The constructor
 * reads the company row at once and places the header, detail, summary and footer bands. Texts
 * from the purchase are fixed at that point, while the detail cells are functions evaluated for
 * each row of the work query when the report runs. That query must therefore stay valid until run
 * or preview has finished. Line totals are computed here, but the totals in the summary arrive as
 * ready text.
 */
#include "purchasing_stock/U_Relpedfab.h"

#include "platform/db/Query.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/report/Fonts.h"
#include "platform/report/Picture.h"
#include "platform/report/Preview.h"
#include "platform/report/Report.h"
#include "platform/report/ShapeItems.h"
#include "platform/report/TextItems.h"
#include "platform/text/Format.h"

#include <QVariantMap>

namespace {

// Used for the quantity, the unit price and the line total, so the three columns show the same two
// decimals.
const QString kAmount = QStringLiteral("###########,0.00");

// The company row the header and the footer print.
struct Company {
    QByteArray logo;
    QString footer;
};

// Takes the company with the lowest CODIGO. If the table is empty, both fields stay empty and the
// report is printed without logo and footer text.
Company readCompany(db::Transaction& tr) {
    db::Statement st(tr, QStringLiteral(
        "SELECT FIRST 1 LOGO, ENDERECO, TELEFONE, CEP, BAIRRO, CIDADE, ESTADO, EMAIL FROM EMPRESA ORDER BY CODIGO"));
    st.openCursor();
    Company c;
    if (st.fetch()) {
        c.logo = st.value(0).toByteArray();
        auto v = [&](int i) { return st.value(i).toString(); };
        // Column 0 is the logo, so the text parts start at 1, in the order of the SELECT. The
        // separators are fixed: an empty column leaves its dash or caption standing.
        c.footer = v(1) + QStringLiteral(" - Fone: ") + v(2) + QStringLiteral(" CEP: ") + v(3) + QStringLiteral(" - ") + v(4) +
                   QStringLiteral(" - ") + v(5) + QStringLiteral("-") + v(6) + QStringLiteral(" - ") + v(7);
    }
    st.closeCursor();
    return c;
}

// Both helpers default to 9 points, the size of the body text; the title, supplier and footer pass
// their own size.
QFont plain(double points = 9) { return report::font(QStringLiteral("Arial"), points); }
QFont bold(double points = 9) { return report::font(QStringLiteral("Arial"), points, report::Bold); }

} // namespace

TF_Relpedfab::TF_Relpedfab(const PrintedPurchase& d, db::Query& work, db::Transaction& transaction)
    : report_(std::make_unique<report::Report>()), document_(d) {
    report::Report& r = *report_;
    r.setTitle(QStringLiteral("Orçamento e Pedidos"));
    // A4 is 210 mm wide, so margins of 10 leave 190. The full-width lines and labels below use
    // that 190, and changing a margin means changing them as well.
    r.setPage(report::PageSetup::a4().setMargins(10, 10, 10, 10));
    const Company company = readCompany(transaction);
    // The cell functions run after this constructor has returned, so they reach the purchase
    // through the member and not through the parameter d.
    const PrintedPurchase* doc = &document_;

    auto& header = r.addPageHeader(44);
    header.setName(QStringLiteral("PageHeaderBand1"));
    auto& logo = header.addNamed<report::Picture>(QStringLiteral("QRImage1"), QRectF(0, 0, 50, 22));
    // The two settings together scale the logo to its 50 by 22 box without distorting it.
    logo.setStretch(true);
    logo.setKeepAspectRatio(true);
    // Decoded in memory; a logo that cannot be read leaves the picture empty.
    if (!company.logo.isEmpty())
        logo.setData(company.logo);
    header.addNamed<report::SystemData>(QStringLiteral("QRSysData1"), QRectF(160, 0, 30, 5), report::SystemData::Kind::PageNumber,
                                        QStringLiteral("Pag.: "))
        .setFont(plain());
    header.addNamed<report::Label>(QStringLiteral("QRLabelData"), QRectF(160, 6, 30, 4), text::dateToStr(d.date))
        .setFont(plain());
    header.addNamed<report::Label>(QStringLiteral("QRLabelTitulo"), QRectF(55, 10, 135, 7),
                                   d.statusText + QStringLiteral(" - N. ") + d.number)
        .setFont(bold(12));
    header.addNamed<report::Label>(QStringLiteral("QRLabelFornecedor"), QRectF(0, 24, 190, 6),
                                   QStringLiteral("Fornecedor: ") + d.supplierCode + QStringLiteral(" - ") + d.supplierName)
        .setFont(bold(10));
    header.add<report::Line>(QRectF(0, 32, 190, 0));
    // The heading must match the code cell in the detail band. F stands over the manufacturer's
    // number there; C and other values both print COD_PRO and differ just in this caption.
    QString codeTitle = QStringLiteral("COD. PROD.");
    if (d.codeColumn == QLatin1String("C"))
        codeTitle = QStringLiteral("COD.PROD");
    else if (d.codeColumn == QLatin1String("F"))
        codeTitle = QStringLiteral("COD.FABR");
    header.addNamed<report::Label>(QStringLiteral("QRLabelCodigo"), QRectF(0, 34, 25, 5), codeTitle).setFont(bold());
    header.add<report::Label>(QRectF(27, 34, 88, 5), QStringLiteral("PRODUTO")).setFont(bold());
    // Three right-aligned columns of 25 each start at 115, 140 and 165, so the last ends at 190,
    // the right edge. The amount cells below repeat these positions and must be moved together
    // with them.
    for (auto [x, caption] : {std::pair{115.0, "QTDE"}, std::pair{140.0, "VLR. UNIT."}, std::pair{165.0, "VLR. TOTAL"}}) {
        auto& l = header.add<report::Label>(QRectF(x, 34, 25, 5), QString::fromLatin1(caption));
        l.setFont(bold());
        l.setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    header.add<report::Line>(QRectF(0, 40, 190, 0));

    // The band is printed once for each row of the work query, with a height of 6 that leaves a
    // small gap around cells of 5.
    auto& detail = r.addDetail(&work, 6);
    detail.setName(QStringLiteral("DetailBand1"));
    db::Query* rows = &work;
    // Reads the query's current row at the moment of the call, so the same function gives new
    // values as the report moves on. It is captured by value in the cells because this local
    // variable ends with the constructor.
    auto field = [rows](const char* name) { return rows->fieldByName(QString::fromLatin1(name)).value(); };
    detail.addNamed<report::Expression>(QStringLiteral("QRLabelCod"), QRectF(0, 0.5, 25, 5), [doc, field] {
        if (doc->codeColumn == QLatin1String("F"))
            return field("N_FABRICANTE").toString();
        // A row without a product code prints a blank cell; converting the null directly would
        // print 0.
        return field("COD_PRO").isNull() ? QString() : QString::number(field("COD_PRO").toInt());
    }).setFont(plain());
    detail.addNamed<report::DbText>(QStringLiteral("PRODUTO"), QRectF(27, 0.5, 88, 5), rows, QStringLiteral("PRODUTO"))
        .setFont(plain());
    // Places one right-aligned number cell. It holds the band by reference, which is fine because
    // it is called just while the constructor runs; the function passed in is moved into the cell
    // and lives on there.
    auto amount = [&detail](const char* name, double x, report::Expression::Function f) {
        auto& e = detail.addNamed<report::Expression>(QString::fromLatin1(name), QRectF(x, 0.5, 25, 5), std::move(f));
        e.setFont(plain());
        e.setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    };
    amount("QRLabelQtde", 115, [field] { return text::formatFloat(kAmount, field("QTDE").toDouble()); });
    amount("QRLabelUnit", 140, [field] { return text::formatFloat(kAmount, field("VALOR").toDouble()); });
    // A slab row with QTDE 1, QTDE_M2 4.5 and VALOR 200 prints a total of 900, although the
    // quantity column shows 1. A product row with QTDE 3 and the same price prints 600.
    amount("QRLabelTotal", 165, [doc, field] {
        // Slabs: area × price per square metre; products: quantity × unit price.
        const double base = doc->kind == purchasing_stock::PurchaseKind::Slab ? field("QTDE_M2").toDouble()
                                                                              : field("QTDE").toDouble();
        return text::formatFloat(kAmount, base * field("VALOR").toDouble());
    });

    auto& summary = r.addSummary(40);
    summary.setName(QStringLiteral("SummaryBand1"));
    summary.add<report::Line>(QRectF(0, 1, 190, 0));
    // Adds a label at a given place in the summary. The caller chooses the horizontal alignment,
    // left by default, and vertical centring is always added.
    auto pair = [&summary](const char* name, double x, double y, double w, const QString& text, Qt::Alignment a = Qt::AlignLeft) {
        auto& l = summary.addNamed<report::Label>(QString::fromLatin1(name), QRectF(x, y, w, 5), text);
        l.setFont(plain());
        l.setAlignment(a | Qt::AlignVCenter);
    };
    pair("QRLabelPrazo", 0, 3, 110, QStringLiteral("Prazo Pgto: ") + d.prazo);
    pair("QRLabelCond", 0, 9, 110, QStringLiteral("Cond. Pgto: ") + d.condicao);
    pair("QRLabel20", 120, 3, 40, QStringLiteral("Total Produtos:"));
    // The three totals are printed as they come in the purchase data and are not added up from the
    // rows, so the caller must supply figures that agree with the lines.
    pair("QRLabelTotalProdutos", 160, 3, 30, d.totalProdutos, Qt::AlignRight);
    pair("QRLabel21", 120, 9, 40, QStringLiteral("Frete-Outros:"));
    pair("QRLabelFrete", 160, 9, 30, d.totalFrete, Qt::AlignRight);
    pair("QRLabel22", 120, 15, 40, QStringLiteral("Total Geral:"));
    pair("QRLabelTotalGeral", 160, 15, 30, d.valorTotal, Qt::AlignRight);
    summary.add<report::Line>(QRectF(0, 23, 190, 0));
    pair("QRLabelElaborador", 0, 25, 90, QStringLiteral("Elaborador por: ") + d.usuario);
    pair("QRLabelAutorizado", 100, 25, 90, QStringLiteral("Autorizado por: ") + d.aprovador);
    // The lowest label of the band: it starts at 32 and is 5 high, so it ends at 37, within the
    // band's height of 40.
    pair("QRLabelOcorrencia", 0, 32, 190, d.occurrence);

    auto& footer = r.addPageFooter(8);
    footer.setName(QStringLiteral("PageFooterBand1"));
    auto& address = footer.addNamed<report::Label>(QStringLiteral("QRLabelEndereco"), QRectF(0, 1, 190, 5), company.footer);
    address.setFont(plain(8));
    address.setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
}

TF_Relpedfab::~TF_Relpedfab() = default;

// Produces the finished document without opening a window; preview passes the same report to the
// viewer instead.
report::Document TF_Relpedfab::run() { return report_->run(); }

void TF_Relpedfab::preview(QWidget* owner) { report::preview(*report_, owner); }
