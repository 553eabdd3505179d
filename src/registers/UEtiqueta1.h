#pragma once

#include <memory>

class QWidget;

namespace db { class Query; }
namespace report {
class Report;
struct Document;
}

// The birthday list: one ruled block per addressee of the mailing list with the name, telephones
// and birth date on its first line and the address and e-mail on its second.
class TfrmEtiqueta1 {
public:
    explicit TfrmEtiqueta1(db::Query& tCarta);
    ~TfrmEtiqueta1();

    report::Report& report() { return *report_; }
    report::Document run();
    void preview(QWidget* owner);

private:
    std::unique_ptr<report::Report> report_;
};
