/*
 * Lays out the printed list of one product's slabs, with or without bar codes, and sums its totals
 * while it prints. The constructor builds the whole report: a page header, a detail band for the
 * slabs and a summary. Before a detail prints, its hook works out the slab's values into line_ and
 * adds them to totals_; the value cells and the summary read these members at print time, not when
 * they are built. The hooks and cells keep this and the address of the query, so the query must
 * stay alive for as long as the report is run.
 */
#include "purchasing_stock/SlabListPrint.h"

#include "platform/db/Query.h"
#include "platform/report/Barcode.h"
#include "platform/report/Preview.h"
#include "platform/report/Report.h"
#include "platform/report/ShapeItems.h"
#include "platform/report/TextItems.h"
#include "platform/report/Units.h"
#include "platform/text/Format.h"
#include "purchasing_stock/StockReportParts.h"

namespace purchasing_stock {

namespace {

// Measures, areas and money share this one picture, so a change here shows in the columns of
// figures and in the totals alike.
const QString kSlabAmount = QStringLiteral("########,0.00");

QString slabAmount(double value) { return text::formatFloat(kSlabAmount, value); }

} // namespace

SlabListPrint::SlabListPrint(db::Query& slabs, db::Transaction& transaction, SlabPrintContext context,
                             SlabPrintout kind)
    : report_(std::make_unique<report::Report>()), context_(std::move(context)) {
    report::Report& r = *report_;
    r.setTitle(QStringLiteral("Estoque de Chapas"));
    r.setPage(report::PageSetup::a4().setMargins(10, 10, 10, 10));
    // The bar code printout has its own column places, header height and detail height, and a
    // second text line. The other kinds share one layout and differ only in the values that
    // slabLineValue gives for them.
    const bool barcodes = kind == SlabPrintout::WithBarcodes;
    db::Query* q = &slabs;
    // Gives back a getter, not a text: the field is read anew for whichever row the query stands
    // on. The name is captured by value because the getter runs after the constructor has
    // returned.
    auto text = [q](const char* field) {
        const QString name = QString::fromLatin1(field);
        return [q, name] { return q->fieldByName(name).asString(); };
    };
    auto measure = [q](const char* field) {
        const QString name = QString::fromLatin1(field);
        return [q, name] { return slabAmount(q->fieldByName(name).asFloat()); };
    };
    // An absent value prints as an empty cell, so that it is not taken for an amount of zero.
    auto optionalAmount = [](const std::optional<double>& v) { return v ? slabAmount(*v) : QString(); };

    // Where the value columns stand: after the measures, or after the bar code and its two lines.
    struct Places {
        double altura, area, unit, value, symbol;
    };
    const Places at = barcodes ? Places{121, 132, 146, 162, 182} : Places{110, 125, 140, 159, 182};
    QList<StockColumn> columns;
    // The bar code takes the left side of the band up to about 64 mm, so the texts start at 65.
    if (barcodes) {
        columns << computedColumn(65, 18, QStringLiteral("Cód./Lote"), QStringLiteral("NUMERO"), text("NUMERO"), false)
                << computedColumn(84, 36, QStringLiteral("Descr/Comp."), QStringLiteral("DESCRICAO"), text("DESCRICAO"),
                                  false);
    } else {
        columns << computedColumn(0, 18, QStringLiteral("Código"), QStringLiteral("NUMERO"), text("NUMERO"), false)
                << computedColumn(19, 62, QStringLiteral("Descrição"), QStringLiteral("DESCRICAO"), text("DESCRICAO"), false)
                << computedColumn(82, 12, QStringLiteral("Lote"), QStringLiteral("NLOTE"), text("NLOTE"), false)
                << computedColumn(95, 14, QStringLiteral("Comp."), QStringLiteral("COMP"), measure("COMP"));
    }
    // The places are left edges in millimetres, and a column reaches to 1 mm before the next one.
    // Without bar codes "Altura" starts at 110 and "M2" at 125, so "Altura" is 125 - 110 - 1 = 14
    // wide. Moving one edge therefore resizes the column before it as well.
    columns << computedColumn(at.altura, at.area - at.altura - 1, QStringLiteral("Altura"), QStringLiteral("ALTURA"),
                              measure("ALTURA"))
            << computedColumn(at.area, at.unit - at.area - 1, QStringLiteral("M2"), QStringLiteral("AREA"),
                              [this] { return slabAmount(line_.area); })
            << computedColumn(at.unit, at.value - at.unit - 1, QStringLiteral("Vlr. Unit."), QStringLiteral("UNITARIO"),
                              [this, optionalAmount] { return optionalAmount(line_.unit); })
            << computedColumn(at.value, at.symbol - at.value - 1, QStringLiteral("Vlr. Venda"), QStringLiteral("VALOR"),
                              [this, optionalAmount] { return optionalAmount(line_.value); })
            << computedColumn(at.symbol, 8, QString(), QStringLiteral("MOEDA"), [this] { return line_.symbol; }, false);

    // The supplier's line is left out of the bar code printout even when bySupplier is set. Where
    // it prints, the headings move down from 16 to 21 and the header grows by the same 5 mm, so 7
    // mm remain from the top of the headings in both cases. This condition and the one below must
    // stay the same.
    const double headerHeight = context_.bySupplier && !barcodes ? 28 : 23;
    auto& header = addStockPageHeader(r, headerHeight, transaction, true);
    const QString kindText = context_.costValues ? QStringLiteral(" (Vl. Custo)") : QStringLiteral(" (Vl. Venda)");
    header.addNamed<report::Label>(QStringLiteral("QRLabelProduto"), QRectF(0, 9, 140, 5), context_.product + kindText)
        .setFont(stockFont(10, true));
    double y = 16;
    if (context_.bySupplier && !barcodes) {
        header.addNamed<report::Label>(QStringLiteral("QRLabelFornecedor"), QRectF(0, 14.5, 140, 5), context_.supplier)
            .setFont(stockFont(9));
        y = 21;
    }
    // The headings and the cells are made from the same list, which keeps each heading over its
    // column.
    addHeadings(header, y, columns);
    header.add<report::Line>(QRectF(0, y + 5, r.page().contentWidth(), 0));

    // With bar codes the band reaches 1 mm below the lower edge of the bars, which ends at 45
    // units.
    auto& detail = r.addDetail(&slabs, barcodes ? report::units96ToMm(45) + 1 : 5);
    detail.setName(QStringLiteral("QRSubDetail1"));
    addCells(detail, &slabs, columns);
    if (barcodes) {
        // The lot and the length go on a second line under the number and the description.
        auto& lot = detail.addNamed<report::Expression>(QStringLiteral("NLOTE"), QRectF(65, 5, 18, 4.5), text("NLOTE"));
        lot.setFont(stockFont());
        auto& length = detail.addNamed<report::Expression>(QStringLiteral("COMP"), QRectF(84, 5, 36, 4.5), measure("COMP"));
        length.setFont(stockFont());
        // The rectangle takes a width and a height, so the left and top margins of 8 units are
        // subtracted from the right edge at 243 and the lower edge at 45.
        auto& bars = detail.addNamed<report::Barcode>(
            QStringLiteral("QRImage4"),
            QRectF(report::units96ToMm(8), report::units96ToMm(8), report::units96ToMm(243) - report::units96ToMm(8),
                   report::units96ToMm(45) - report::units96ToMm(8)));
        bars.setField(&slabs, QStringLiteral("NUMERO"));
        bars.setNarrowModule(report::units96ToMm(1));
        bars.setRatio(2.0);
    }
    const SlabPrintout printKind = kind;
    detail.beforePrint = [this, q, printKind](report::Band&, bool&) {
        // This has to come before the cells are evaluated, or they would show the values of the
        // slab before. The sums use costAdded and valueAdded because the printed unit and value
        // may be absent.
        line_ = slabLineValue(*q, context_, printKind);
        totals_.area += line_.area;
        totals_.cost += line_.costAdded;
        totals_.value += line_.valueAdded;
        // Each line overwrites the symbol, so the one beside the totals is that of the last slab
        // printed.
        totals_.symbol = line_.symbol;
        ++totals_.rows;
    };
    // The same report can be run more than once, for instance previewed twice; without this reset
    // a second run would add its slabs to the sums of the first.
    r.beforePrint = [this](report::Report&) { totals_ = {}; };

    // Each total stands under its own column, as wide as the column, so that the spreadsheet made
    // of the printout puts it there too; nothing is summed under "Vlr. Unit.". The cost of the
    // slabs, where the printout shows sale prices, is a line of its own with its name.
    const bool costLine = !context_.costValues;
    // The first row of totals ends at 1.5 + 4.5 = 6 mm and fits in 8; the cost row ends at 7 + 4.5
    // = 11.5 and needs the 13.
    auto& summary = r.addSummary(costLine ? 13 : 8);
    summary.setName(QStringLiteral("QRBand2"));
    summary.setBorder(report::Border{report::Top});
    summary.addNamed<report::Label>(QStringLiteral("QRLabelTotais"), QRectF(0, 1.5, 40, 4.5),
                                    QStringLiteral("Totais............:"))
        .setFont(stockFont(8, true));
    // Amounts are aligned right to stand under their column; the texts, which are the count and
    // the currency symbols, pass false and keep the item's default alignment.
    auto total = [&summary](const char* name, QRectF rect, std::function<QString()> fn, bool right = true) {
        auto& e = summary.addNamed<report::Expression>(QString::fromLatin1(name), rect, std::move(fn));
        e.setFont(stockFont(8, true));
        if (right)
            e.setAlignment(Qt::AlignRight | Qt::AlignTop);
    };
    // The count comes from the query itself, while the other totals are gathered by the detail's
    // hook.
    total("TotalChapas", QRectF(40, 1.5, 40, 4.5),
          [q] { return QString::number(q->recordCount()) + QStringLiteral("  Chapas"); }, false);
    total("TotalM2", QRectF(at.area, 1.5, at.unit - at.area - 1, 4.5), [this] { return slabAmount(totals_.area); });
    total("TotalValor", QRectF(at.value, 1.5, at.symbol - at.value - 1, 4.5), [this] { return slabAmount(totals_.value); });
    total("TotalMoeda", QRectF(at.symbol, 1.5, 8, 4.5), [this] { return totals_.symbol; }, false);
    if (costLine) {
        summary.addNamed<report::Label>(QStringLiteral("QRLabelCusto"), QRectF(0, 7, 40, 4.5),
                                        QStringLiteral("Custo Total.......:"))
            .setFont(stockFont(8, true));
        total("TotalCusto", QRectF(at.value, 7, at.symbol - at.value - 1, 4.5), [this] { return slabAmount(totals_.cost); });
        total("TotalCustoMoeda", QRectF(at.symbol, 7, 8, 4.5), [this] { return totals_.symbol; }, false);
    }
}

// The destructor is defined here because the header only declares report::Report, and a unique_ptr
// needs the complete type to delete it.
SlabListPrint::~SlabListPrint() = default;

report::Document SlabListPrint::run() { return report_->run(); }

void SlabListPrint::preview(QWidget* owner) { report::preview(*report_, owner); }

} // namespace purchasing_stock

TF_Relchapa::TF_Relchapa(db::Query& slabs, db::Transaction& transaction, purchasing_stock::SlabPrintContext context)
    : SlabListPrint(slabs, transaction, std::move(context), purchasing_stock::SlabPrintout::WithValuesInReais) {}

TF_Relchapacb::TF_Relchapacb(db::Query& slabs, db::Transaction& transaction, purchasing_stock::SlabPrintContext context)
    : SlabListPrint(slabs, transaction, std::move(context), purchasing_stock::SlabPrintout::WithBarcodes) {}
