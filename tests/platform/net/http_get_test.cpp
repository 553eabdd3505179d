/*
 * Pins down net::get(), which holds its caller until it can return a Reply or throw a
 * NetworkError. The server runs in the same thread, so these tests pass only because get() keeps
 * the event loop going while it waits. An HTTP error status is an ordinary reply; a time-out, an
 * oversized or incomplete body and a refused connection are exceptions told apart by kind(). The
 * last test covers parseJsonObject() and needs no server.
 */
#include "platform/net/HttpGet.h"
#include "platform/net/LocalHttpServer.h"

#include <QElapsedTimer>
#include <QTimer>

#include <gtest/gtest.h>

#include "support/QStringPrinter.h"

using testsupport::LocalHttpServer;

namespace {

// Only the path is replaced; host and port come from the server, whose port differs from one test
// to the next.
QUrl at(const LocalHttpServer& server, const QString& path) {
    QUrl url = server.url();
    url.setPath(path);
    return url;
}

} // namespace

TEST(HttpGet, TheStatusAndBodyComeBackWhateverTheStatus) {
    struct Case {
        int status;
        QByteArray body;
    };
    for (const Case& c : {Case{200, R"({"cep": "01001-000"})"}, Case{404, "não há"}, Case{500, ""}}) {
        LocalHttpServer server([&](const LocalHttpServer::Request&) {
            return LocalHttpServer::Response{c.status, c.body, "text/plain; charset=utf-8"};
        });
        const net::Reply reply = net::get(at(server, QStringLiteral("/ws/01001000/json")));
        EXPECT_EQ(reply.status, c.status);
        EXPECT_EQ(reply.body, c.body);
        // The header is compared whole: the charset part must not be split off.
        EXPECT_EQ(reply.contentType, QByteArray("text/plain; charset=utf-8"));
    }
}

TEST(HttpGet, SendsThePathAndTheHeadersAsGiven) {
    LocalHttpServer server([](const LocalHttpServer::Request&) { return LocalHttpServer::Response{}; });
    net::GetOptions options;
    options.headers = {{"Accept", "text/html, */*"}, {"User-Agent", "Teste/1.0"}};
    net::get(at(server, QStringLiteral("/ws/01001000/json")), options);
    // An ASSERT, because first() below must not be called on an empty list.
    ASSERT_EQ(server.requests().size(), 1);
    const auto& request = server.requests().first();
    EXPECT_EQ(request.method, QByteArray("GET"));
    EXPECT_EQ(request.target, QByteArray("/ws/01001000/json"));
    // Looked up in lower case, as the server stores the names, however the client wrote them.
    EXPECT_EQ(request.headers.value("accept"), QByteArray("text/html, */*"));
    EXPECT_EQ(request.headers.value("user-agent"), QByteArray("Teste/1.0"));
}

TEST(HttpGet, AServerThatNeverAnswersEndsInATimeOutWhileTimersKeepRunning) {
    LocalHttpServer server([](const LocalHttpServer::Request&) {
        LocalHttpServer::Response r;
        r.silent = true;
        return r;
    });
    int ticks = 0;
    QTimer clock;
    QObject::connect(&clock, &QTimer::timeout, [&] { ++ticks; });
    // A tick every 20 ms makes about 20 within the 400 ms time-out. Asking for only 5 leaves room
    // for a slow machine, while a get() that blocked the thread would give none.
    clock.start(20);
    net::GetOptions options;
    options.timeoutMs = 400;
    QElapsedTimer elapsed;
    elapsed.start();
    try {
        net::get(at(server, QStringLiteral("/")), options);
        FAIL() << "no time-out";
    } catch (const net::NetworkError& e) {
        EXPECT_EQ(e.kind(), net::NetworkError::Kind::Timeout);
        EXPECT_EQ(e.message(), QStringLiteral("O servidor não respondeu a tempo."));
    }
    // The lower bound sits a little under 400 because timers are not exact; the upper one is wide,
    // so that a busy machine does not fail the test.
    EXPECT_GE(elapsed.elapsed(), 350);
    EXPECT_LT(elapsed.elapsed(), 5000);
    EXPECT_GE(ticks, 5);   // the program's own timers ran while it waited
}

TEST(HttpGet, AReplyOverTheLimitIsRefused) {
    LocalHttpServer server([](const LocalHttpServer::Request&) {
        return LocalHttpServer::Response{200, QByteArray(5000, 'x')};
    });
    net::GetOptions options;
    options.maxBytes = 1000;
    try {
        net::get(at(server, QStringLiteral("/")), options);
        FAIL() << "accepted";
    } catch (const net::NetworkError& e) {
        EXPECT_EQ(e.kind(), net::NetworkError::Kind::TooLarge);
    }
    // The limit is inclusive: 5000 bytes pass under a limit of 5000, though the same reply was
    // refused under 1000.
    options.maxBytes = 5000;
    EXPECT_EQ(net::get(at(server, QStringLiteral("/")), options).body.size(), 5000);
}

TEST(HttpGet, AReplyCutShortOrUndecodableIsAFailureNotWhatArrived) {
    struct Case {
        const char* name;
        qint64 announced;
        QByteArray encoding;
        QByteArray body;
    };
    // The first case announces 100 bytes and sends 14. The second has a correct length (-1 means
    // the real size), but its text cannot be unpacked as gzip. Both must end as Incomplete, so the
    // caller never takes a fragment or raw bytes for the answer.
    const Case cases[] = {
        {"cut short of its length", 100, {}, QByteArray("{\"cep\": \"01001")},
        {"a compressed body that is not", -1, "gzip", QByteArray("isto nao e gzip, apenas texto")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LocalHttpServer server([&c](const LocalHttpServer::Request&) {
            LocalHttpServer::Response r;
            r.body = c.body;
            r.announcedLength = c.announced;
            r.contentEncoding = c.encoding;
            return r;
        });
        try {
            const net::Reply reply = net::get(at(server, QStringLiteral("/")));
            // Shows what was wrongly accepted and goes on to the next case.
            ADD_FAILURE() << "accepted: " << reply.body.toStdString();
        } catch (const net::NetworkError& e) {
            EXPECT_EQ(e.kind(), net::NetworkError::Kind::Incomplete);
        }
    }
}

TEST(HttpGet, NoServerIsATransportFailure) {
    try {
        net::get(LocalHttpServer::closedAddress());
        FAIL() << "connected";
    } catch (const net::NetworkError& e) {
        EXPECT_EQ(e.kind(), net::NetworkError::Kind::Transport);
        // Only the start of the message is fixed; what follows it is not checked.
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Falha na comunicação com o servidor")));
    }
}

TEST(HttpGet, OnlyAJsonObjectParses) {
    struct Case {
        QByteArray body;
        bool ok;
    };
    // "[1, 2]" is valid JSON but an array, so it is refused just like HTML or an empty body.
    for (const Case& c : {Case{R"({"uf": "SP", "erro": true})", true}, Case{"[1, 2]", false}, Case{"<html>", false},
                          Case{"", false}}) {
        // Starts as the opposite of what is expected, so the check fails if parseJsonObject()
        // leaves the flag untouched.
        bool ok = !c.ok;
        const QJsonObject object = net::parseJsonObject(c.body, &ok);
        EXPECT_EQ(ok, c.ok) << c.body.constData();
        if (c.ok) {
            EXPECT_EQ(object.value(QStringLiteral("uf")).toString(), QStringLiteral("SP"));
        }
    }
}
