#pragma once

#include "support/TestDatabase.h"

#include <QMap>
#include <QStringList>

#include <memory>

namespace programtest {

// Tells which of the shop's tables the program wrote to between two looks, committed or not, by
// the engine's own count of the rows inserted, updated and deleted in each table (the monitoring
// tables). The per-user work tables (X_) and the activity log (ARQLOG) are no tables of the shop.
class WriteWatch {
public:
    explicit WriteWatch(const testsupport::TestDatabase& t);
    ~WriteWatch();

    // Starts counting from now.
    void reset();
    // The shop's tables written since the last reset (or the last call), and counts from now.
    QStringList written();

private:
    QMap<QString, qint64> counts() const;

    std::unique_ptr<db::Database> attachment_;
    QMap<QString, qint64> last_;
};

} // namespace programtest
