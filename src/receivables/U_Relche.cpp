/*
 * Prints the rows of a cheque query supplied by the caller, one line each, and closes with three
 * totals. The report's events carry the sums: they are zeroed before printing, each detail line
 * adds its row after it is printed, and the summary reads them through pointers. The query's
 * address is kept by the detail band and the events, so the query must live until printing is
 * over.
 */
#include "receivables/U_Relche.h"

#include "accounts_payables/FinancePrintParts.h"
#include "platform/db/Query.h"
#include "platform/report/Report.h"
#include "platform/report/ShapeItems.h"
#include "platform/report/TextItems.h"
#include "platform/text/Format.h"

namespace ap = accounts_payables;

TF_Relche::TF_Relche(db::Query& cheques, db::Transaction& transaction) {
    report::Report& r = report();
    const QString title = QStringLiteral("Relação de Cheques Para Conferência");
    r.setTitle(title);
    r.setPage(report::PageSetup::a4().setMargins(10, 10, 10, 10));
    constexpr double width = 190;

    auto& header = r.addPageHeader(26);
    header.setName(QStringLiteral("PageHeaderBand1"));
    ap::addFinanceHeading(header, width, transaction);
    ap::addText(header, QStringLiteral("QRLabelTitulo"), QRectF(0, 8, 140, 6), title, true).setFont(ap::printFont(11, true));
    header.add<report::Line>(QRectF(0, 18, width, 0));
    const struct { double x, w; const char* text; bool right; } heads[] = {
        {0, 8, "BX", false},   {8, 22, "Cheque", false},   {30, 20, "Data", false},
        {50, 25, "Valor", true}, {78, 60, "Emitente", false}, {140, 50, "Destino", false}};
    for (const auto& h : heads)
        ap::addText(header, {}, QRectF(h.x, 20, h.w, 5), QString::fromUtf8(h.text), true,
                    h.right ? Qt::AlignRight : Qt::AlignLeft);

    auto& detail = r.addDetail(&cheques, 5);
    detail.setName(QStringLiteral("DetailBand1"));
    // Positions and widths repeat those of the headings above, so a column that moves has to be
    // changed in both tables. An empty mask means the field is given no number format.
    const struct { double x, w; const char* field; const char* mask; } cols[] = {
        {0, 8, "PRED", ""},  {8, 22, "DOCUMENTO", ""}, {30, 20, "DATA", ""},
        {50, 25, "VALOR", "#########,0.00"}, {78, 60, "EMITENTE", ""}, {140, 50, "DESTINO", ""}};
    for (const auto& c : cols) {
        const QString field = QString::fromLatin1(c.field);
        auto& t = detail.addNamed<report::DbText>(field, QRectF(c.x, 0, c.w, 5), &cheques, field, QString::fromLatin1(c.mask));
        t.setFont(ap::printFont(8));
        if (field == QLatin1String("VALOR"))
            t.setAlignment(Qt::AlignRight | Qt::AlignTop);
    }
    db::Query* rows = &cheques;
    // Zeroing at the start of each run keeps a second print of the same form from adding to the
    // sums of the first.
    r.beforePrint = [this](report::Report&) { all_ = compensated_ = open_ = 0; };
    // A cheque picked in an open settlement (PRED 'X') counts in the first total only.
    detail.afterPrint = [this, rows](report::Band&) {
        const double valor = rows->value(QStringLiteral("VALOR")).toDouble();
        const QVariant pred = rows->value(QStringLiteral("PRED"));
        // Rounding after each addition keeps binary fractions from building up over a long list.
        // Rows of 100 with PRED null, 50 with '1' and 30 with 'X' end as 180 in all, 50
        // compensated and 100 open, so the last two need not add up to the first.
        all_ = text::roundMoney(all_ + valor);
        if (pred.isNull())
            open_ = text::roundMoney(open_ + valor);
        else if (pred.toString() == QLatin1String("1"))
            compensated_ = text::roundMoney(compensated_ + valor);
    };

    auto& summary = r.addSummary(18);
    summary.setName(QStringLiteral("SummaryBand1"));
    // The table holds the addresses of the totals, not their values, which are still zero while
    // the form is built.
    const struct { const char* caption; const char* name; double* total; } sums[] = {
        {"TOTAL...:", "QRLabelTotal", &all_},
        {"COMPENSADOS:", "QRLabelCompensados", &compensated_},
        {"A COMPENSAR:", "QRLabelACompensar", &open_}};
    // The lines start at 1, 6.5 and 12; the last ends at 17, inside the band's 18.
    double y = 1;
    for (const auto& s : sums) {
        ap::addText(summary, {}, QRectF(20, y, 28, 5), QString::fromLatin1(s.caption), true);
        // The pointer is copied for the callback because the table is gone once the constructor
        // returns, while the members last as long as the form.
        double* total = s.total;
        ap::addAmount(summary, QString::fromLatin1(s.name), QRectF(50, y, 25, 5),
                      [total] { return text::formatFloat(QStringLiteral("#########,0.00"), *total); }, true);
        y += 5.5;
    }
}

TF_Relche::~TF_Relche() = default;
