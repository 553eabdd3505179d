#pragma once

#include "platform/report/PageModel.h"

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
};

struct TextBlock {
    QRectF rect;                    // after growing
    std::vector<TextLine> lines;
    double lineHeight = 0;
    double descent = 0;
    bool overflows = false;         // some text lies outside the rectangle
};

// Breaks and places a text in a rectangle; line breaks: "\r\n", "\r" or "\n".
TextBlock layoutText(const QString& text, const TextStyle& style, const QRectF& rect);

} // namespace report::detail
