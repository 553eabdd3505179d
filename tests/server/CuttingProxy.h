#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace servertest {

// A forwarding TCP proxy on 127.0.0.1, between a workstation and the private server, that can cut
// the connection at a chosen moment as a fallen network does: every connection made to port() is
// forwarded to the server's port, both ways, by a thread of its own, until it is cut.
class CuttingProxy {
public:
    enum class Cut {
        None,
        // The workstation's next message never reaches the server: both ends are closed instead.
        BeforeTheServerReceives,
        // The workstation's next message reaches the server, and the server's answer to it is
        // read in full (until the server has said nothing for a while) but never forwarded: then
        // both ends are closed.
        AfterTheServerAnswers,
    };

    explicit CuttingProxy(int serverPort);
    ~CuttingProxy();
    CuttingProxy(const CuttingProxy&) = delete;
    CuttingProxy& operator=(const CuttingProxy&) = delete;

    int port() const { return port_; }
    // Cuts the connections at the next message a workstation sends, as the kind says; once done,
    // connections made after are forwarded as before.
    void arm(Cut cut) { armed_ = cut; }
    // Whether an armed cut was made.
    bool cutMade() const { return cuts_.load() > 0; }

private:
    void acceptLoop();
    void forward(int client);

    int serverPort_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<Cut> armed_{Cut::None};
    std::atomic<int> cuts_{0};
    std::atomic<bool> stopping_{false};
    std::thread acceptor_;
    std::mutex mutex_;
    std::vector<std::thread> links_;
};

} // namespace servertest
