/*
 * Builds two printouts over queries supplied by the caller: a landscape stock summary with slab
 * counts, areas and values, and a portrait check list of slabs with empty boxes to fill in by
 * hand. Both constructors only lay out the report and store functions that read the query's
 * current row at print time, so the query must outlive the printout. The summary also gathers
 * totals after each row and shows them in its last band; the check list keeps none.
 */
#include "purchasing_stock/U_Relestoque1d.h"

#include "platform/db/Query.h"
#include "platform/report/Preview.h"
#include "platform/report/Report.h"
#include "platform/report/ShapeItems.h"
#include "platform/report/TextItems.h"
#include "platform/text/Format.h"
#include "purchasing_stock/StockReportParts.h"

using purchasing_stock::computedColumn;
using purchasing_stock::StockColumn;

namespace {

const QString kSummaryAmount = QStringLiteral("########,0.00");
const QString kSlabCount = QStringLiteral("######,0");

QString summaryAmount(double v) { return text::formatFloat(kSummaryAmount, v); }

} // namespace

// costValues selects both the amount column that is read and the title, so the heading always
// names the price in use. Some stored functions keep this to reach totals_, which ties the report
// to this very object.
TF_Relestoque1d::TF_Relestoque1d(db::Query& summary, db::Transaction& transaction, bool costValues)
    : report_(std::make_unique<report::Report>()) {
    report::Report& r = *report_;
    r.setTitle(QStringLiteral("Relação do Estoque"));
    // Landscape leaves 297 - 20 = 277 units across, exactly where the last column ends (242 + 35).
    r.setPage(report::PageSetup::a4(report::Orientation::Landscape).setMargins(10, 10, 10, 10));
    purchasing_stock::withoutMinMaxButtons(r);
    db::Query* q = &summary;
    auto fieldText = [q](const char* f) {
        const QString name = QString::fromLatin1(f);
        return [q, name] { return q->fieldByName(name).asString(); };
    };
    // A line without the "R$" mark has no value; a line without area has no unit value.
    auto valueOf = [q, costValues]() -> std::optional<double> {
        // The empty result is distinct from zero: a line without the mark prints a blank, while a
        // marked line worth 0 prints a zero amount.
        if (q->fieldByName(QStringLiteral("UN")).asString() != QLatin1String("R$"))
            return std::nullopt;
        // Either column holds the amount for the whole line, not a price per square metre; unitOf
        // derives that.
        return q->fieldByName(costValues ? QStringLiteral("PR_CUSTO") : QStringLiteral("TOTAL_VISTA")).asFloat();
    };
    // Divides the line's value by its area: 5000 over 12.5 gives 400. The zero test comes before
    // the division, so a line with a value but no area shows its total and leaves the unit value
    // blank.
    auto unitOf = [q, valueOf]() -> QString {
        const auto v = valueOf();
        const double area = q->fieldByName(QStringLiteral("QTDE")).asFloat();
        return v && area != 0 ? summaryAmount(*v / area) : QString();
    };
    auto totalOf = [valueOf]() -> QString {
        const auto v = valueOf();
        return v ? summaryAmount(*v) : QString();
    };
    // The unit and total columns appear twice, and each pair shares one function, so a change in
    // unitOf or totalOf shows in both places.
    const QList<StockColumn> columns = {
        computedColumn(0, 20, QStringLiteral("Código"), QStringLiteral("N_VENDAS"), fieldText("N_VENDAS"), false),
        computedColumn(21, 80, QStringLiteral("Descrição"), QStringLiteral("DESCRICAO"), fieldText("DESCRICAO"), false),
        computedColumn(102, 20, QStringLiteral("N.CHAPAS"), QStringLiteral("QTDE_M2"),
                       [q] { return text::formatFloat(kSlabCount, q->fieldByName(QStringLiteral("QTDE_M2")).asFloat()); }),
        computedColumn(123, 24, QStringLiteral("Est. (M2)"), QStringLiteral("QTDE"),
                       [q] { return summaryAmount(q->fieldByName(QStringLiteral("QTDE")).asFloat()); }),
        computedColumn(148, 24, QStringLiteral("Vl.Unit."), QStringLiteral("VLUNIT"), unitOf),
        computedColumn(173, 26, QStringLiteral("Vlr.Est."), QStringLiteral("VLEST"), totalOf),
        computedColumn(200, 10, QString(), QStringLiteral("UN"), fieldText("UN"), false),
        computedColumn(211, 30, QStringLiteral("Vl.Unit.(R$)"), QStringLiteral("VLUNIT_RS"), unitOf),
        computedColumn(242, 35, QStringLiteral("Vlr.Est.(R$)"), QStringLiteral("VLEST_RS"), totalOf)};

    auto& header = purchasing_stock::addStockPageHeader(r, 22, transaction, true);
    header.addNamed<report::Label>(QStringLiteral("QRLabelTitulo"), QRectF(0, 9, 200, 5),
                                   costValues ? QStringLiteral("Relação de Materiais em Estoque com preço de CUSTO")
                                              : QStringLiteral("Relação de Materiais em Estoque com preço de Venda"))
        .setFont(purchasing_stock::stockFont(10, true));
    purchasing_stock::addHeadings(header, 16, columns);
    header.add<report::Line>(QRectF(0, 21, r.page().contentWidth(), 0));

    auto& detail = r.addDetail(&summary, 5);
    detail.setName(QStringLiteral("QRSubDetail1"));
    purchasing_stock::addCells(detail, &summary, columns);
    // Clears the sums before each run, as one object can be run and previewed in turn.
    r.beforePrint = [this](report::Report&) { totals_ = {}; };
    // Slabs and area count for each printed row, the value only where there is one. A marked row
    // of 3 slabs, 10 m2 and 4000 and an unmarked one of 2 slabs and 6 m2 give 5, 16 and 4000.
    detail.afterPrint = [this, q, valueOf](report::Band&) {
        totals_.slabs += q->fieldByName(QStringLiteral("QTDE_M2")).asFloat();
        totals_.area += q->fieldByName(QStringLiteral("QTDE")).asFloat();
        if (const auto v = valueOf())
            totals_.value += *v;
    };

    auto& band = r.addSummary(8);
    band.setName(QStringLiteral("QRBand2"));
    band.setBorder(report::Border{report::Top});
    band.addNamed<report::Label>(QStringLiteral("QRLabelTotais"), QRectF(21, 1.5, 60, 4.5),
                                 QStringLiteral("Totais............:"))
        .setFont(purchasing_stock::stockFont(8, true));
    // Takes a function rather than a finished text, because the sums exist only after the rows
    // have printed.
    auto total = [&band](const char* name, QRectF rect, std::function<QString()> fn) {
        auto& e = band.addNamed<report::Expression>(QString::fromLatin1(name), rect, std::move(fn));
        e.setFont(purchasing_stock::stockFont(8, true));
        e.setAlignment(Qt::AlignRight | Qt::AlignTop);
    };
    // Each total repeats the left edge and width of its column (102, 123 and 242), so moving a
    // column means moving its total too.
    total("TotalChapas", QRectF(102, 1.5, 20, 4.5),
          [this] { return text::formatFloat(QStringLiteral("##########,0"), totals_.slabs); });
    total("TotalM2", QRectF(123, 1.5, 24, 4.5), [this] { return summaryAmount(totals_.area); });
    total("TotalValor", QRectF(242, 1.5, 35, 4.5), [this] { return summaryAmount(totals_.value); });
}

TF_Relestoque1d::~TF_Relestoque1d() = default;

report::Document TF_Relestoque1d::run() { return report_->run(); }

void TF_Relestoque1d::preview(QWidget* owner) { report::preview(*report_, owner); }

// Takes no transaction and puts its title straight into a page header of its own, instead of using
// the shared stock header.
TF_Relconf::TF_Relconf(db::Query& checkList) : report_(std::make_unique<report::Report>()) {
    report::Report& r = *report_;
    r.setTitle(QStringLiteral("Relação de Chapas para Conferência"));
    r.setPage(report::PageSetup::a4().setMargins(10, 10, 10, 10));
    purchasing_stock::withoutMinMaxButtons(r);
    db::Query* q = &checkList;
    auto fieldText = [q](const char* f) {
        const QString name = QString::fromLatin1(f);
        return [q, name] { return q->fieldByName(name).asString(); };
    };
    // The returned function holds its own copy of the field name and formats whatever row the
    // query stands on when called.
    auto amount = [q](const char* f) {
        const QString name = QString::fromLatin1(f);
        return [q, name] { return text::formatFloat(QStringLiteral("#######,0.00"), q->fieldByName(name).asFloat()); };
    };
    // CONT and OBS return empty text on purpose: they supply the headings, and the cells stay free
    // for handwriting. The columns end at 162 + 28 = 190, the portrait width between the margins.
    const QList<StockColumn> columns = {
        computedColumn(0, 20, QStringLiteral("Número"), QStringLiteral("NUMERO"), fieldText("NUMERO"), false),
        computedColumn(21, 62, QStringLiteral("Descrição"), QStringLiteral("DESCRICAO"), fieldText("DESCRICAO"), false),
        computedColumn(84, 14, QStringLiteral("Comp."), QStringLiteral("COMP"), amount("COMP")),
        computedColumn(99, 14, QStringLiteral("Alt."), QStringLiteral("ALTURA"), amount("ALTURA")),
        computedColumn(115, 14, QStringLiteral("Cont"), QStringLiteral("CONT"), [] { return QString(); }, false),
        computedColumn(130, 16, QStringLiteral("Qtde M2"), QStringLiteral("QTDE_ME"), amount("QTDE_ME")),
        computedColumn(147, 14, QStringLiteral("N.Lote"), QStringLiteral("NLOTE"), fieldText("NLOTE"), false),
        computedColumn(162, 28, QStringLiteral("Obs."), QStringLiteral("OBS"), [] { return QString(); }, false)};

    auto& header = r.addPageHeader(18);
    header.setName(QStringLiteral("QRBand1"));
    header.addNamed<report::Label>(QStringLiteral("QRLabelTitulo"), QRectF(0, 0, 190, 7),
                                   QStringLiteral("RELAÇÃO DE CHAPAS PARA CONFERÊNCIA"))
        .setFont(purchasing_stock::stockFont(12, true));
    purchasing_stock::addHeadings(header, 11, columns);
    header.add<report::Line>(QRectF(0, 16.5, r.page().contentWidth(), 0));

    // A row is 6 high and the boxes 5.5, which leaves a small gap between the boxes of successive
    // rows.
    auto& detail = r.addDetail(&checkList, 6);
    detail.setName(QStringLiteral("QRSubDetail1"));
    purchasing_stock::addCells(detail, &checkList, columns);
    // The count and the remarks are written by hand in these boxes.
    detail.addNamed<report::Frame>(QStringLiteral("BoxCont"), QRectF(115, 0, 14, 5.5));
    // Left edge and width repeat those of the OBS column, as the other box repeats those of CONT
    // (115 and 14). Change them together, or the boxes no longer stand under their headings.
    detail.addNamed<report::Frame>(QStringLiteral("BoxObs"), QRectF(162, 0, 28, 5.5));
}

TF_Relconf::~TF_Relconf() = default;

report::Document TF_Relconf::run() { return report_->run(); }

void TF_Relconf::preview(QWidget* owner) { report::preview(*report_, owner); }
