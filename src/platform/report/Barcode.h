#pragma once

#include "platform/report/Item.h"
#include "platform/report/Units.h"

#include <QColor>
#include <QFont>

namespace db {
class Query;
}

namespace report {

// A Code 39 bar code without check character, drawn from the rectangle's top-left corner with
// the bars as high as the rectangle (less the line of text beneath them when it is shown).
// Text it cannot carry prints nothing. A code longer than the rectangle is wide narrows its
// elements, in their ratio, to the rectangle's width rather than running off the label.
class Barcode : public Item {
public:
    explicit Barcode(const QRectF& rect, const QString& text = {});

    const QString& text() const { return text_; }
    void setText(const QString& text) { text_ = text; }
    // A field of a dataset read each time the band prints.
    void setField(db::Query* dataSet, const QString& field);

    // Width of a narrow element; a wide one is ratio times as wide.
    double narrowModule() const { return narrow_; }
    void setNarrowModule(double mm) { narrow_ = mm; }
    double ratio() const { return ratio_; }
    void setRatio(double ratio) { ratio_ = ratio; }

    bool showText() const { return showText_; }
    void setShowText(bool on) { showText_ = on; }
    const QFont& font() const { return font_; }
    void setFont(const QFont& font) { font_ = font; }
    const QColor& color() const { return color_; }
    void setColor(const QColor& color) { color_ = color; }

    QString currentText() const;

private:
    void compose(const PrintContext& context, std::vector<detail::Piece>& out) const override;

    QString text_;
    db::Query* dataSet_ = nullptr;
    QString field_;
    double narrow_ = units96ToMm(1);
    double ratio_ = 3.0;
    bool showText_ = false;
    QFont font_;
    QColor color_ = Qt::black;
};

} // namespace report
