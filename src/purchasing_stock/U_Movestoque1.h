#pragma once

#include <QString>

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

// The printed slab movement of one product: a line per movement row with the running available
// balance, A4 landscape.
class TF_Movestoque1 {
public:
    // product: "code - description"; from and to as the window shows them.
    TF_Movestoque1(db::Query& rows, db::Transaction& transaction, const QString& product, const QString& from,
                   const QString& to);
    ~TF_Movestoque1();

    report::Report& report() { return *report_; }
    report::Document run();
    void preview(QWidget* owner);

private:
    std::unique_ptr<report::Report> report_;
};
