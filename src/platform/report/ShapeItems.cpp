/*
 * Turns rules, frames and filled boxes into one element each, copying geometry and pen settings
 * without measuring anything. None of these pieces sets its growth flag here.
 */
#include "platform/report/ShapeItems.h"

namespace report {

Line::Line(const QRectF& rect, Direction direction) : Item(rect), direction_(direction) {}

void Line::compose(const PrintContext&, std::vector<detail::Piece>& out) const {
    detail::Piece piece;
    Element& e = piece.element;
    e.kind = ElementKind::Line;
    e.name = name();
    e.rect = rect();
    const QRectF& r = rect();
    // A horizontal rule in a rectangle with top 10 and height 4 runs at y 12; with height 0 it
    // runs at y 10.
    e.line = direction_ == Direction::Horizontal
                 ? QLineF(r.left(), r.center().y(), r.right(), r.center().y())
                 : QLineF(r.center().x(), r.top(), r.center().x(), r.bottom());
    // The pen travels in the element's border fields, though a line has no sides.
    e.border.widthMm = penWidth_;
    e.border.color = color_;
    e.border.style = style_;
    out.push_back(std::move(piece));
}

Frame::Frame(const QRectF& rect, Sides sides) : Item(rect) {
    border_.sides = sides;
}

void Frame::compose(const PrintContext&, std::vector<detail::Piece>& out) const {
    // With no side chosen there is nothing to draw, so no piece is emitted. A box has no such test
    // and always emits one.
    if (border_.sides == NoSides)
        return;
    detail::Piece piece;
    piece.element.kind = ElementKind::Frame;
    piece.element.name = name();
    piece.element.rect = rect();
    piece.element.border = border_;
    out.push_back(std::move(piece));
}

Box::Box(const QRectF& rect, const QColor& fill) : Item(rect), fill_(fill) {}

void Box::compose(const PrintContext&, std::vector<detail::Piece>& out) const {
    detail::Piece piece;
    piece.element.kind = ElementKind::Box;
    piece.element.name = name();
    piece.element.rect = rect();
    piece.element.fill = fill_;
    piece.element.border = border_;
    out.push_back(std::move(piece));
}

} // namespace report
