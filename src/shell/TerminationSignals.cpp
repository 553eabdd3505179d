/*
 * Blocks SIGTERM and SIGINT and reads them from a descriptor that the event loop watches, so that
 * a stop request arrives as an ordinary Qt signal. Both steps use the same signal set; a blocked
 * signal missing from the descriptor would simply stay pending.
 */
#include "shell/TerminationSignals.h"

#include <QSocketNotifier>

#include <csignal>
#include <sys/signalfd.h>
#include <unistd.h>

namespace shell {

namespace {

sigset_t stopSignals() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGINT);
    return set;
}

} // namespace

bool TerminationSignals::blockInEveryThread() {
    const sigset_t set = stopSignals();
    return ::pthread_sigmask(SIG_BLOCK, &set, nullptr) == 0;
}

TerminationSignals::TerminationSignals(QObject* parent) : QObject(parent) {
    const sigset_t set = stopSignals();
    if (!blockInEveryThread())
        return;
    fd_ = ::signalfd(-1, &set, SFD_CLOEXEC | SFD_NONBLOCK);
    if (fd_ < 0) {
        ::pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
        return;   // the signals keep their default action: the program ends at once
    }
    auto* notifier = new QSocketNotifier(fd_, QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, [this] {
        signalfd_siginfo info;
        // Empties the non-blocking descriptor, which would otherwise keep waking the notifier.
        // Several signals read together, or later ones, still emit requested() once.
        while (::read(fd_, &info, sizeof info) == static_cast<ssize_t>(sizeof info)) {
        }
        if (received_)
            return;
        received_ = true;
        emit requested();
    });
}

TerminationSignals::~TerminationSignals() {
    if (fd_ >= 0)
        ::close(fd_);
}

} // namespace shell

#include "moc_TerminationSignals.cpp"
