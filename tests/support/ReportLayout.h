#pragma once

#include "platform/report/PageModel.h"

#include <QStringList>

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

} // namespace testsupport
