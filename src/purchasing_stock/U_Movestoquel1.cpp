/*
 * Builds a landscape A4 report over a query that the caller owns and has filled. The constructor
 * does all the layout: it picks the columns from the choice, then adds the page header, the detail
 * band and the summary. While printing, each detail row is read from the query's current record
 * and added to totals_, which the summary reads at the end. The finished report is then either run
 * into a document or shown in a preview.
 */
#include "purchasing_stock/U_Movestoquel1.h"

#include "platform/db/Query.h"
#include "platform/report/Preview.h"
#include "platform/report/Report.h"
#include "platform/report/ShapeItems.h"
#include "platform/report/TextItems.h"
#include "platform/text/Format.h"
#include "purchasing_stock/StockReportParts.h"

using purchasing_stock::StockColumn;

namespace {

const QString kNumberByProductPrint = QStringLiteral("############,0.00");

QString numberByProductPrint(double value) { return text::formatFloat(kNumberByProductPrint, value); }

} // namespace

// A kind is named only when exactly one of the two is on; both on or both off give the general
// title. With rawMaterial on, resale off and atCost off the result is "Estoque de Materia Prima
// com Valor de Venda".
QString TF_Movestoquel1::title(const Choice& c) {
    const QString value = c.atCost ? QStringLiteral("com Valor de Custo") : QStringLiteral("com Valor de Venda");
    if (c.rawMaterial && !c.resale)
        return QStringLiteral("Estoque de Materia Prima ") + value;
    if (c.resale && !c.rawMaterial)
        return QStringLiteral("Estoque de Produtos de Revenda ") + value;
    return QStringLiteral("Estoque dos Produtos ") + value;
}

TF_Movestoquel1::TF_Movestoquel1(db::Query& rows, db::Transaction& transaction, const Choice& choice)
    : report_(std::make_unique<report::Report>()) {
    report::Report& r = *report_;
    r.setTitle(QStringLiteral("Movimentação do Estoque"));
    r.setPage(report::PageSetup::a4(report::Orientation::Landscape).setMargins(10, 10, 10, 10));
    purchasing_stock::withoutMinMaxButtons(r);

    // The closures below keep this pointer and use it while the report prints, long after the
    // constructor has ended, so the query must live as long as this object.
    db::Query* q = &rows;
    // Returns a closure rather than a text: the field is looked up when a cell is printed, which
    // gives the value of the row then current. The name is copied into the closure.
    auto value = [q](const char* field) {
        const QString name = QString::fromLatin1(field);
        return [q, name] { return numberByProductPrint(q->fieldByName(name).asFloat()); };
    };
    // Both filters off print every column; otherwise only those of the stocks filtered.
    const bool both = choice.physicalPositive == choice.availablePositive;
    // Equal flags select both pairs, so both on prints the same columns as both off. Physical on
    // with available off gives physical true and available false.
    const bool physical = both || choice.physicalPositive;
    const bool available = both || choice.availablePositive;
    const double first = 150, second = 215;   // the places of the physical and the available pair
    QList<StockColumn> columns = {purchasing_stock::fieldColumn(0, 25, QStringLiteral("COD. PROD."), QStringLiteral("PV")),
                                  purchasing_stock::fieldColumn(26, 120, QStringLiteral("DESCRIÇÃO"), QStringLiteral("CLI_FOR"))};
    // Together the pairs start at 150 and 215. Alone, the physical pair moves to 215: its columns
    // cover 215 to 245 and 247 to 277, and 277 is the A4 width of 297 less the two margins of 10.
    const double physicalAt = available ? first : second;
    if (physical) {
        // ENTRADA is printed here as the value of the physical stock, and SAIDA below as the value
        // of the available stock.
        columns << purchasing_stock::computedColumn(physicalAt, 30, QStringLiteral("EST. FÍSICO"), QStringLiteral("EST_FISICO"), value("EST_FISICO"))
                << purchasing_stock::computedColumn(physicalAt + 32, 30, QStringLiteral("VR. EST.FISIC"),
                                                   QStringLiteral("ENTRADA"), value("ENTRADA"));
    }
    if (available) {
        columns << purchasing_stock::computedColumn(second, 30, QStringLiteral("EST. DISPO."), QStringLiteral("EST_DISPO"), value("EST_DISPO"))
                << purchasing_stock::computedColumn(second + 32, 30, QStringLiteral("VR. EST. DISP."), QStringLiteral("SAIDA"), value("SAIDA"));
    }

    auto& header = purchasing_stock::addStockPageHeader(r, 31, transaction);
    header.addNamed<report::Label>(QStringLiteral("QRLabelTitulo"), QRectF(0, 9, 200, 5), title(choice))
        .setFont(purchasing_stock::stockFont(10, true));
    header.addNamed<report::Label>(QStringLiteral("QRLabelData"), QRectF(0, 15, 200, 5),
                                   QStringLiteral("Movimento Realizado Até a Data: ") + choice.upTo)
        .setFont(purchasing_stock::stockFont(9));
    purchasing_stock::addHeadings(header, 24, columns);
    header.add<report::Line>(QRectF(0, 29.5, r.page().contentWidth(), 0));

    auto& detail = r.addDetail(&rows, 5);
    detail.setName(QStringLiteral("QRSubDetail1"));
    purchasing_stock::addCells(detail, &rows, columns);
    // Starts the sums from zero, so that printing the same report again does not add to the
    // earlier totals. Capturing this is sound because the class can be neither copied nor moved.
    r.beforePrint = [this](report::Report&) { totals_ = {}; };
    // Adds the row just printed while the query still stands on it. All four sums are kept even
    // when a pair of columns is left out; the summary simply does not show them.
    detail.afterPrint = [this, q](report::Band&) {
        totals_.physical += q->fieldByName(QStringLiteral("EST_FISICO")).asFloat();
        totals_.physicalValue += q->fieldByName(QStringLiteral("ENTRADA")).asFloat();
        totals_.available += q->fieldByName(QStringLiteral("EST_DISPO")).asFloat();
        totals_.availableValue += q->fieldByName(QStringLiteral("SAIDA")).asFloat();
    };

    auto& summary = r.addSummary(8);
    summary.setName(QStringLiteral("QRBand2"));
    summary.setBorder(report::Border{report::Top});
    summary.addNamed<report::Label>(QStringLiteral("QRLabelTotais"), QRectF(26, 1.5, 40, 5), QStringLiteral("TOTAIS"))
        .setFont(purchasing_stock::stockFont(8, true));
    // Takes a closure because the sums are still zero when the layout is built; the text has to be
    // made when the summary prints, after the detail rows. The x passed must match that of the
    // column above it.
    auto total = [&summary](const char* name, double x, std::function<QString()> text) {
        auto& e = summary.addNamed<report::Expression>(QString::fromLatin1(name), QRectF(x, 1.5, 30, 5), std::move(text));
        e.setFont(purchasing_stock::stockFont(8, true));
        e.setAlignment(Qt::AlignRight | Qt::AlignTop);
    };
    if (physical) {
        total("TotalFisico", physicalAt, [this] { return numberByProductPrint(totals_.physical); });
        total("TotalVlrFisico", physicalAt + 32, [this] { return numberByProductPrint(totals_.physicalValue); });
    }
    if (available) {
        total("TotalDisponivel", second, [this] { return numberByProductPrint(totals_.available); });
        total("TotalVlrDisponivel", second + 32, [this] { return numberByProductPrint(totals_.availableValue); });
    }
}

// Defined here, where report::Report is a complete type; the header only declares it, and
// unique_ptr needs the full type to delete it.
TF_Movestoquel1::~TF_Movestoquel1() = default;

report::Document TF_Movestoquel1::run() { return report_->run(); }

void TF_Movestoquel1::preview(QWidget* owner) { report::preview(*report_, owner); }
