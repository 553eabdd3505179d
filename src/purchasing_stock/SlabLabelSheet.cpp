/*
 * Builds the common ground of the slab labels: the functions that turn a slab's fields into
 * printed text, and the sheet that places items on a band bound to the slab query. The constructor
 * sets up page and band first, because the item functions add to that band. Texts and bar code
 * read the same query as the band, so they follow its current row. The query is held by reference
 * and has to outlive the sheet.
 */
#include "purchasing_stock/SlabLabelSheet.h"

#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/report/Barcode.h"
#include "platform/report/Picture.h"
#include "platform/report/Report.h"
#include "platform/report/TextItems.h"
#include "platform/text/Format.h"
#include "purchasing_stock/StockReportParts.h"

namespace purchasing_stock {

namespace slablabel {

namespace {

const QString kMeasure = QStringLiteral("########,0.00");
const QString kArea = QStringLiteral("#######,0.00");

db::Field& field(db::Query& slab, const char* name) { return slab.fieldByName(QString::fromLatin1(name)); }

} // namespace

QString description(db::Query& slab) { return field(slab, "DESCRICAO").asString(); }

// A rack "A3" gives the description followed by " - Loc.: A3". Only a null rack drops the suffix;
// a rack that is empty but not null still prints it.
QString descriptionWithLocation(db::Query& slab) {
    const db::Field& rack = field(slab, "CAVALETE");
    return rack.isNull() ? description(slab) : description(slab) + QStringLiteral(" - Loc.: ") + rack.asString();
}

QString number(db::Query& slab) { return field(slab, "NUMERO").asString(); }

QString length(db::Query& slab) { return text::formatFloat(kMeasure, field(slab, "COMP").asFloat()); }

QString height(db::Query& slab) { return text::formatFloat(kMeasure, field(slab, "ALTURA").asFloat()); }

QString measures(db::Query& slab) { return length(slab) + QStringLiteral(" X ") + height(slab); }

// The product is taken from the stored values and rounded once, not from the rounded measures on
// the label. A slab of 2.804 by 1.904 prints "2,80 X 1,90" but "5,34 M2", though the printed
// figures multiply to 5,32.
QString area(db::Query& slab) {
    return text::formatFloat(kArea, field(slab, "COMP").asFloat() * field(slab, "ALTURA").asFloat()) + QStringLiteral(" M2");
}

QString batch(db::Query& slab) { return QStringLiteral("L.") + field(slab, "NLOTE").asString(); }

QString spacedBatch(db::Query& slab) { return QStringLiteral("L. ") + field(slab, "NLOTE").asString(); }

QString sequence(db::Query& slab) { return field(slab, "SEQU").asString(); }

} // namespace slablabel

SlabLabelSheet::SlabLabelSheet(db::Query& slabs, const QString& title, double widthMm, double heightMm,
                               double bandHeightMm, double innerMarginMm)
    : slabs_(slabs), innerMargin_(innerMarginMm) {
    report().setTitle(title);
    report().setPage(report::PageSetup::custom(widthMm, heightMm).setMargins(0, 0, 0, 0));
    // A band height of 0 or less stands for the full paper height. A layout that prints copies
    // passes a smaller one, so that the copies share the page.
    band_ = &report().addDetail(&slabs, bandHeightMm > 0 ? bandHeightMm : heightMm);
    band_->setFixedHeight(true);   // the label printer's paper
}

// Shifts the frame by origin plus inner margin and leaves its size alone, so a layout must itself
// keep clear of the right and bottom edges. The origin counts at the moment an item is added:
// setOrigin() does not move items placed earlier.
QRectF SlabLabelSheet::place(const QRectF& mm) const {
    return mm.translated(origin_ + QPointF(innerMargin_, innerMargin_));
}

report::Expression& SlabLabelSheet::text(const QString& name, const QRectF& mm, std::function<QString(db::Query&)> value,
                                         double points, bool bold, Qt::Alignment alignment) {
    // The item keeps the function and calls it on the sheet's query at each evaluation. It
    // captures `this`, so the item must not be evaluated after the sheet is gone.
    auto& item = band_->addNamed<report::Expression>(name, place(mm), [this, value = std::move(value)] { return value(slabs_); });
    item.setFont(stockFont(points, bold));
    // The top flag is added here, so callers pass a horizontal alignment only.
    item.setAlignment(alignment | Qt::AlignTop);
    return item;
}

report::Label& SlabLabelSheet::fixedText(const QString& name, const QRectF& mm, const QString& text, double points, bool bold,
                                         Qt::Alignment alignment) {
    auto& item = band_->addNamed<report::Label>(name, place(mm), text);
    item.setFont(stockFont(points, bold));
    item.setAlignment(alignment | Qt::AlignTop);
    return item;
}

report::Barcode& SlabLabelSheet::barcode(const QString& name, const QRectF& mm) {
    auto& item = band_->addNamed<report::Barcode>(name, place(mm));
    // Bound to the same field that slablabel::number prints, so the bars and the readable number
    // agree.
    item.setField(&slabs_, QStringLiteral("NUMERO"));
    item.setRatio(3.0);
    return item;
}

report::Picture& SlabLabelSheet::logo(const QString& name, const QRectF& mm, const QString& file) {
    auto& item = band_->addNamed<report::Picture>(name, place(mm));
    item.setStretch(true);
    // Without a file name nothing is loaded, but the item is still added and returned, so the
    // caller gets a valid reference either way.
    if (!file.isEmpty())
        item.loadFile(file);
    return item;
}

// The constructor does not call this; each layout has to do so itself to get the label file name
// and creator.
void SlabLabelSheet::exportsAsLabels() {
    report().setExportFileName(QStringLiteral("Etiqueta"));
    report().setPdfCreator(QStringLiteral("Quorvans"));
}

} // namespace purchasing_stock
