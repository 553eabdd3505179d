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

// The printed stock by product: physical and available stock and their values, with totals. The
// columns of a stock whose positive filter is off are left out; with only the physical filter on,
// the physical columns take the place of the available ones.
class TF_Movestoquel1 {
public:
    struct Choice {
        bool rawMaterial = true;
        bool resale = true;
        bool atCost = true;
        bool physicalPositive = true;
        bool availablePositive = true;
        QString upTo;   // the date as the window shows it
    };
    TF_Movestoquel1(db::Query& rows, db::Transaction& transaction, const Choice& choice);
    ~TF_Movestoquel1();

    // The title by the kinds and the value chosen.
    static QString title(const Choice& choice);

    report::Report& report() { return *report_; }
    report::Document run();
    void preview(QWidget* owner);

private:
    struct Totals {
        double physical = 0, physicalValue = 0, available = 0, availableValue = 0;
    };
    std::unique_ptr<report::Report> report_;
    Totals totals_;
};
