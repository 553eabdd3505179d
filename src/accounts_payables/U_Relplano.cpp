/*
 * Prints the expense chart as a plain three-column list, one line for each row of the query it is
 * given. The constructor sets up the page heading and a detail band bound to that query; there are
 * no sums or groups, so the order and choice of rows are entirely the caller's.
 */
#include "accounts_payables/U_Relplano.h"

#include "platform/db/Query.h"
#include "platform/report/Fonts.h"
#include "platform/report/Report.h"
#include "platform/report/ShapeItems.h"
#include "platform/report/TextItems.h"

// `chart` is kept by address in the detail band and its items, so it must stay open until the
// printing is over.
TF_Relplano::TF_Relplano(db::Query& chart) {
    report::Report& r = report();
    r.setTitle(QStringLiteral("Relação do Plano de Contas da Despesa"));
    r.setPage(report::PageSetup::a4().setMargins(10, 10, 10, 10));
    const QFont plain = report::font(QStringLiteral("Arial"), 9);
    const QFont bold = report::font(QStringLiteral("Arial"), 9, report::Bold);

    auto& header = r.addPageHeader(22);
    header.setName(QStringLiteral("PageHeaderBand1"));
    header.addNamed<report::Label>(QStringLiteral("QRLabelTitulo"), QRectF(0, 0, 140, 7),
                                   QStringLiteral("Relação do Plano de Contas da Despesa"))
        .setFont(report::font(QStringLiteral("Arial"), 12, report::Bold));
    header.addNamed<report::SystemData>(QStringLiteral("QRSysDataPagina"), QRectF(150, 0, 40, 5),
                                        report::SystemData::Kind::PageNumber, QStringLiteral("Pag.: "))
        .setFont(plain);
    header.addNamed<report::SystemData>(QStringLiteral("QRSysDataData"), QRectF(150, 6, 40, 5),
                                        report::SystemData::Kind::Date)
        .setFont(plain);
    header.add<report::Line>(QRectF(0, 14, 190, 0));
    // Positions in millimetres, repeated in `cols` below; a column moved in one table has to be
    // moved in the other to stay under its heading.
    const struct { double x, w; const char* text; } heads[] = {{0, 25, "CÓDIGO"}, {25, 120, "DESCRIÇÃO"}, {150, 20, "C.OP."}};
    for (const auto& h : heads)
        header.add<report::Label>(QRectF(h.x, 16, h.w, 5), QString::fromUtf8(h.text)).setFont(bold);

    auto& detail = r.addDetail(&chart, 5.5);
    detail.setName(QStringLiteral("DetailBand1"));
    const struct { double x, w; const char* field; } cols[] = {{0, 25, "PLCON"}, {25, 120, "DESCRI"}, {150, 20, "CL"}};
    for (const auto& c : cols) {
        // The field's name also serves as the item's name.
        const QString field = QString::fromLatin1(c.field);
        detail.addNamed<report::DbText>(field, QRectF(c.x, 0, c.w, 5), &chart, field, QString()).setFont(plain);
    }
}

TF_Relplano::~TF_Relplano() = default;
