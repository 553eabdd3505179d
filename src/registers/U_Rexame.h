#pragma once

#include "platform/report/PrintForm.h"

#include <memory>

namespace db {
class Query;
class Transaction;
}

// The list of the employees' periodic exams: one line per employee, in the order of their codes
// (the order the register moves through them), under the company's name. It reads the employees
// itself: the register holds only the record it shows.
class TF_Rexame : public report::PrintForm {
public:
    explicit TF_Rexame(db::Transaction& transaction);
    ~TF_Rexame() override;

private:
    std::unique_ptr<db::Query> employees_;
};
