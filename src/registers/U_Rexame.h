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

// The list of the employees' periodic exams: one line per row of the employee register's query,
// in its order, under the company's name.
class TF_Rexame {
public:
    TF_Rexame(db::Query& funcionarios, db::Transaction& transaction);
    ~TF_Rexame();

    report::Report& report() { return *report_; }
    report::Document run();
    void preview(QWidget* owner);

private:
    std::unique_ptr<report::Report> report_;
};
