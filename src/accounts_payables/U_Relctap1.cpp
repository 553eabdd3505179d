/*
 * Lays out a printed list of bills, one row per bill, with the amount due, the amount paid, their
 * difference and a running sub-total, then grand totals at the end. The constructor only places
 * the items and hangs callbacks on them; the figures are worked out while the report prints, from
 * the query's current row. The callbacks share three sums: subTotal_ is raised before a row
 * prints, so that the row shows it, while due_ and paid_ are raised after the row and read by the
 * summary. With grouping on, each group heading sets subTotal_ back to zero, but the grand totals
 * run on.
 */
#include "accounts_payables/U_Relctap1.h"

#include "platform/db/Query.h"
#include "platform/report/Fonts.h"
#include "platform/report/Report.h"
#include "platform/report/ShapeItems.h"
#include "platform/report/TextItems.h"
#include "platform/text/Format.h"

#include <QColor>

#include <algorithm>

namespace {

// The rows and the totals share this mask, so a column and the total below it are written alike.
const QString kAmountMask = QStringLiteral("#########,0.00");

} // namespace

// The callbacks keep the address of `rows` and `this`, so both must live until printing has ended.
// `paidSubTotal` is copied into the row callback and can't be changed once the form is built.
TF_Relctap1::TF_Relctap1(db::Query& rows, bool grouped, bool paidSubTotal, const Titles& titles) {
    report::Report& r = report();
    r.setTitle(QStringLiteral("Relatório de Despesas"));
    r.setPage(report::PageSetup::letter().setMargins(10, 10, 10, 10));
    const QFont plain = report::font(QStringLiteral("Arial"), 7);
    const QFont bold = report::font(QStringLiteral("Arial"), 7, report::Bold);
    // Letter paper leaves 195.9 mm between the margins: the last column ends there.
    const double w = r.page().contentWidth();

    auto& header = r.addPageHeader(26);
    header.setName(QStringLiteral("PageHeaderBand1"));
    header.addNamed<report::Label>(QStringLiteral("QRLabel12"), QRectF(0, 0, 150, 6), titles.first)
        .setFont(report::font(QStringLiteral("Arial"), 11, report::Bold));
    header.addNamed<report::Label>(QStringLiteral("QRLabel1"), QRectF(0, 7, 160, 5), titles.second)
        .setFont(report::font(QStringLiteral("Arial"), 9, report::Bold));
    header.add<report::SystemData>(QRectF(165, 0, w - 165, 4), report::SystemData::Kind::PageNumber, QStringLiteral("Pag.: "))
        .setFont(plain);
    header.add<report::SystemData>(QRectF(165, 4, w - 165, 4), report::SystemData::Kind::Date, QStringLiteral("Data: "))
        .setFont(plain);
    header.add<report::SystemData>(QRectF(165, 8, w - 165, 4), report::SystemData::Kind::Time, QStringLiteral("Hora: "))
        .setFont(plain);
    header.add<report::Line>(QRectF(0, 17, w, 0));
    // Left edge and width in millimetres. The rows and totals below repeat these positions in
    // their own calls, so moving a column means changing all of them. The last heading takes what
    // is left of the page: 195.9 - 178 = 17.9 mm.
    const struct { double x, w; const char* text; bool right; } heads[] = {
        {0, 18, "Conta/Vcto", false},     {18, 52, "N.Doc./HIstórico", false}, {70, 38, "Fornecedor", false},
        {108, 16, "Dt. Pgto", false},     {124, 18, "Vlr.Devido", true},       {142, 18, "Vlr. Pago", true},
        {160, 18, "Diferença", true},     {178, w - 178, "Sub-Total", true}};
    for (const auto& h : heads) {
        auto& l = header.add<report::Label>(QRectF(h.x, 19, h.w, 4), QString::fromUtf8(h.text));
        l.setFont(bold);
        if (h.right)
            l.setAlignment(Qt::AlignRight | Qt::AlignTop);
    }
    header.add<report::Line>(QRectF(0, 24, w, 0));

    auto& detail = r.addDetail(&rows, 4.5);
    detail.setName(QStringLiteral("QRSubDetail1"));
    db::Query* q = &rows;
    // Without grouping no heading resets subTotal_, so the sub-total runs through the whole list.
    if (grouped) {
        // The heading hangs on GRUPO, so the rows of one group have to come next to each other for
        // the sub-total to cover the group.
        auto& heading = r.addGroupHeader(detail, QStringLiteral("GRUPO"), 7);
        heading.setName(QStringLiteral("QRBand2"));
        heading.add<report::Line>(QRectF(0, 0.5, w, 0));
        heading.addNamed<report::DbText>(QStringLiteral("CODCLI"), QRectF(0, 1.5, 18, 4), q, QStringLiteral("GRUPO"))
            .setFont(bold);
        heading.addNamed<report::DbText>(QStringLiteral("NOME"), QRectF(18, 1.5, 120, 4), q, QStringLiteral("GRUPO_NOME"))
            .setFont(bold);
        heading.add<report::Line>(QRectF(0, 6.5, w, 0)).setStyle(Qt::DotLine);
        heading.beforePrint = [this](report::Band&, bool&) { subTotal_ = 0; };
    }
    // Each item takes its field's name, which is how the row callback finds VALOR_PA and VALOR_PG
    // again. A field given a mask is an amount and is aligned right.
    auto dbText = [&](const char* field, double x, double w, const QString& mask = {}) -> report::DbText& {
        auto& t = detail.addNamed<report::DbText>(QString::fromLatin1(field), QRectF(x, 0, w, 4), q,
                                                  QString::fromLatin1(field), mask);
        t.setFont(plain);
        if (!mask.isEmpty())
            t.setAlignment(Qt::AlignRight | Qt::AlignTop);
        return t;
    };
    dbText("DTVEN", 0, 18);
    dbText("HIST1", 18, 52);
    dbText("FORNEC", 70, 38);
    auto& payDate = detail.addNamed<report::Expression>(QStringLiteral("DTPGTO"), QRectF(108, 0, 16, 4), [q] {
        const QDate d = q->value(QStringLiteral("DTPGTO")).toDate();
        // An empty date prints as blank, and so does any date before 31/12/1900: 30/12/1900 gives
        // no text, 31/12/1900 is printed.
        return d.isValid() && d >= QDate(1900, 12, 31) ? text::dateToStr(d) : QString();
    });
    payDate.setFont(plain);
    dbText("VALOR_PA", 124, 18, kAmountMask);
    dbText("VALOR_PG", 142, 18, kAmountMask);
    // Adds a computed amount column. `value` is copied into the item and called at print time, so
    // it sees the sums as they stand for that row. The width is cut at the right margin: 18 mm at
    // 160, but 17.9 mm at 178.
    auto amount = [&](const char* name, double x, std::function<double()> value) {
        auto& e = detail.addNamed<report::Expression>(QString::fromLatin1(name), QRectF(x, 0, std::min(18.0, w - x), 4),
                                                      [value] { return text::formatFloat(kAmountMask, value()); });
        e.setFont(plain);
        e.setAlignment(Qt::AlignRight | Qt::AlignTop);
    };
    // Both read the row the query stands on at the moment of the call. They hold a copy of the
    // pointer, so the callbacks can go on using them after the constructor has returned.
    auto due = [q] { return q->value(QStringLiteral("VALOR_PA")).toDouble(); };
    auto paid = [q] { return q->value(QStringLiteral("VALOR_PG")).toDouble(); };
    amount("DIFERENCA", 160, [=] { return text::roundMoney(due() - paid()); });
    amount("SUBTOTAL", 178, [this] { return subTotal_; });
    dbText("TIPO", 197, 4);

    // Starts the sums from zero at the head of the report, so that nothing is carried over from an
    // earlier printing of the same form.
    r.beforePrint = [this](report::Report&) { due_ = paid_ = subTotal_ = 0; };
    detail.beforePrint = [=, this](report::Band& band, bool&) {
        // Runs before the row's items are printed, so SUBTOTAL already counts this row. For bills
        // of 100 with 30 paid and 50 with nothing paid, it shows 70 and then 120, or 30 and 30
        // with `paidSubTotal`. Rounding at each step keeps binary fractions from piling up.
        subTotal_ = text::roundMoney(subTotal_ + (paidSubTotal ? paid() : due() - paid()));
        // A bill paid in part prints its amounts in red.
        const QColor colour = paid() > 0 && paid() < due() ? QColor(Qt::red) : QColor(Qt::black);
        // Black is set as well as red, because the same items serve every row. Of a bill of 100, a
        // payment of 30 gives red; 0 or 100 gives black. The names must match those given to the
        // items above.
        band.itemAs<report::DbText>(QStringLiteral("VALOR_PA"))->setColor(colour);
        band.itemAs<report::DbText>(QStringLiteral("VALOR_PG"))->setColor(colour);
        band.itemAs<report::Expression>(QStringLiteral("DIFERENCA"))->setColor(colour);
    };
    // The grand totals ignore the groups and `paidSubTotal`: each printed row adds its due and
    // paid amounts, whatever the sub-total counts.
    detail.afterPrint = [=, this](report::Band&) {
        due_ = text::roundMoney(due_ + due());
        paid_ = text::roundMoney(paid_ + paid());
    };

    auto& summary = r.addSummary(8);
    summary.setName(QStringLiteral("QRBand3"));
    summary.setBorder(report::Border{report::Top});
    summary.add<report::Label>(QRectF(70, 2, 50, 4), QStringLiteral("Valores Totais.......:")).setFont(bold);
    // Read when the summary prints, after the last row has been added. For the two bills above,
    // that is 150 due, 30 paid and a difference of 120.
    const struct { const char* name; double x; std::function<double()> value; } totals[] = {
        {"QRLabelDevido", 124, [this] { return due_; }},
        {"QRLabelPago", 142, [this] { return paid_; }},
        {"QRLabelDiferenca", 160, [this] { return text::roundMoney(due_ - paid_); }}};
    for (const auto& t : totals) {
        // Copied out because `totals` is local to the constructor, and the item calls the function
        // only later, at print time.
        auto value = t.value;
        auto& e = summary.addNamed<report::Expression>(QString::fromLatin1(t.name), QRectF(t.x, 2, 18, 4),
                                                       [value] { return text::formatFloat(kAmountMask, value()); });
        e.setFont(bold);
        e.setAlignment(Qt::AlignRight | Qt::AlignTop);
    }
}

TF_Relctap1::~TF_Relctap1() = default;
