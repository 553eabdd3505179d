#pragma once

#include "platform/report/Item.h"

#include <QColor>

namespace report {

// A rule across the middle of its rectangle: horizontal along its width, vertical along its
// height. Give a height of 0 (or a width of 0) to put it on the edge.
class Line : public Item {
public:
    enum class Direction { Horizontal, Vertical };
    explicit Line(const QRectF& rect, Direction direction = Direction::Horizontal);

    Direction direction() const { return direction_; }
    void setDirection(Direction direction) { direction_ = direction; }
    double penWidth() const { return penWidth_; }
    void setPenWidth(double mm) { penWidth_ = mm; }
    const QColor& color() const { return color_; }
    void setColor(const QColor& color) { color_ = color; }
    Qt::PenStyle style() const { return style_; }
    void setStyle(Qt::PenStyle style) { style_ = style; }

private:
    void compose(const PrintContext& context, std::vector<detail::Piece>& out) const override;

    Direction direction_;
    double penWidth_ = 0.26;
    QColor color_ = Qt::black;
    Qt::PenStyle style_ = Qt::SolidLine;
};

// The chosen sides of a rectangle.
class Frame : public Item {
public:
    explicit Frame(const QRectF& rect, Sides sides = AllSides);
    const Border& border() const { return border_; }
    Border& border() { return border_; }
    void setBorder(const Border& border) { border_ = border; }

private:
    void compose(const PrintContext& context, std::vector<detail::Piece>& out) const override;

    Border border_;
};

// A filled rectangle, with an outline when asked.
class Box : public Item {
public:
    Box(const QRectF& rect, const QColor& fill);
    const QColor& fill() const { return fill_; }
    void setFill(const QColor& fill) { fill_ = fill; }
    const Border& border() const { return border_; }
    void setBorder(const Border& border) { border_ = border; }

private:
    void compose(const PrintContext& context, std::vector<detail::Piece>& out) const override;

    QColor fill_;
    Border border_;
};

} // namespace report
