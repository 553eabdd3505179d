#pragma once

#include "platform/ui/QueryModel.h"

class QPainter;
class QStyleOptionViewItem;

namespace ui {

// Paints a grid's text cell as the style paints an item-view cell (selection or cell colour
// behind, the text within the style's margins, elided at the right) without the style's text
// layout at every paint: the shaped text of the strings shown lately is kept, so repainting and
// scrolling over the same rows lays out nothing again. A cell the style must paint (the current
// cell of a focused grid, a selection behind the text only, text of several lines) returns false
// and is left to it.
bool paintTextCell(QPainter* painter, const QStyleOptionViewItem& option, const CellView& cell);

} // namespace ui
