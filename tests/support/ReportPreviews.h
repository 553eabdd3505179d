#pragma once

// The pages of the print previews a command shows, read as the scripted modal host meets each one.

#include "platform/report/PageModel.h"
#include "platform/report/Preview.h"
#include "support/ScriptedUi.h"

#include <QDialog>

#include <functional>
#include <vector>

namespace testsupport {

// The pages of the previews a command shows, in order; count previews are expected.
inline std::vector<report::Document> previews(ScriptedUi& scripted, int count, const std::function<void()>& command) {
    std::vector<report::Document> docs;
    for (int i = 0; i < count; ++i)
        scripted.modal().expect(QStringLiteral("ReportPreview"),
                                [&docs](QDialog& d) { docs.push_back(dynamic_cast<report::PreviewDialog&>(d).document()); });
    command();
    scripted.verify();
    return docs;
}

} // namespace testsupport
