/*
 * Stands between a client and a server on the loopback interface and passes bytes both ways until
 * a cut is armed. One thread accepts clients and gives each a link thread with its own connection
 * to the server. The next data from a client takes the armed cut: the link either drops it before
 * the server gets it, or sends it on, swallows the answer and closes both sides once the server
 * falls quiet. The threads share armed_, cuts_ and stopping_, and mutex_ guards the list of links.
 */
#include "CuttingProxy.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

namespace servertest {

namespace {

// How long the server's answer may pause before it counts as whole, and how long any wait of a
// link lasts at most, so that a test never hangs on it.
constexpr int kQuietMs = 300;
constexpr int kPollMs = 100;
constexpr auto kLongest = std::chrono::seconds(30);

sockaddr_in loopback(int port) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<uint16_t>(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return a;
}

bool sendAll(int socket, const char* data, ssize_t size) {
    while (size > 0) {
        // send may take only part of the data, hence the loop. MSG_NOSIGNAL turns a write to a
        // closed peer into an error; otherwise SIGPIPE would end the whole test process.
        const ssize_t n = ::send(socket, data, static_cast<size_t>(size), MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        data += n;
        size -= n;
    }
    return true;
}

} // namespace

CuttingProxy::CuttingProxy(int serverPort) : serverPort_(serverPort) {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    const int yes = 1;
    ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    // Port 0 lets the system pick a free port, which getsockname reads back below.
    sockaddr_in a = loopback(0);
    if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(listener_, 8) != 0)
        throw std::runtime_error("the proxy cannot listen on 127.0.0.1");
    socklen_t length = sizeof a;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&a), &length);
    port_ = ntohs(a.sin_port);
    acceptor_ = std::thread([this] { acceptLoop(); });
}

CuttingProxy::~CuttingProxy() {
    stopping_ = true;
    // The acceptor goes first: only it adds links, so the list is final once it has ended.
    acceptor_.join();
    ::close(listener_);
    const std::lock_guard lock(mutex_);
    for (std::thread& t : links_)
        t.join();
}

void CuttingProxy::acceptLoop() {
    while (!stopping_) {
        pollfd p{listener_, POLLIN, 0};
        if (::poll(&p, 1, kPollMs) <= 0)
            continue;
        const int client = ::accept(listener_, nullptr, nullptr);
        if (client < 0)
            continue;
        const std::lock_guard lock(mutex_);
        links_.emplace_back([this, client] { forward(client); });
    }
}

void CuttingProxy::forward(int client) {
    const int server = ::socket(AF_INET, SOCK_STREAM, 0);
    const sockaddr_in a = loopback(serverPort_);
    if (server < 0 || ::connect(server, reinterpret_cast<const sockaddr*>(&a), sizeof a) != 0) {
        ::close(client);
        if (server >= 0)
            ::close(server);
        return;
    }
    char buffer[65536];
    bool holdingAnswer = false;   // the message went to the server: its answer is read, not forwarded
    bool answered = false;        // some of that answer came
    auto quietSince = std::chrono::steady_clock::now();
    const auto end = [&] {
        ::shutdown(client, SHUT_RDWR);
        ::shutdown(server, SHUT_RDWR);
        ::close(client);
        ::close(server);
    };
    while (!stopping_) {
        pollfd p[2] = {{client, POLLIN, 0}, {server, POLLIN, 0}};
        const int ready = ::poll(p, 2, holdingAnswer ? kQuietMs / 3 : kPollMs);
        if (holdingAnswer) {
            const auto now = std::chrono::steady_clock::now();
            // Silence counts only after some answer came. With polls of 100 ms, the cut falls
            // shortly after 300 ms without data; a server that never answers is cut after 30
            // seconds.
            const bool quiet = answered && now - quietSince > std::chrono::milliseconds(kQuietMs);
            if ((ready <= 0 && quiet) || now - quietSince > kLongest) {
                ++cuts_;
                end();
                return;
            }
        }
        if (ready <= 0)
            continue;
        if (p[0].revents & (POLLIN | POLLHUP | POLLERR)) {
            const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
            if (n <= 0) {
                end();
                return;
            }
            // Taken and cleared in one step, so one arming cuts one link even when several receive
            // at once.
            const Cut cut = armed_.exchange(Cut::None);
            if (cut == Cut::BeforeTheServerReceives) {
                ++cuts_;
                end();
                return;
            }
            if (!sendAll(server, buffer, n)) {
                end();
                return;
            }
            if (cut == Cut::AfterTheServerAnswers) {
                holdingAnswer = true;
                quietSince = std::chrono::steady_clock::now();
            }
        }
        if (p[1].revents & (POLLIN | POLLHUP | POLLERR)) {
            const ssize_t n = ::recv(server, buffer, sizeof buffer, 0);
            if (n <= 0) {
                end();
                return;
            }
            if (holdingAnswer) {
                answered = true;
                // Each further piece of the answer restarts the quiet time.
                quietSince = std::chrono::steady_clock::now();
                continue;
            }
            if (!sendAll(client, buffer, n)) {
                end();
                return;
            }
        }
    }
    end();
}

} // namespace servertest
