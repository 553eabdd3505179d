#pragma once

#include "platform/report/PrintForm.h"

#include <QPointF>
#include <QRectF>
#include <QString>

#include <functional>

namespace db {
class Query;
}
namespace report {
class Barcode;
class DetailBand;
class Expression;
class Label;
class Picture;
}

namespace purchasing_stock {

// What a slab label prints of the slab under the cursor of the batch's slabs.
namespace slablabel {
QString description(db::Query& slab);
// The description followed by the slab's rack, for the layouts that show where it stands.
QString descriptionWithLocation(db::Query& slab);
QString number(db::Query& slab);
QString length(db::Query& slab);
QString height(db::Query& slab);
// Length and height as one text: "2,80 X 1,90".
QString measures(db::Query& slab);
// Length times height: "5,32 M2".
QString area(db::Query& slab);
// The batch number: "L.77" on most layouts, "L. 77" on two of them.
QString batch(db::Query& slab);
QString spacedBatch(db::Query& slab);
QString sequence(db::Query& slab);
} // namespace slablabel

// A sheet of slab labels on the label printer's own paper: one detail band per slab of the batch,
// the band as high as the paper unless a layout prints it in copies, so that a slab's labels fill
// one page. Layouts place their items in millimetres from the label's top-left corner, inside the
// band's inner margin; setOrigin() moves to the next identical label of the same band.
class SlabLabelSheet : public report::PrintForm {
public:
    db::Query& slabs() const { return slabs_; }

protected:
    SlabLabelSheet(db::Query& slabs, const QString& title, double widthMm, double heightMm, double bandHeightMm = 0,
                   double innerMarginMm = 0);

    report::DetailBand& band() const { return *band_; }
    void setOrigin(QPointF labelTopLeftMm) { origin_ = labelTopLeftMm; }

    // A text of the slab being printed.
    report::Expression& text(const QString& name, const QRectF& mm, std::function<QString(db::Query&)> value,
                             double points, bool bold = false, Qt::Alignment alignment = Qt::AlignLeft);
    // A text that stays the same on every label (the company's name, the "X" between measures).
    report::Label& fixedText(const QString& name, const QRectF& mm, const QString& text, double points, bool bold = false,
                             Qt::Alignment alignment = Qt::AlignLeft);
    // The slab number as Code 39, wide elements three times the narrow ones, no check character.
    report::Barcode& barcode(const QString& name, const QRectF& mm);
    // The label logo, stretched into its frame; an empty frame when the file cannot be read.
    report::Picture& logo(const QString& name, const QRectF& mm, const QString& file);
    // The PDF the preview exports: file name and document creator of the labels.
    void exportsAsLabels();

private:
    QRectF place(const QRectF& mm) const;

    db::Query& slabs_;
    report::DetailBand* band_ = nullptr;
    double innerMargin_;
    QPointF origin_;
};

} // namespace purchasing_stock
