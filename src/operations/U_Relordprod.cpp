/*
 * Lays out the printed list of production orders, each followed by its items. The constructor
 * opens no query: it ties the bands to two datasets that belong to the caller, movpro for the
 * orders and movpro1 for the items, and the report walks them when it runs. listTitle supplies a
 * heading for the list according to the button that selected it.
 */
#include "operations/U_Relordprod.h"

#include "platform/db/Query.h"
#include "platform/report/Fonts.h"
#include "platform/report/Report.h"
#include "platform/report/ShapeItems.h"
#include "platform/report/TextItems.h"
#include "registers/RecordSheet.h"

namespace operations {

// Any number without a case of its own gets the "a Entregar" title, so a new listing button needs
// its case here or it prints under that heading.
QString listTitle(int checkedButton) {
    switch (checkedButton) {
    case 7:
        return QStringLiteral("Relação de Serviços a Encaminhar");
    case 4:
        return QStringLiteral("Relação de Serviços Em Andamento");
    case 5:
        return QStringLiteral("Relação de Serviços Encerrados (Encaminhados para entrega)");
    case 6:
        return QStringLiteral("Relação de Todos os Serviços");
    default:
        return QStringLiteral("Relação de Serviços a Entregar");
    }
}

} // namespace operations

// The bands keep pointers to movpro and movpro1, so both queries must outlive this form.
TF_Relordprod::TF_Relordprod(db::Query& movpro, db::Query& movpro1, const QString& title, db::Transaction& transaction) {
    report::Report& r = report();
    r.setName(QStringLiteral("F_Relordprod"));
    r.setTitle(QStringLiteral("Relação de Ordens de Entrega"));
    r.setPage(report::PageSetup::a4().setMargins(10, 10, 10, 10));
    const QFont plain = report::font(QStringLiteral("Arial"), 9);
    const QFont bold = report::font(QStringLiteral("Arial"), 9, report::Bold);

    auto& header = r.addPageHeader(30);
    header.setName(QStringLiteral("PageHeaderBand1"));
    registers::addCompanyName(header, QRectF(0, 0, 150, 8), report::font(QStringLiteral("Arial"), 14, report::Bold),
                              transaction);
    header.addNamed<report::Label>(QStringLiteral("QRLabelTitulo"), QRectF(0, 10, 150, 6), title)
        .setFont(report::font(QStringLiteral("Arial"), 12, report::Bold));
    header.addNamed<report::SystemData>(QStringLiteral("QRSysDataPagina"), QRectF(150, 0, 40, 5),
                                        report::SystemData::Kind::PageNumber, QStringLiteral("Pag.: "))
        .setFont(plain);
    header.addNamed<report::SystemData>(QStringLiteral("QRSysDataData"), QRectF(150, 6, 40, 5),
                                        report::SystemData::Kind::Date)
        .setFont(plain);
    header.add<report::Line>(QRectF(0, 21, 190, 0));
    // These positions and widths are repeated in cols below; change both tables together or the
    // headings no longer stand over their values. The last column ends at 160 + 30 = 190, the full
    // width between the margins.
    const struct { double x, w; const char* text; } heads[] = {
        {0, 20, "Pedido"}, {20, 90, "Cliente"}, {110, 25, "Data Envio"}, {135, 25, "Data Pedido"}, {160, 30, "Prev. Entrega"}};
    for (const auto& h : heads)
        header.add<report::Label>(QRectF(h.x, 23, h.w, 5), QString::fromUtf8(h.text)).setFont(bold);

    auto& detail = r.addDetail(&movpro, 6);
    detail.setName(QStringLiteral("DetailBand1"));
    const struct { double x, w; const char* field; } cols[] = {
        {0, 20, "N_VENDA"}, {20, 90, "DESCRICAO"}, {110, 25, "DATA_PRODUCAO"}, {135, 25, "DATA"}, {160, 30, "DATA_PREVISAO"}};
    for (const auto& c : cols) {
        const QString field = QString::fromLatin1(c.field);
        // The text starts 0.5 down and is 5 high, so it ends at 5.5, inside the band's height of
        // 6.
        detail.addNamed<report::DbText>(field, QRectF(c.x, 0.5, c.w, 5), &movpro, field).setFont(bold);
    }

    // The items follow their production order: the item dataset is the window's, kept on the
    // production order being printed.
    auto& items = r.addSubDetail(detail, &movpro1, 5);
    items.setName(QStringLiteral("SubDetailBand1"));
    // N_VENDA and DESCRICAO already name elements of the order band, so the item elements carry
    // the prefix "Item" to keep the names distinct. The first column starts at 5 to set items in
    // from their order.
    const struct { double x, w; const char* field; const char* name; } itemCols[] = {
        {5, 20, "N_VENDA", "ItemN_VENDA"}, {25, 140, "DESCRICAO", "ItemDESCRICAO"}, {170, 10, "OE", "ItemOE"}};
    for (const auto& c : itemCols)
        items.addNamed<report::DbText>(QString::fromLatin1(c.name), QRectF(c.x, 0, c.w, 5), &movpro1,
                                       QString::fromLatin1(c.field))
            .setFont(plain);

    auto& summary = r.addSummary(4);
    summary.setName(QStringLiteral("SummaryBand1"));
    summary.addNamed<report::Line>(QStringLiteral("QRShapeFim"), QRectF(0, 1, 190, 0));
}

TF_Relordprod::~TF_Relordprod() = default;
