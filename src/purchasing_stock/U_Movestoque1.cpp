/*
 * Lays out the printed movement from a query that is already open. The constructor builds the
 * whole report once, using one column list for both headings and cells, and run and preview then
 * work on that same report. Amounts are fetched while printing, so the query given to the
 * constructor must outlive the object.
 */
#include "purchasing_stock/U_Movestoque1.h"

#include "platform/db/Query.h"
#include "platform/report/Preview.h"
#include "platform/report/Report.h"
#include "platform/report/ShapeItems.h"
#include "platform/report/TextItems.h"
#include "platform/text/Format.h"
#include "purchasing_stock/StockReportParts.h"

using purchasing_stock::StockColumn;

namespace {

// Two decimals, against three in the window's grid: 12.3456 shows there as 12.346 and prints as
// 12.35.
const QString kNumberMovementPrint = QStringLiteral("############,0.00");

// An empty amountMovementPrint prints as zero.
std::function<QString()> amountMovementPrint(db::Query* rows, const char* field) {
    // The returned function holds its own copy of the field name but only a pointer to the query.
    // It is called during printing and reads whichever row the query stands on then.
    const QString name = QString::fromLatin1(field);
    return [rows, name] { return text::formatFloat(kNumberMovementPrint, rows->fieldByName(name).asFloat()); };
}

} // namespace

TF_Movestoque1::TF_Movestoque1(db::Query& rows, db::Transaction& transaction, const QString& product,
                               const QString& from, const QString& to)
    : report_(std::make_unique<report::Report>()) {
    report::Report& r = *report_;
    r.setTitle(QStringLiteral("Movimentação do Estoque por Produto"));
    r.setPage(report::PageSetup::a4(report::Orientation::Landscape).setMargins(10, 10, 10, 10));
    purchasing_stock::withoutMinMaxButtons(r);

    db::Query* q = &rows;
    // The first two numbers are start and width in millimetres, with a gap of 1 between columns: 0
    // + 20 is followed by 21. The last ends at 248 + 29 = 277, the 297 mm of landscape A4 less two
    // margins of 10, so widening one column means narrowing another. SAIDA and EST_FISICO are
    // printed although the window's grid leaves them out.
    const QList<StockColumn> columns = {
        purchasing_stock::fieldColumn(0, 20, QStringLiteral("DATA"), QStringLiteral("DATA"), QStringLiteral("dd/mm/yyyy")),
        purchasing_stock::fieldColumn(21, 22, QStringLiteral("OE - NFe"), QStringLiteral("OE_NFE")),
        purchasing_stock::fieldColumn(44, 16, QStringLiteral("PV"), QStringLiteral("PV")),
        purchasing_stock::fieldColumn(61, 70, QStringLiteral("FOR/CLI"), QStringLiteral("CLI_FOR")),
        purchasing_stock::computedColumn(132, 28, QStringLiteral("ENTRADA"), QStringLiteral("ENTRADA"), amountMovementPrint(q, "ENTRADA")),
        purchasing_stock::computedColumn(161, 28, QStringLiteral("SAIDA"), QStringLiteral("SAIDA"), amountMovementPrint(q, "SAIDA")),
        purchasing_stock::computedColumn(190, 28, QStringLiteral("EST. FÍSICO"), QStringLiteral("EST_FISICO"), amountMovementPrint(q, "EST_FISICO")),
        purchasing_stock::computedColumn(219, 28, QStringLiteral("VENDA"), QStringLiteral("VENDA"), amountMovementPrint(q, "VENDA")),
        purchasing_stock::computedColumn(248, 29, QStringLiteral("E.DISPONÍVEL"), QStringLiteral("EST_DISPO"), amountMovementPrint(q, "EST_DISPO"))};

    auto& header = purchasing_stock::addStockPageHeader(r, 31, transaction);
    // Product and period are fixed texts taken at construction, not read from the rows.
    header.addNamed<report::Label>(QStringLiteral("QRLabelProduto"), QRectF(0, 9, 200, 5), product)
        .setFont(purchasing_stock::stockFont(10, true));
    header.addNamed<report::Label>(QStringLiteral("QRLabelPeriodo"), QRectF(0, 15, 200, 5),
                                   QStringLiteral("Movimento ref. ao período de: ") + from + QStringLiteral("  Até  ") + to)
        .setFont(purchasing_stock::stockFont(9));
    // The headings start at 24 and the rule lies at 29.5, both within the header's height of 31;
    // moving them down needs a taller header.
    purchasing_stock::addHeadings(header, 24, columns);
    header.add<report::Line>(QRectF(0, 29.5, r.page().contentWidth(), 0));

    // Bound to the same query the amount functions point to, so text cells and amounts come from
    // the same row.
    auto& detail = r.addDetail(&rows, 5);
    detail.setName(QStringLiteral("QRSubDetail1"));
    purchasing_stock::addCells(detail, &rows, columns);
}

// Needs the complete report::Report, which the header only forward-declares.
TF_Movestoque1::~TF_Movestoque1() = default;

report::Document TF_Movestoque1::run() { return report_->run(); }

void TF_Movestoque1::preview(QWidget* owner) { report::preview(*report_, owner); }
