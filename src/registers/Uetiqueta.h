#pragma once

#include <memory>

class QWidget;

namespace db { class Query; }
namespace report {
class Report;
struct Document;
}

// The address label sheet: US Letter with two labels across and ten rows down, each label holding
// the addressee's name, street and district, and postal code, city and state, cut to the label.
// Consecutive rows of the mailing list fill the left and then the right label of a row.
class TfrmEtiqueta {
public:
    explicit TfrmEtiqueta(db::Query& tCarta);
    ~TfrmEtiqueta();

    report::Report& report() { return *report_; }
    report::Document run();
    void preview(QWidget* owner);

private:
    std::unique_ptr<report::Report> report_;
};
