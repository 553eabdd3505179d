#pragma once

#include <QDate>

#include <memory>

class QWidget;

namespace db { class Query; }
namespace report {
class Report;
struct Document;
}

// The customer's record sheet: one page with the record the register stands on, shown in the
// print preview.
class TF_Printcli {
public:
    explicit TF_Printcli(db::Query& clientes);
    ~TF_Printcli();

    report::Report& report() { return *report_; }
    // Lays the sheet out (the preview does the same).
    report::Document run();
    // Runs the sheet into the modal print preview.
    void preview(QWidget* owner);

private:
    std::unique_ptr<report::Report> report_;
};
