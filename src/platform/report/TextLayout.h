#pragma once

#include "platform/report/PageModel.h"
#include "platform/report/TextFit.h"

#include <QFont>
#include <QRectF>
#include <QString>

namespace report::detail {

struct TextStyle {
    QFont font;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop;
    bool wordWrap = false;
    bool autoStretch = false;   // the rectangle grows downwards to hold every line
    bool autoSize = false;      // the rectangle takes the width of the longest line
    TextFit fit = TextFit::Value;
    double spanLeft = 0;        // mm: the stretch of its line a title may spread over; an empty
    double spanRight = 0;       // stretch leaves it in its rectangle
    bool fixedBox = false;      // the text may not grow out of its rectangle (a label's band)
};

struct TextBlock {
    QRectF rect;                    // after growing
    std::vector<TextLine> lines{};
    double lineHeight = 0;
    double descent = 0;
    bool overflows = false;         // some text lies outside the rectangle
    QFont font;                     // the font the lines are laid out in: smaller when a value shrank
    bool grew = false;              // the rectangle grew to hold the text (TextFit)
};

// Breaks and places a text in a rectangle; line breaks: "\r\n", "\r" or "\n". A text that does
// not fit gives way as its style's fit says (TextFit.h), unless it may take its own width.
TextBlock layoutText(const QString& text, const TextStyle& style, const QRectF& rect);

} // namespace report::detail
