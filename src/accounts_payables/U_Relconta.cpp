/*
 * Lays out a one-pass balance list: a page header, one detail line per row of the query passed in,
 * and a summary with the total. The constructor only builds bands and hooks; the figures come
 * later, while the report runs. The hooks share total_: it is cleared before a run, grown after
 * each detail line and read by the summary. The query is kept by address, so it has to outlive the
 * form's printing.
 */
#include "accounts_payables/U_Relconta.h"

#include "platform/db/Query.h"
#include "platform/report/Fonts.h"
#include "platform/report/Report.h"
#include "platform/report/ShapeItems.h"
#include "platform/report/TextItems.h"
#include "platform/text/Format.h"
#include "registers/RecordSheet.h"

namespace {

// Used for the total only; the SALDO column below spells out the same mask, so a change of format
// has to be made in both places.
const QString kBalanceMask = QStringLiteral("##########,0.00");

} // namespace

TF_Relconta::TF_Relconta(db::Query& contas, db::Transaction& transaction) {
    report::Report& r = report();
    r.setTitle(QStringLiteral("Saldo das Contas"));
    r.setPage(report::PageSetup::a4().setMargins(10, 10, 10, 10));
    const QFont plain = report::font(QStringLiteral("Arial"), 9);
    const QFont bold = report::font(QStringLiteral("Arial"), 9, report::Bold);

    auto& header = r.addPageHeader(30);
    header.setName(QStringLiteral("PageHeaderBand1"));
    registers::addCompanyName(header, QRectF(0, 0, 150, 8), report::font(QStringLiteral("Arial"), 14, report::Bold),
                              transaction);
    header.addNamed<report::Label>(QStringLiteral("QRLabelTitulo"), QRectF(0, 10, 120, 6),
                                   QStringLiteral("SALDO DAS CONTAS"))
        .setFont(report::font(QStringLiteral("Arial"), 12, report::Bold));
    header.addNamed<report::SystemData>(QStringLiteral("QRSysDataPagina"), QRectF(150, 0, 40, 5),
                                        report::SystemData::Kind::PageNumber, QStringLiteral("Pag.: "))
        .setFont(plain);
    header.addNamed<report::SystemData>(QStringLiteral("QRSysDataData"), QRectF(150, 6, 40, 5),
                                        report::SystemData::Kind::Date)
        .setFont(plain);
    header.add<report::Line>(QRectF(0, 21, 190, 0));
    // Positions and widths repeat those of the detail columns further down; a column is moved by
    // changing both tables.
    const struct { double x, w; const char* text; bool right; } heads[] = {
        {0, 30, "CONTA", false}, {30, 80, "DESCR.", false}, {110, 40, "SALDO", true}};
    for (const auto& h : heads) {
        auto& l = header.add<report::Label>(QRectF(h.x, 23, h.w, 5), QString::fromUtf8(h.text));
        l.setFont(bold);
        if (h.right)
            l.setAlignment(Qt::AlignRight | Qt::AlignTop);
    }

    auto& detail = r.addDetail(&contas, 5.5);
    detail.setName(QStringLiteral("DetailBand1"));
    // An empty mask goes with the columns shown as text. SALDO covers 110 to 150, the same span as
    // the summary's total, so the figures line up on their right edge.
    const struct { double x, w; const char* field; const char* mask; bool right; } cols[] = {
        {0, 30, "CONTA", "", false}, {30, 80, "DESCRI", "", false},
        {110, 40, "SALDO", "##########,0.00", true}, {155, 10, "CONTABIL", "", false}};
    for (const auto& c : cols) {
        const QString field = QString::fromLatin1(c.field);
        auto& t = detail.addNamed<report::DbText>(field, QRectF(c.x, 0, c.w, 5), &contas, field, QString::fromLatin1(c.mask));
        t.setFont(plain);
        if (c.right)
            t.setAlignment(Qt::AlignRight | Qt::AlignTop);
    }
    // The total is that of the lines printed, started again at every run of the report.
    r.beforePrint = [this](report::Report&) { total_ = 0; };
    db::Query* rows = &contas;
    // SALDO is read from the row the query stands on, so the sum depends on this hook running
    // before the report moves on. Rounding at each addition keeps binary residue from building up
    // over a long list.
    detail.afterPrint = [this, rows](report::Band&) {
        total_ = text::roundMoney(total_ + rows->value(QStringLiteral("SALDO")).toDouble());
    };

    auto& summary = r.addSummary(9);
    summary.setName(QStringLiteral("SummaryBand1"));
    summary.setBorder(report::Border{report::Top});
    summary.add<report::Label>(QRectF(70, 2, 40, 5), QStringLiteral("TOTAL:")).setFont(bold);
    // Passed as a function because total_ is still 0 while the bands are being built; the text has
    // to be made when the summary prints.
    auto& total = summary.addNamed<report::Expression>(QStringLiteral("QRLabelTotal"), QRectF(110, 2, 40, 5),
                                                       [this] { return text::formatFloat(kBalanceMask, total_); });
    total.setFont(bold);
    total.setAlignment(Qt::AlignRight | Qt::AlignTop);
}

TF_Relconta::~TF_Relconta() = default;
