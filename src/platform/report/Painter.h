#pragma once

#include "platform/report/PageModel.h"

class QPainter;

namespace report {

// Draws a page onto a painter whose device has dotsPerMm device pixels to the millimetre and
// whose origin is the paper's top-left corner. Fonts keep their point sizes: the device's own
// resolution turns them into pixels.
void paintPage(QPainter& painter, const Page& page, double dotsPerMm);

// The page as a picture at the given resolution (dots per inch), on white.
QImage renderPage(const Page& page, double dotsPerInch);
// The same into image, whose memory is drawn over when it has the page's size and nobody else
// holds it, and replaced otherwise.
void renderPage(const Page& page, double dotsPerInch, QImage& image);

} // namespace report
