// Requests that do not hold the caller up: outcomes through callbacks, cookies kept between the
// requests of a session, and every way a reply can fail.

#include "platform/net/HttpSession.h"
#include "platform/net/LocalHttpServer.h"
#include "platform/ui/ScriptedModal.h"

#include <QTest>

#include <gtest/gtest.h>

#include <optional>

#include "support/QStringPrinter.h"

using testsupport::LocalHttpServer;

namespace {

// Takes the address rather than the server, and changes nothing in it but the path.
QUrl at(const QUrl& base, const QString& path) {
    QUrl url = base;
    url.setPath(path);
    return url;
}

// The outcome of one request, waited for while the event loop runs.
struct Outcome {
    std::optional<net::Reply> reply;
    std::optional<net::NetworkError> error;
    bool done() const { return reply || error; }
};

// Turns a callback request into a plain call: it starts the request, runs the event loop until one
// of the callbacks has filled out, and returns that. The callbacks write to the local out by
// reference, which is why the wait happens in here. If neither callback comes within kHangMs the
// wait itself is reported as a failure, and the caller sees an Outcome with neither part set.
Outcome fetch(net::HttpSession& session, const QUrl& url, net::GetOptions options = {}) {
    Outcome out;
    session.get(
        url, options, [&](const net::Reply& r) { out.reply = r; }, [&](const net::NetworkError& e) { out.error = e; });
    EXPECT_TRUE(session.isBusy());   // the call returned before the answer
    EXPECT_TRUE(QTest::qWaitFor([&] { return out.done(); }, ui::ScriptedModal::kHangMs));
    // By the time the outcome can be seen the session must be idle again, ready for another
    // request.
    EXPECT_FALSE(session.isBusy());
    return out;
}

// Chooses the answer by path alone and remembers nothing between requests, so whatever carries
// over from one to the next was kept by the client. Any other path gets a 404.
LocalHttpServer::Response answer(const LocalHttpServer::Request& request) {
    if (request.target == "/entrar") {
        LocalHttpServer::Response r{200, "ok", "text/plain"};
        // Path=/ makes the cookie valid for "/quem" as well; it is an instruction to the client
        // and is not sent back with the value.
        r.headers = {{"Set-Cookie", "sessao=xyz; Path=/"}};
        return r;
    }
    // Echoes the Cookie header as the body, so a test can read what the session sent; without a
    // cookie the body is empty.
    if (request.target == "/quem")
        return {200, request.headers.value("cookie"), "text/plain"};
    if (request.target == "/cortada") {
        LocalHttpServer::Response r{200, "metade", "text/plain"};
        // The body has 6 bytes, so 94 of those announced never arrive.
        r.announcedLength = 100;
        return r;
    }
    if (request.target == "/grande")
        return {200, QByteArray(5000, 'x'), "text/plain"};
    if (request.target == "/muda") {
        LocalHttpServer::Response r;
        r.silent = true;
        return r;
    }
    return {404, "não há", "text/plain"};
}

} // namespace

TEST(HttpSession, ARequestEndsInItsCallbackAndKeepsTheCookiesOfTheSession) {
    LocalHttpServer server(answer);
    net::HttpSession session;
    Outcome first = fetch(session, at(server.url(), QStringLiteral("/entrar")));
    // The optional is read on the next line, so the test must stop here if there was no reply.
    ASSERT_TRUE(first.reply);
    EXPECT_EQ(first.reply->body, QByteArray("ok"));
    Outcome second = fetch(session, at(server.url(), QStringLiteral("/quem")));
    ASSERT_TRUE(second.reply);
    EXPECT_EQ(second.reply->body, QByteArray("sessao=xyz"));
    Outcome missing = fetch(session, at(server.url(), QStringLiteral("/nada")));
    ASSERT_TRUE(missing.reply);   // an error status is a reply like any other
    EXPECT_EQ(missing.reply->status, 404);

    // Same server, new session: the cookie belongs to the first session and must not reach this
    // one.
    net::HttpSession other;
    Outcome stranger = fetch(other, at(server.url(), QStringLiteral("/quem")));
    ASSERT_TRUE(stranger.reply);
    EXPECT_TRUE(stranger.reply->body.isEmpty());
}

TEST(HttpSession, ACutShortTooLargeSilentOrRefusedReplyIsAFailure) {
    LocalHttpServer server(answer);
    struct Case {
        QUrl url;
        net::NetworkError::Kind kind;
    };
    // A reply cut short is Transport here, while net::get() reports it as Incomplete; code that
    // compares kinds has to know which of the two it called. "/grande" sends 5000 bytes against a
    // limit of 1000, and "/muda" runs into the 500 ms time-out.
    const Case cases[] = {
        {at(server.url(), QStringLiteral("/cortada")), net::NetworkError::Kind::Transport},
        {at(server.url(), QStringLiteral("/grande")), net::NetworkError::Kind::TooLarge},
        {at(server.url(), QStringLiteral("/muda")), net::NetworkError::Kind::Timeout},
        {LocalHttpServer::closedAddress(), net::NetworkError::Kind::Transport},
    };
    for (const Case& c : cases) {
        // A session for each case, so no state from one failure reaches the next.
        net::HttpSession session;
        net::GetOptions options;
        options.timeoutMs = 500;
        options.maxBytes = 1000;
        Outcome out = fetch(session, c.url, options);
        ASSERT_TRUE(out.error) << c.url.toString().toStdString();
        EXPECT_EQ(out.error->kind(), c.kind) << c.url.toString().toStdString();
    }
}

TEST(HttpSession, ANewRequestAbandonsTheOneRunning) {
    LocalHttpServer server(answer);
    net::HttpSession session;
    // One flag for both callbacks: an abandoned request must report neither success nor failure.
    bool firstCalled = false;
    session.get(
        at(server.url(), QStringLiteral("/muda")), {}, [&](const net::Reply&) { firstCalled = true; },
        [&](const net::NetworkError&) { firstCalled = true; });
    // Started while "/muda" is still unanswered, and it must finish as if it had been alone.
    Outcome second = fetch(session, at(server.url(), QStringLiteral("/entrar")));
    ASSERT_TRUE(second.reply);
    // Keeps the event loop running a little longer, so a late callback of the first request would
    // have the chance to show itself.
    QTest::qWait(50);
    EXPECT_FALSE(firstCalled);
}
