/*
 * Sends a laid-out document to a PDF file or to a printer by the same path: the first page's
 * layout is set before the painter begins, the device's resolution is turned into dots per
 * millimetre, and paintPage draws the pages one after another. If the device cannot be started,
 * the functions return false and put a message in error when the caller passed one.
 */
#include "platform/report/Output.h"
#include "platform/report/Painter.h"

#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

namespace report {

namespace {

QPageSize pageSizeOf(const QSizeF& size) {
    // ExactMatch keeps the given millimetres instead of snapping to a standard size close to them.
    return QPageSize(size, QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
}

QPageLayout layoutOf(const Page& page) {
    // The size is given as the paper lies, so the layout stays portrait.
    return QPageLayout(pageSizeOf(page.size), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

} // namespace

bool writePdf(const Document& document, const QString& path, QString* error) {
    // This trial open gets the system's own message for a path that cannot be written. WriteOnly
    // creates the file, or empties one that exists.
    QFile probe(path);
    if (!probe.open(QIODevice::WriteOnly)) {
        if (error)
            *error = probe.errorString();
        return false;
    }
    probe.close();

    QPdfWriter writer(path);
    writer.setTitle(document.title);
    writer.setCreator(document.creator);
    writer.setResolution(1200);
    if (!document.pages.empty())
        writer.setPageLayout(layoutOf(document.pages.front()));
    QPainter painter;
    if (!painter.begin(&writer)) {
        if (error)
            *error = QStringLiteral("Não foi possível gravar o arquivo %1.").arg(path);
        return false;
    }
    const double dotsPerMm = writer.resolution() / 25.4;
    for (size_t i = 0; i < document.pages.size(); ++i) {
        // The layout must be set before newPage, since it counts for the page started next. The
        // first page got its layout before begin.
        if (i > 0) {
            writer.setPageLayout(layoutOf(document.pages[i]));
            writer.newPage();
        }
        paintPage(painter, document.pages[i], dotsPerMm);
    }
    painter.end();
    return true;
}

bool printDocument(const Document& document, QPrinter& printer, QString* error) {
    printer.setDocName(document.title);
    printer.setCreator(document.creator);
    printer.setFullPage(true);
    if (!document.pages.empty())
        printer.setPageLayout(layoutOf(document.pages.front()));
    QPainter painter;
    if (!painter.begin(&printer)) {
        if (error)
            *error = QStringLiteral("Não foi possível iniciar a impressão.");
        return false;
    }
    const double dotsPerMm = printer.resolution() / 25.4;
    // Zero means that no range was chosen. A range of 2 to 9 on a 5-page document prints pages 2
    // to 5.
    const int from = printer.fromPage() > 0 ? printer.fromPage() : 1;
    const int to = printer.toPage() > 0 ? printer.toPage() : document.pageCount();
    bool first = true;
    for (int number = from; number <= to && number <= document.pageCount(); ++number) {
        if (!first)
            printer.newPage();
        first = false;
        paintPage(painter, document.pages[static_cast<size_t>(number - 1)], dotsPerMm);
    }
    painter.end();
    return true;
}

} // namespace report
