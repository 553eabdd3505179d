#pragma once

#include <QColor>

class QWidget;

namespace ui {

// The input control with the focus, in every window, is painted with this background and a navy
// font, and gets its own colours back when the focus moves on.
class FocusColour {
public:
    static QColor background() { return QColor(210, 210, 255); }
    static QColor text() { return QColor(0, 0, 128); }

    // Starts following the focus for the whole application; done once, by the first window.
    static void install();
    // Whether the control is one that takes the colours (edits, memos, combo boxes, lists).
    static bool isInputControl(const QWidget* widget);
};

} // namespace ui
