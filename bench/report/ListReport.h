#pragma once

#include "platform/report/Report.h"

#include <QString>
#include <QTemporaryDir>

#include <memory>

namespace db {
class Database;
class Query;
class Transaction;
}

namespace benchreport {

// The long list report the report benchmark lays out and paints: 10,000 rows of five fields under
// a page header, column headings, a total and a page footer, on a database of its own. Other
// benchmarks lay it out beside their own reports, as the pace a page of plain rows is laid out at.
struct ListReport {
    static constexpr int kRows = 10000;

    QTemporaryDir dir;
    std::unique_ptr<db::Database> database;
    std::unique_ptr<db::Transaction> transaction;
    std::unique_ptr<db::Query> rows;
    report::Report report;
    double total = 0;

    ListReport();
    ~ListReport();

    QString pdf(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }

private:
    void build();
};

} // namespace benchreport
