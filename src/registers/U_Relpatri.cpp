/*
 * Lays out a printed A4 list of patrimony rows with a line of totals at the end. The constructor
 * does all the work: it places a page header, a detail band fed by the caller's query and a
 * summary band, and hooks in callbacks that act during printing. These share totals_: it is
 * emptied before a run, grows after each detail line and is read for the summary. The caller's
 * query must therefore outlive the printing.
 */
#include "registers/U_Relpatri.h"

#include "platform/db/Query.h"
#include "platform/report/Fonts.h"
#include "platform/report/Report.h"
#include "platform/report/ShapeItems.h"
#include "platform/report/TextItems.h"
#include "platform/text/Format.h"
#include "registers/RecordSheet.h"

namespace {

// The detail table below spells out the same mask for its two value columns, so change both
// together or the totals will no longer look like the lines above them.
const QString kPatrimonyValueMask = QStringLiteral("###########,0.00");

} // namespace

TF_Relpatri::TF_Relpatri(db::Query& p, db::Transaction& transaction) {
    report::Report& r = report();
    r.setTitle(QStringLiteral("Relação Patrimonial"));
    r.setPage(report::PageSetup::a4().setMargins(10, 10, 10, 10));
    const QFont plain = report::font(QStringLiteral("Arial"), 9);
    const QFont bold = report::font(QStringLiteral("Arial"), 9, report::Bold);

    auto& header = r.addPageHeader(32);
    header.setName(QStringLiteral("PageHeaderBand1"));
    registers::addCompanyName(header, QRectF(0, 0, 190, 9),
                              report::font(QStringLiteral("Arial"), 16, report::Bold | report::Italic | report::Underline),
                              transaction);
    header.addNamed<report::Label>(QStringLiteral("QRLabelTitulo"), QRectF(0, 11, 120, 6),
                                   QStringLiteral("Relação Patrimonial"))
        .setFont(report::font(QStringLiteral("Arial"), 12, report::Bold));
    header.addNamed<report::SystemData>(QStringLiteral("QRSysDataPagina"), QRectF(150, 11, 40, 5),
                                        report::SystemData::Kind::PageNumber, QStringLiteral("Pag.: "))
        .setFont(plain);
    header.addNamed<report::SystemData>(QStringLiteral("QRSysDataData"), QRectF(150, 17, 40, 5),
                                        report::SystemData::Kind::Date)
        .setFont(plain);
    header.add<report::Line>(QRectF(0, 23, 190, 0));
    // The 210 mm of A4 less two margins of 10 leave 190, and the last column ends exactly there
    // (165 + 25). The x and w values are repeated in cols, so moving a column means editing both
    // tables.
    const struct { double x, w; const char* text; bool right; } heads[] = {
        {0, 15, "Código", false},        {15, 75, "Descrição", false}, {90, 22, "Data", false},
        {112, 28, "N.F.", false},        {140, 25, "Vl. Aquisicao", true}, {165, 25, "Vl. Atual", true}};
    for (const auto& h : heads) {
        auto& l = header.add<report::Label>(QRectF(h.x, 25, h.w, 5), QString::fromUtf8(h.text));
        l.setFont(bold);
        if (h.right)
            l.setAlignment(Qt::AlignRight | Qt::AlignTop);
    }

    auto& detail = r.addDetail(&p, 5.5);
    detail.setName(QStringLiteral("DetailBand1"));
    const struct { double x, w; const char* field; const char* mask; bool right; } cols[] = {
        {0, 15, "CODIGO", "", false},          {15, 75, "DESCRICAO", "", false}, {90, 22, "DATA", "dd/mm/yyyy", false},
        {112, 28, "NUMERO_NF", "", false},     {140, 25, "VALOR_AQUISICAO", "###########,0.00", true},
        {165, 25, "VALOR_ATUAL", "###########,0.00", true}};
    for (const auto& c : cols) {
        const QString field = QString::fromLatin1(c.field);
        auto& t = detail.addNamed<report::DbText>(field, QRectF(c.x, 0, c.w, 5), &p, field, QString::fromLatin1(c.mask));
        t.setFont(plain);   // a long description is clipped to its column
        if (c.right)
            t.setAlignment(Qt::AlignRight | Qt::AlignTop);
    }
    // The totals are those of the lines printed, whatever the window last showed.
    r.beforePrint = [this](report::Report&) { totals_ = {}; };
    // The callback runs at print time, after this constructor has returned, and works on the row
    // the query stands on then. It is handed the query itself, not the masked text of the line.
    db::Query* rows = &p;
    detail.afterPrint = [this, rows](report::Band&) { totals_.add(*rows); };

    auto& summary = r.addSummary(9);
    summary.setName(QStringLiteral("SummaryBand1"));
    summary.setBorder(report::Border{report::Top | report::Bottom});
    summary.add<report::Label>(QRectF(90, 2, 40, 5), QStringLiteral("Totais.......:")).setFont(bold);
    // An expression rather than a fixed label, because totals_ is still empty while the layout is
    // built. Its box ends at 130 + 35 = 165, the right edge of the acquisition column (140 + 25),
    // so the total lines up under its values.
    auto& acquisition = summary.addNamed<report::Expression>(
        QStringLiteral("QRLabelTotalAquisicao"), QRectF(130, 2, 35, 5),
        [this] { return text::formatFloat(kPatrimonyValueMask, totals_.acquisition); });
    auto& current = summary.addNamed<report::Expression>(
        QStringLiteral("QRLabelTotalAtual"), QRectF(165, 2, 25, 5),
        [this] { return text::formatFloat(kPatrimonyValueMask, totals_.current); });
    for (report::TextItem* t : {static_cast<report::TextItem*>(&acquisition), static_cast<report::TextItem*>(&current)}) {
        t->setFont(bold);
        t->setAlignment(Qt::AlignRight | Qt::AlignTop);
    }
}

TF_Relpatri::~TF_Relpatri() = default;


