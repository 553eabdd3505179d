/*
 * Lays out the printed list of cheques and adds up their total while it prints. The constructor
 * only builds the bands and hooks: the detail band follows the caller's query row by row, its hook
 * adds each value to total_, and the summary reads total_ at the end. The query and this object
 * must therefore outlive the printing.
 */
#include "receivables/U_Rconsch.h"

#include "accounts_payables/FinancePrintParts.h"
#include "platform/db/Query.h"
#include "platform/report/Report.h"
#include "platform/report/ShapeItems.h"
#include "platform/report/TextItems.h"
#include "platform/text/Format.h"

namespace ap = accounts_payables;

namespace {
const QString kListingMask = QStringLiteral("#######,0.00");
} // namespace

TF_Rconsch::TF_Rconsch(db::Query& cheques, db::Transaction& transaction, const QString& title) {
    report::Report& r = report();
    r.setTitle(QStringLiteral("Relação de Cheques"));
    r.setPage(report::PageSetup::a4().setMargins(10, 10, 10, 10));
    // The width of A4, 210 mm, less a 10 mm margin on each side.
    constexpr double width = 190;

    auto& header = r.addPageHeader(26);
    header.setName(QStringLiteral("PageHeaderBand1"));
    ap::addFinanceHeading(header, width, transaction);
    ap::addText(header, QStringLiteral("QRLabelTitulo"), QRectF(0, 8, 150, 6), title, true).setFont(ap::printFont(10, true));
    header.add<report::Line>(QRectF(0, 18, width, 0));
    // Positions and widths in millimetres; each column starts at or after the end of the one
    // before, and the last ends at 180 + 10 = 190, the full width. A column made wider must be
    // paid for by the others.
    const struct { double x, w; const char* head; const char* field; const char* mask; } cols[] = {
        {0, 40, "Cliente/Emitente", "EMITENTE", ""}, {40, 10, "Banco", "BANCO", ""},   {50, 11, "Agência", "AGENCIA", ""},
        {61, 17, "Conta", "CONTA", ""},              {78, 17, "Nº Cheque", "DOCUMENTO", ""}, {95, 18, "Data", "DATA", ""},
        {113, 18, "Vcto", "DTVEN", ""},              {131, 30, "Destino", "DESTINO", ""}, {161, 18, "Valor", "VALOR", "#######,0.00"},
        {180, 10, "Pedido", "PEDIDO", ""}};
    auto& detail = r.addDetail(&cheques, 4.5);
    detail.setName(QStringLiteral("DetailBand1"));
    for (const auto& c : cols) {
        const QString field = QString::fromLatin1(c.field);
        const bool right = field == QLatin1String("VALOR");
        ap::addText(header, {}, QRectF(c.x, 20, c.w, 5), QString::fromUtf8(c.head), true, right ? Qt::AlignRight : Qt::AlignLeft)
            .setFont(ap::printFont(7, true));
        // The item is named after its field, so a field can be listed only once without giving two
        // items one name.
        auto& t = detail.addNamed<report::DbText>(field, QRectF(c.x, 0, c.w, 4.5), &cheques, field, QString::fromLatin1(c.mask));
        t.setFont(ap::printFont(7));
        if (right)
            t.setAlignment(Qt::AlignRight | Qt::AlignTop);
    }
    db::Query* rows = &cheques;
    // Each run starts again from zero; otherwise printing after a preview would add to the total
    // already reached.
    r.beforePrint = [this](report::Report&) { total_ = 0; };
    // Rounding at each step keeps binary fractions from piling up over a long list.
    detail.afterPrint = [this, rows](report::Band&) {
        total_ = text::roundMoney(total_ + rows->value(QStringLiteral("VALOR")).toDouble());
    };
    auto& summary = r.addSummary(8);
    summary.setName(QStringLiteral("SummaryBand1"));
    summary.add<report::Line>(QRectF(0, 0.5, width, 0));
    ap::addText(summary, {}, QRectF(140, 2, 20, 5), QStringLiteral("Total:"), true);
    // The amount is a function because total_ is still zero when the band is built; it stands at x
    // 161 with width 18, right under "Valor".
    ap::addAmount(summary, QStringLiteral("QRLabelTotal"), QRectF(161, 2, 18, 5),
                  [this] { return text::formatFloat(kListingMask, total_); }, true);
}

TF_Rconsch::~TF_Rconsch() = default;
