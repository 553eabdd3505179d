#pragma once

#include <QFont>
#include <QString>

namespace report {

// The print forms name Windows fonts; these map them, once per process, to the metric-compatible
// Liberation families so that texts fill the same widths they were laid out for.
void installFontSubstitutes();

enum FontStyle : unsigned { Plain = 0, Bold = 1, Italic = 2, Underline = 4, StrikeOut = 8 };

// A report font: family as the forms name it, size in points.
QFont font(const QString& family, double points, unsigned style = Plain);

// Width of a line of text in millimetres, as the report lays it out (for hooks that place items
// after a text of varying length).
double textWidth(const QFont& font, const QString& text);

} // namespace report
