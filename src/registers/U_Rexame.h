#pragma once

#include <memory>

class QWidget;

namespace db {
class Query;
class Transaction;
}
namespace report {
class Report;
struct Document;
}

// The list of the employees' periodic exams: one line per employee, in the order of their codes
// (the order the register moves through them), under the company's name. It reads the employees
// itself: the register holds only the record it shows.
class TF_Rexame {
public:
    explicit TF_Rexame(db::Transaction& transaction);
    ~TF_Rexame();

    report::Report& report() { return *report_; }
    report::Document run();
    void preview(QWidget* owner);

private:
    std::unique_ptr<db::Query> employees_;
    std::unique_ptr<report::Report> report_;
};
