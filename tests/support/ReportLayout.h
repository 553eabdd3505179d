#pragma once

#include "platform/report/PageModel.h"

#include <QStringList>

#include <cmath>

namespace testsupport {

// What is wrong with how a report's texts lie on its pages: a text cut at the edge of its place, a
// text outside the band that printed it, two texts on top of each other. Empty when nothing is.
inline QStringList layoutFaults(const report::Document& doc) {
    QStringList faults;
    constexpr double tolerance = 0.05;
    for (const report::Page& page : doc.pages) {
        std::vector<const report::Element*> texts;
        for (const report::Element& e : page.elements) {
            const bool text = e.kind == report::ElementKind::Text || e.kind == report::ElementKind::RichText;
            if (!text || e.text().trimmed().isEmpty())
                continue;
            texts.push_back(&e);
            const QString where = QStringLiteral("page %1, %2 \"%3\"").arg(page.number).arg(e.name, e.text().left(40));
            if (e.clip)
                faults << QStringLiteral("cut: ") + where;
            bool inside = false;
            for (const report::BandArea& area : page.bands)
                if (area.band == e.band && area.rect.adjusted(-tolerance, -tolerance, tolerance, tolerance).contains(e.rect))
                    inside = true;
            if (!inside)
                faults << QStringLiteral("outside band %1: ").arg(e.band) + where;
        }
        for (size_t i = 0; i < texts.size(); ++i)
            for (size_t j = i + 1; j < texts.size(); ++j) {
                const QRectF a = texts[i]->rect.adjusted(tolerance, tolerance, -tolerance, -tolerance);
                const QRectF b = texts[j]->rect.adjusted(tolerance, tolerance, -tolerance, -tolerance);
                if (a.intersects(b))
                    faults << QStringLiteral("overlap on page %1: %2 \"%3\" and %4 \"%5\"")
                                  .arg(page.number)
                                  .arg(texts[i]->name, texts[i]->text().left(30), texts[j]->name, texts[j]->text().left(30));
            }
    }
    return faults;
}

// What of a band of fixed height lies wrong on each page of a report: the band missing, its
// height other than the given one (in millimetres), an item of it that reaches below its end.
inline QStringList fixedBandFaults(const report::Document& doc, const QString& band, double height) {
    QStringList faults;
    for (const report::Page& page : doc.pages) {
        QRectF area;
        for (const report::BandArea& b : page.bands)
            if (b.band == band)
                area = b.rect;
        if (area.isNull()) {
            faults << QStringLiteral("page %1: no band %2").arg(page.number).arg(band);
            continue;
        }
        if (std::abs(area.height() - height) > 0.01)
            faults << QStringLiteral("page %1: band %2 is %3 high").arg(page.number).arg(band).arg(area.height());
        for (const report::Element& e : page.elements)
            if (e.band == band && e.rect.bottom() > area.bottom() + 0.01)
                faults << QStringLiteral("page %1: %2 below the end of band %3").arg(page.number).arg(e.name, band);
    }
    return faults;
}

} // namespace testsupport
