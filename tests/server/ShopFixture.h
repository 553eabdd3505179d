#pragma once

#include "StationProcess.h"
#include "StationWork.h"

#include "platform/db/Database.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace servertest {

// A test of the shop's workstations on the server: a fresh database, reached by the test as the
// administrator, and workstations started as processes of their own.
class ShopFixture : public ::testing::Test {
protected:
    static constexpr double kStartStock = 100;

    ShopFixture();

    // A workstation doing the work of a server_station mode, logged in as the workstations' user.
    std::unique_ptr<StationProcess> startWorker(const QString& mode, const QStringList& arguments);
    // A posting workstation (server_station post) on its share of the shop's rows.
    std::unique_ptr<StationProcess> startStation(const ShopRows& rows, int station, int owner, int rounds,
                                                 const QString& holdFile = {});

    QList<QVariantList> rowsOf(const QString& sql);
    QVariant single(const QString& sql) { return rowsOf(sql).value(0).value(0); }

    // What the stations said they did, added up.
    struct Ledger {
        QList<qint64> keys;
        QList<int> documents, contracts;
        QStringList slabNumbers;
        QMap<int, double> received, sold;
        void read(StationProcess& station);
    };

    // Every product's stock is its start plus what was received less what was sold, as the stations
    // said and as the database's own batches and order items say.
    void expectStockBalances(const ShopRows& rows, const Ledger& ledger);
    // No document is half there: every header has its items and every item its header; every
    // order has its receivable; every slab its batch.
    void expectWholeDocuments();

    // How many of the values are there more than once.
    template <class T>
    static int repeats(const QList<T>& values) {
        std::vector<T> sorted(values.begin(), values.end());
        std::sort(sorted.begin(), sorted.end());
        return static_cast<int>(sorted.size() - static_cast<size_t>(std::unique(sorted.begin(), sorted.end()) - sorted.begin()));
    }

    QString location;
    std::unique_ptr<db::Database> admin;
};

// The figures a server test reports, on one line of its output, as "FIGURES <what>: <name> <n>, ...".
void reportFigures(const QString& what, const QList<QPair<QString, qint64>>& figures);

} // namespace servertest
