#pragma once

#include <memory>

class QWidget;

namespace db { class Query; }
namespace report {
class Report;
struct Document;
}

// The employee's record sheet: one page with the record the register stands on.
class TF_Printfun {
public:
    explicit TF_Printfun(db::Query& funcionarios);
    ~TF_Printfun();

    report::Report& report() { return *report_; }
    report::Document run();
    void preview(QWidget* owner);

private:
    std::unique_ptr<report::Report> report_;
};
