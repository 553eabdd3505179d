#pragma once

#include "platform/report/PageModel.h"

#include <QStringList>

namespace testsupport {

// The texts of a report's elements of that name, page by page, as a test compares them.
inline QStringList textsOf(const report::Document& doc, const QString& name) {
    QStringList out;
    for (const report::Page& page : doc.pages)
        for (const report::Element* e : page.findAll(name))
            out << e->text();
    return out;
}

} // namespace testsupport
