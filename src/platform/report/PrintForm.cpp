/*
 * Owns one Report and forwards runs and previews to it; the destructor is defined here because
 * unique_ptr needs the complete Report type.
 */
#include "platform/report/PrintForm.h"

#include "platform/report/Preview.h"
#include "platform/report/Report.h"

namespace report {

PrintForm::PrintForm() : report_(std::make_unique<Report>()) {}

PrintForm::~PrintForm() = default;

Document PrintForm::run() { return report_->run(); }

void PrintForm::preview(QWidget* owner) { report::preview(*report_, owner); }

bool PrintForm::previewPrinted(QWidget* owner) { return report::previewPrinted(*report_, owner); }

} // namespace report
