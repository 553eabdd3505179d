/*
 * Prints a list of bills on letter paper: a page header with the title and column heads, one line
 * per row of the query, and a summary with the totals. The constructor only describes the bands
 * and hooks; the rows are read and the totals built up when the report runs. The query is used by
 * reference, so it must outlive the form.
 */
#include "accounts_payables/U_Rbpagar.h"

#include "platform/db/Query.h"
#include "platform/report/Fonts.h"
#include "platform/report/Report.h"
#include "platform/report/ShapeItems.h"
#include "platform/report/TextItems.h"
#include "platform/text/Format.h"

#include <QColor>

namespace {

const QString kMask = QStringLiteral("#######,0.00");

} // namespace

// state only chooses the title and does not filter anything: the caller must pass a query that
// already holds the matching bills for the period.
TF_Rbpagar::TF_Rbpagar(db::Query& bills, int state, const QString& from, const QString& to) {
    report::Report& r = report();
    r.setTitle(QStringLiteral("Relação de Contas a Pagar"));
    r.setPage(report::PageSetup::letter().setMargins(10, 10, 10, 10));
    const QFont plain = report::font(QStringLiteral("Arial"), 8);
    const QFont bold = report::font(QStringLiteral("Arial"), 8, report::Bold);
    // Letter paper leaves 195.9 mm between the margins: the last column ends there.
    const double width = r.page().contentWidth();

    static const char* const titles[] = {"Relação de Contas a Pagar no Período de: ",
                                         "Relação de Contas Pagas no Período de: ", "Relação de Contas no Período de: "};
    auto& header = r.addPageHeader(24);
    header.setName(QStringLiteral("PageHeaderBand1"));
    // The state is clamped to the three titles: 0 is to pay, 1 is paid, 2 is all, and a value such
    // as 5 prints the title for 2 while -1 prints the one for 0.
    header.addNamed<report::Label>(QStringLiteral("QRLabel1"), QRectF(0, 0, 150, 7),
                                   QString::fromUtf8(titles[qBound(0, state, 2)]) + from + QStringLiteral("  Até  ") + to)
        .setFont(report::font(QStringLiteral("Arial"), 12, report::Bold));
    header.add<report::SystemData>(QRectF(160, 0, 35, 5), report::SystemData::Kind::Date).setFont(plain);
    header.add<report::SystemData>(QRectF(160, 5, 35, 5), report::SystemData::Kind::Time).setFont(plain);
    header.add<report::Line>(QRectF(0, 13, width, 0));
    // Positions and widths are in millimetres. The last column takes what is left, 195.9 - 173 =
    // 22.9, and these figures must agree with cols below or the heads will not stand over their
    // values.
    const struct { double x, w; const char* text; bool right; } heads[] = {
        {0, 20, "Vencimento", false}, {20, 20, "N.Doc.", false}, {40, 45, "Descrição - Conta", false},
        {85, 45, "Fornecedor", false}, {130, 20, "Dt.Pgto", false}, {150, 23, "Valor", true}, {173, width - 173, "Vl. Pago", true}};
    for (const auto& h : heads) {
        auto& l = header.add<report::Label>(QRectF(h.x, 15, h.w, 5), QString::fromUtf8(h.text));
        l.setFont(bold);
        if (h.right)
            l.setAlignment(Qt::AlignRight | Qt::AlignTop);
    }
    header.add<report::Line>(QRectF(0, 21, width, 0));

    auto& detail = r.addDetail(&bills, 5);
    detail.setName(QStringLiteral("DetailBand1"));
    const struct { double x, w; const char* field; const char* mask; bool right; } cols[] = {
        {0, 20, "PRED", "", false},  {20, 20, "NUMD", "", false},   {40, 45, "HIST", "", false},
        {85, 45, "NOMFOR", "", false}, {130, 20, "DTPAG", "", false}, {150, 23, "DEBIT", "#######,0.00", true},
        {173, width - 173, "CREDI", "#######,0.00", true}};
    for (const auto& c : cols) {
        const QString field = QString::fromLatin1(c.field);
        // Each item is named after its field, which is how beforePrint finds DEBIT and CREDI
        // again.
        auto& t = detail.addNamed<report::DbText>(field, QRectF(c.x, 0, c.w, 5), &bills, field, QString::fromLatin1(c.mask));
        t.setFont(plain);
        if (c.right)
            t.setAlignment(Qt::AlignRight | Qt::AlignTop);
    }
    db::Query* rows = &bills;
    // The totals start from zero on each run, so printing after a preview does not count the bills
    // twice.
    r.beforePrint = [this](report::Report&) { debit_ = credi_ = 0; };
    detail.beforePrint = [rows](report::Band& band, bool&) {
        const double debit = rows->value(QStringLiteral("DEBIT")).toDouble();
        const double credi = rows->value(QStringLiteral("CREDI")).toDouble();
        // Red marks a part payment: 40 paid of 100 prints red, while nothing paid, or 100 of 100,
        // prints black. Black is set explicitly because the same items serve every row and would
        // otherwise stay red.
        const QColor colour = credi > 0 && credi < debit ? QColor(Qt::red) : QColor(Qt::black);
        for (const char* name : {"DEBIT", "CREDI"})
            band.itemAs<report::DbText>(QString::fromLatin1(name))->setColor(colour);
    };
    // Each row is added once it has printed. Rounding at every step keeps binary fractions from
    // building up over a long list.
    detail.afterPrint = [this, rows](report::Band&) {
        debit_ = text::roundMoney(debit_ + rows->value(QStringLiteral("DEBIT")).toDouble());
        credi_ = text::roundMoney(credi_ + rows->value(QStringLiteral("CREDI")).toDouble());
    };

    auto& summary = r.addSummary(8);
    summary.setName(QStringLiteral("SummaryBand1"));
    summary.setBorder(report::Border{report::Top});
    summary.add<report::Label>(QRectF(60, 2, 80, 5), QStringLiteral("Valores Totais.....................:")).setFont(bold);
    // The totals are functions rather than fixed texts, because here both sums are still zero;
    // they are read when the summary prints, after the last row.
    auto& debit = summary.addNamed<report::Expression>(QStringLiteral("QRLabelValor"), QRectF(150, 2, 23, 5),
                                                       [this] { return text::formatFloat(kMask, debit_); });
    auto& credi = summary.addNamed<report::Expression>(QStringLiteral("QRLabelPago"), QRectF(173, 2, width - 173, 5),
                                                       [this] { return text::formatFloat(kMask, credi_); });
    for (report::Expression* e : {&debit, &credi}) {
        e->setFont(bold);
        e->setAlignment(Qt::AlignRight | Qt::AlignTop);
    }
}

TF_Rbpagar::~TF_Rbpagar() = default;
