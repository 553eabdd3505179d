/*
 * Lays out the printed list in the constructor: a header with the column titles, one detail line
 * for each row of the caller's query, and a summary with the total. Nothing is read from the rows
 * at that point; the callbacks set here run during printing and look at the row the query stands
 * on. They share total_, which is zeroed when a run starts, grows after each line and is read by
 * the summary.
 */
#include "receivables/U_Chequepre1.h"

#include "accounts_payables/FinancePrintParts.h"
#include "platform/db/Query.h"
#include "platform/report/Report.h"
#include "platform/report/ShapeItems.h"
#include "platform/report/TextItems.h"
#include "platform/text/Format.h"

namespace {

const QString kValueMask = QStringLiteral("##########,0.00");
// A4's width of 210 less the two side margins of 10 set on the page.
constexpr double kWidth = 190;

// Whether the line prints the cheque as paid by the bank: any mark other than '0', an empty one
// included.
bool printedAsCleared(db::Query& rows) {
    return rows.value(QStringLiteral("BAIXA")).toString() != QLatin1String("0");
}

} // namespace

TF_Chequepre1::TF_Chequepre1(db::Query& cheques, db::Transaction& transaction, const QString& from, const QString& to) {
    using accounts_payables::addText;
    using accounts_payables::printFont;
    report::Report& r = report();
    r.setTitle(QStringLiteral("Impressão dos Cheques Predatados Emitidos."));
    r.setPage(report::PageSetup::a4().setMargins(10, 10, 10, 10));

    auto& header = r.addPageHeader(26);
    header.setName(QStringLiteral("PageHeaderBand1"));
    accounts_payables::addFinanceHeading(header, kWidth, transaction);
    addText(header, QStringLiteral("QRLabelTitulo"), QRectF(0, 8, 145, 6),
            QStringLiteral("Relação de Cheques Pré no Vencimento de ") + from + QStringLiteral(" Até ") + to, true);
    header.add<report::Line>(QRectF(0, 18, kWidth, 0));
    // Each column starts where the one before it ends, except that VALOR ends at 148 and
    // FORNECEDOR starts at 150: the gap keeps the right-aligned amount off the name. The last
    // column ends at 190, which is kWidth.
    const struct { double x, w; const char* text; bool right; } heads[] = {
        {0, 18, "CONTA", false},   {18, 20, "VENCIMENTO", false}, {38, 18, "DOC", false},
        {56, 10, "BCO", false},    {66, 19, "DATA", false},       {85, 17, "BAIXA", false},
        {102, 19, "DT.BAIXA", false}, {121, 27, "VALOR", true},  {150, 40, "FORNECEDOR", false}};
    for (const auto& h : heads)
        addText(header, {}, QRectF(h.x, 20, h.w, 5), QString::fromUtf8(h.text), true,
                h.right ? Qt::AlignRight : Qt::AlignLeft);

    auto& detail = r.addDetail(&cheques, 5);
    detail.setName(QStringLiteral("DetailBand1"));
    // Positions and widths repeat those of the titles and must change together with them. The
    // stretch from 85 to 121 is left out here because BAIXA and DT.BAIXA are computed further
    // down.
    const struct { double x, w; const char* field; const char* mask; bool right; } cols[] = {
        {0, 18, "CONTA", "", false},      {18, 20, "DTVEN", "", false}, {38, 18, "DOCUMENTO", "", false},
        {56, 10, "BANCO", "", false},     {66, 19, "DATA", "", false},  {121, 27, "VALOR", "##########,0.00", true},
        {150, 40, "EMITENTE", "", false}};
    for (const auto& c : cols) {
        const QString field = QString::fromLatin1(c.field);
        auto& t = detail.addNamed<report::DbText>(field, QRectF(c.x, 0, c.w, 5), &cheques, field, QString::fromLatin1(c.mask));
        t.setFont(printFont(8));
        if (c.right)
            t.setAlignment(Qt::AlignRight | Qt::AlignTop);
    }
    // The callbacks run after the constructor has returned, so they capture this pointer by value;
    // the query has to outlive the printing.
    db::Query* rows = &cheques;
    accounts_payables::addComputed(detail, QStringLiteral("QRLabelBaixa"), QRectF(85, 0, 17, 5), [rows] {
        return printedAsCleared(*rows) ? QStringLiteral("BAIXADO") : QString();
    });
    // A line not printed as cleared leaves the date blank, whatever DTBAIXA holds.
    accounts_payables::addComputed(detail, QStringLiteral("QRLabelDtBaixa"), QRectF(102, 0, 19, 5), [rows] {
        return printedAsCleared(*rows) ? text::dateToStr(rows->value(QStringLiteral("DTBAIXA")).toDate()) : QString();
    });
    // The total is that of the lines printed, started again at every run of the report.
    r.beforePrint = [this](report::Report&) { total_ = 0; };
    // Rounding after every addition keeps binary residue from building up over a long list: 0.1 +
    // 0.2 alone gives 0.30000000000000004.
    detail.afterPrint = [this, rows](report::Band&) {
        total_ = text::roundMoney(total_ + rows->value(QStringLiteral("VALOR")).toDouble());
    };

    auto& summary = r.addSummary(9);
    summary.setName(QStringLiteral("SummaryBand1"));
    summary.setBorder(report::Border{report::Top});
    addText(summary, {}, QRectF(95, 2, 25, 5), QStringLiteral("TOTAL..:"), true);
    // The amount is a callback because total_ is complete only once the detail lines have been
    // printed; text made here would show zero.
    accounts_payables::addAmount(summary, QStringLiteral("QRLabelTotal"), QRectF(121, 2, 27, 5),
                                 [this] { return text::formatFloat(kValueMask, total_); }, true);
}

TF_Chequepre1::~TF_Chequepre1() = default;
