/*
 * Builds a landscape A4 listing of bills in groups, with sums for each group and for the whole.
 * The constructor only lays out the bands and sets their hooks; the figures arise while the report
 * runs. The group header's hook clears the group's sums, each bill line adds its amounts after it
 * is printed, and the group footer and summary read the sums when they print. The hooks hold this
 * object and the query by address, so both must live as long as the report may run, a second run
 * from the preview included.
 */
#include "accounts_payables/BillListing.h"

#include "platform/db/Query.h"
#include "platform/report/Report.h"
#include "platform/report/ShapeItems.h"
#include "platform/report/TextItems.h"
#include "platform/text/Format.h"

#include <QDate>

namespace accounts_payables {

namespace {

// The columns of a bill line, landscape A4 within 10 mm margins (277 mm).
struct ListingColumn {
    const char* field;
    const char* title;
    double x, width;
    bool amount;
};
// Positions and widths are in millimetres, with at least 1 mm between columns: the first ends at
// 22 and the second starts at 23. The last ends at 255 + 22 = 277, the full printable width, so
// widening one column means narrowing another.
constexpr ListingColumn kColumns[] = {
    {"DTLAN", "Data Lanc.", 0, 22, false},        {"NOMFOR", "Fornecedor", 23, 70, false},
    {"HIST", "Plano de Contas", 94, 56, false},   {"PRED", "Vencimento", 151, 22, false},
    {"DEBIT", "Valor", 174, 24, true},            {"FORPGTO", "Forma Pgto.", 201, 34, false},
    {"DTPAG", "Data Pgto.", 236, 18, false},      {"CREDI", "Valor Pago", 255, 22, true},
};
// These repeat the places of DEBIT and CREDI in the table above, so the group sums stand under
// their columns; a column moved there must be moved here too. The rule over the sums runs from 174
// for 103 mm, to the edge at 277.
constexpr double kDebitX = 174, kDebitWidth = 24, kCrediX = 255, kCrediWidth = 22;
const QColor kSilver(192, 192, 192);

// A null amount counts as 0, so a bill with no payment adds nothing to the sums.
double amountOf(db::Query& rows, const char* field) {
    const db::Field& f = rows.fieldByName(QString::fromLatin1(field));
    return f.isNull() ? 0.0 : f.asFloat();
}

} // namespace

QString listingPeriod(const QDate& from, const QDate& to, const QString& dateKind) {
    return QStringLiteral("Período: ") + text::dateToStr(from) + QStringLiteral(" até ") + text::dateToStr(to)
        + QStringLiteral(" - Filtrado por: ") + dateKind;
}

BillListing::BillListing(db::Query& rows, const QString& period, const ListingGroups& groups,
                         const PrintedCompany& company) {
    report::Report& r = report();
    r.setName(QStringLiteral("BillListing"));
    r.setTitle(kListingTitle);
    r.setExportFileName(kPdfFileName);
    r.setSpreadsheetFileName(kSpreadsheetFileName);
    r.setSpreadsheetDates(true);
    r.setPage(report::PageSetup::a4(report::Orientation::Landscape).setMargins(10, 10, 10, 10));
    const QFont plain = printFont(8);
    const QFont bold = printFont(8, true);

    auto& header = r.addPageHeader(30);
    header.setName(QStringLiteral("bandCabecalho"));
    addCompanyHeading(header, company, QRectF(0, 0, 30, 18), QRectF(33, 0, 180, 7));
    header.addNamed<report::SystemData>(QStringLiteral("lblData"), QRectF(227, 0, 50, 4.5), report::SystemData::Kind::Date,
                                        QStringLiteral("Data: "))
        .setFont(plain);
    header.addNamed<report::SystemData>(QStringLiteral("lblHora"), QRectF(227, 5, 50, 4.5), report::SystemData::Kind::Time,
                                        QStringLiteral("Hora: "))
        .setFont(plain);
    header.addNamed<report::SystemData>(QStringLiteral("lblPagina"), QRectF(227, 10, 50, 4.5),
                                        report::SystemData::Kind::PageNumber, QStringLiteral("Página: "))
        .setFont(plain);
    auto& title = header.addNamed<report::Label>(QStringLiteral("lblTitulo"), QRectF(33, 9, 180, 6), kListingTitle);
    title.setFont(printFont(11, true));
    header.addNamed<report::Label>(QStringLiteral("lblPeriodo"), QRectF(33, 16, 190, 5), period).setFont(plain);
    header.add<report::Line>(QRectF(0, 28, 277, 0));

    auto& detail = r.addDetail(&rows, 4.5);
    detail.setName(QStringLiteral("bandDetalhe"));
    for (const ListingColumn& c : kColumns) {
        const QString field = QString::fromLatin1(c.field);
        auto& t = detail.addNamed<report::DbText>(field, QRectF(c.x, 0.3, c.width, 4), &rows, field,
                                                  c.amount ? kAmountMask : QString());
        t.setFont(plain);
        if (c.amount)
            t.setAlignment(Qt::AlignRight | Qt::AlignTop);
    }

    // With a caption the band is 11 mm high and the column heads start at 6, below the caption's
    // line; without one it is 6 mm high and they start at 1. The heads are 4.5 mm high, so they
    // end at 10.5 or 5.5, inside the band either way.
    auto& groupHeader = r.addGroupHeader(detail, groups.keyFields, groups.captionField.isEmpty() ? 6 : 11);
    groupHeader.setName(QStringLiteral("bandGrupo"));
    const double headsTop = groups.captionField.isEmpty() ? 1 : 6;
    if (!groups.captionField.isEmpty())
        groupHeader
            .addNamed<report::DbText>(QStringLiteral("lblGrupo"), QRectF(0, 1, 200, 5), &rows, groups.captionField)
            .setFont(printFont(9, true));
    for (const ListingColumn& c : kColumns) {
        auto& t = groupHeader.add<report::Label>(QRectF(c.x, headsTop, c.width, 4.5), QString::fromUtf8(c.title));
        t.setFont(bold);
        if (c.amount)
            t.setAlignment(Qt::AlignRight | Qt::AlignTop);
    }
    // Resetting the line count with the sums makes each group begin with a white line when shaded,
    // however many lines the group before it had. The report's totals are left running.
    groupHeader.beforePrint = [this](report::Band&, bool&) {
        groupDebit_ = groupCredi_ = 0;
        lineInGroup_ = 0;
    };

    const bool shaded = groups.shaded;
    db::Query* data = &rows;
    detail.beforePrint = [this, shaded](report::Band& band, bool&) {
        if (shaded)
            band.setColor(lineInGroup_ % 2 == 0 ? QColor(Qt::white) : kSilver);
    };
    // Counted after printing, so the shading above still sees the line's own number. Rounding at
    // each addition keeps binary fractions from piling up over a long listing.
    detail.afterPrint = [this, data](report::Band&) {
        ++lineInGroup_;
        const double debit = amountOf(*data, "DEBIT");
        const double credi = amountOf(*data, "CREDI");
        groupDebit_ = text::roundMoney(groupDebit_ + debit);
        groupCredi_ = text::roundMoney(groupCredi_ + credi);
        totalDebit_ = text::roundMoney(totalDebit_ + debit);
        totalCredi_ = text::roundMoney(totalCredi_ + credi);
    };

    auto& footer = r.addGroupFooter(groupHeader, 6);
    footer.setName(QStringLiteral("bandRodapeGrupo"));
    footer.add<report::Line>(QRectF(kDebitX, 0.5, 103, 0));
    // The expression keeps a reference to the value and reads it when the footer prints, so it
    // must be given a member of this object; a local variable would be gone by then, and a copy
    // would print the 0 of the layout.
    auto sum = [&](const QString& name, double x, double width, const double& value) {
        auto& t = footer.addNamed<report::Expression>(name, QRectF(x, 1, width, 4.5),
                                                     [&value] { return text::formatFloat(kAmountMask, value); });
        t.setFont(bold);
        t.setAlignment(Qt::AlignRight | Qt::AlignTop);
    };
    sum(QStringLiteral("lblGrupoValor"), kDebitX, kDebitWidth, groupDebit_);
    sum(QStringLiteral("lblGrupoPago"), kCrediX, kCrediWidth, groupCredi_);

    auto& summary = r.addSummary(8);
    summary.setName(QStringLiteral("bandTotal"));
    summary.setColor(kSilver);
    // The caption is copied into the lambda because the text passed in ends with the call; the sum
    // is held by reference, to be read when the summary prints.
    auto total = [&](const QString& name, const QString& caption, double x, const double& value) {
        auto& t = summary.addNamed<report::Expression>(name, QRectF(x, 1.5, 60, 5), [caption, &value] {
            return caption + text::formatFloat(kAmountMask, value);
        });
        t.setFont(printFont(9, true));
        t.setAlignment(Qt::AlignRight | Qt::AlignTop);
    };
    // The boxes are wider than the columns, to hold the caption, but end at the same right edges:
    // 138 + 60 = 198 for the values and 217 + 60 = 277 for the payments.
    total(QStringLiteral("lblTotal"), QStringLiteral("Total: "), 138, totalDebit_);
    total(QStringLiteral("lblTotalPago"), QStringLiteral("Total Pago: "), 217, totalCredi_);

    // Every run starts its sums again, so printing from the preview gives the same figures.
    r.beforePrint = [this](report::Report&) { groupDebit_ = groupCredi_ = totalDebit_ = totalCredi_ = 0; };
}

BillListing::~BillListing() = default;

} // namespace accounts_payables
