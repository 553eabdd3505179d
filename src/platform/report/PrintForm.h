#pragma once

#include <memory>

class QWidget;

namespace report {

class Report;
struct Document;

// A print form of the program: a report its constructor lays out in code, run on demand into
// pages (tests read them) or into the modal print preview.
class PrintForm {
public:
    virtual ~PrintForm();
    PrintForm(const PrintForm&) = delete;
    PrintForm& operator=(const PrintForm&) = delete;

    Report& report() { return *report_; }
    Document run();
    void preview(QWidget* owner);
    // The preview; true when its pages were sent to a printer.
    bool previewPrinted(QWidget* owner);

protected:
    PrintForm();

private:
    std::unique_ptr<Report> report_;
};

} // namespace report
