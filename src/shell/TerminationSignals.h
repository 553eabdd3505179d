#pragma once

#include <QObject>

namespace shell {

// SIGTERM and SIGINT become a Qt signal on the main thread, so that a polite stop closes the
// program as "Sair" does, without questions. The signals are blocked in every thread and read from
// a signalfd: the database client library would otherwise take them itself and shut every
// attachment down under the running program, and an engine thread interrupted by one leaves the
// engine spinning in the last detach.
class TerminationSignals : public QObject {
    Q_OBJECT
public:
    // First thing in main(), before any thread starts, so that every thread inherits the mask.
    static bool blockInEveryThread();
    // After the application object (it watches the signalfd from the event loop).
    explicit TerminationSignals(QObject* parent = nullptr);
    ~TerminationSignals() override;

    bool received() const { return received_; }

signals:
    void requested();

private:
    int fd_ = -1;
    bool received_ = false;
};

} // namespace shell
