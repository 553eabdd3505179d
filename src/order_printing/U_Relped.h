#pragma once

#include "order_printing/ListSummary.h"

#include <memory>

class QWidget;

namespace db { class Query; }
namespace report {
class Report;
struct Document;
}

// The printed list of the documents the order search shows, in its order, with the counts and
// shares of open quotes, lost documents and orders at the end.
class TF_Relped {
public:
    explicit TF_Relped(db::Query& movimento, order_printing::ListSummary::Marks marks = order_printing::ListSummary::Marks::QuotesOnly);
    ~TF_Relped();

    report::Report& report() { return *report_; }
    report::Document run();
    void preview(QWidget* owner);

private:
    std::unique_ptr<report::Report> report_;
    order_printing::ListSummary summary_;
};

// The slab search's list: the same printout, where a marked order is a lost document.
class TF_Relpedd : public TF_Relped {
public:
    explicit TF_Relpedd(db::Query& movimento) : TF_Relped(movimento, order_printing::ListSummary::Marks::AnyDocument) {}
};
