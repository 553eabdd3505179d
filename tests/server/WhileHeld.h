#pragma once

#include "platform/db/Transaction.h"

#include <QString>
#include <QThread>

#include <atomic>
#include <exception>
#include <functional>
#include <thread>

namespace servertest {

// How a piece of work ended that ran while another workstation held rows it needs.
struct HeldOutcome {
    bool endedBeforeTheCommit = false;   // it did not wait for the holder
    QString failure;                     // what it threw, empty when nothing
};

// Runs `work` on a thread of its own while `holding` keeps its changes uncommitted for a moment,
// then commits them and waits for the work to end.
inline HeldOutcome runWhileHeld(db::Transaction& holding, const std::function<void()>& work) {
    std::atomic<bool> committed{false};
    HeldOutcome outcome;
    std::thread working([&] {
        try {
            work();
            outcome.endedBeforeTheCommit = !committed;
        } catch (const std::exception& e) {
            outcome.failure = QString::fromUtf8(e.what());
        }
    });
    QThread::msleep(300);
    committed = true;
    holding.commit();
    working.join();
    return outcome;
}

} // namespace servertest
