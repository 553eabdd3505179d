/*
 * The server has no thread of its own: it answers only while the test, or the code it calls, runs
 * the event loop. A new connection goes to serve(), which gathers bytes until the headers are
 * complete, records the request, asks the handler for a Response, writes it and closes. Recording
 * comes before the handler, so requests() also holds those left unanswered.
 */
#pragma once

// A small HTTP server on 127.0.0.1 for tests of the system's web lookups: each request is handed
// to a function that says what to answer, or to keep silent.

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QMap>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

#include <functional>
#include <memory>

namespace testsupport {

// The connected lambdas hold this, so an instance must stay where it was built for as long as it
// serves.
class LocalHttpServer {
public:
    struct Request {
        QByteArray method;
        QByteArray target;                       // path and query, as sent
        QMap<QByteArray, QByteArray> headers;    // names in lower case
    };
    // Tests fill this by position, as in {404, "não há", "text/plain"}, so the order of the first
    // fields matters.
    struct Response {
        int status = 200;
        QByteArray body;
        QByteArray contentType = "application/json; charset=utf-8";
        bool silent = false;                     // accept the request and never answer
        QList<QPair<QByteArray, QByteArray>> headers = {};   // further header lines (Set-Cookie, ...)
        qint64 announcedLength = -1;             // a Content-Length above the body's: a reply cut short
        QByteArray contentEncoding = {};         // sent when not empty
    };
    using Handler = std::function<Response(const Request&)>;

    explicit LocalHttpServer(Handler handler) : handler_(std::move(handler)), server_(std::make_unique<QTcpServer>()) {
        // Port 0 lets the system choose a free port, which url() then reads back; tests need no
        // fixed number.
        server_->listen(QHostAddress::LocalHost, 0);
        QObject::connect(server_.get(), &QTcpServer::newConnection, server_.get(), [this] {
            while (QTcpSocket* socket = server_->nextPendingConnection())
                serve(socket);
        });
    }

    QUrl url() const { return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(server_->serverPort())); }
    const QList<Request>& requests() const { return requests_; }

    // An address where nothing listens.
    static QUrl closedAddress() {
        // Listening for a moment yields a port number that was free; once the probe is closed,
        // connecting there is refused.
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost, 0);
        const quint16 port = probe.serverPort();
        probe.close();
        return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(port));
    }

private:
    void serve(QTcpSocket* socket) {
        // Shared with the lambda because it must outlive serve(): one request can arrive over
        // several readyRead signals.
        auto buffer = std::make_shared<QByteArray>();
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, buffer] {
            *buffer += socket->readAll();
            // Until the blank line that ends the headers is here, keep the bytes and wait for the
            // next signal.
            const qsizetype end = buffer->indexOf("\r\n\r\n");
            if (end < 0)
                return;
            const QList<QByteArray> lines = buffer->left(end).split('\n');
            buffer->clear();
            Request request;
            // Splitting at "\n" leaves a "\r" behind, which trimmed() removes. value() gives an
            // empty text for a missing part, so a malformed first line does not go out of range.
            const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
            request.method = first.value(0);
            request.target = first.value(1);
            for (qsizetype i = 1; i < lines.size(); ++i) {
                const qsizetype colon = lines[i].indexOf(':');
                if (colon > 0)
                    request.headers.insert(lines[i].left(colon).trimmed().toLower(), lines[i].mid(colon + 1).trimmed());
            }
            requests_.append(request);
            const Response response = handler_(request);
            // The socket stays open on purpose: closing it would give the client a lost connection
            // instead of a wait.
            if (response.silent)
                return;
            QByteArray out = "HTTP/1.1 " + QByteArray::number(response.status) + " X\r\n";
            out += "Content-Type: " + response.contentType + "\r\n";
            // Any length from 0 up is sent as given, and -1 means the real size. A body of 14
            // bytes announced as 100 leaves the client waiting for 86 that never come.
            out += "Content-Length: " +
                   QByteArray::number(response.announcedLength >= 0 ? response.announcedLength : response.body.size()) +
                   "\r\n";
            for (const auto& [name, value] : response.headers)
                out += name + ": " + value + "\r\n";
            if (!response.contentEncoding.isEmpty())
                out += "Content-Encoding: " + response.contentEncoding + "\r\n";
            out += "Connection: close\r\n\r\n";
            out += response.body;
            socket->write(out);
            // Pending bytes are still sent before the connection closes, and the close is what
            // shows the client that a short body has ended.
            socket->disconnectFromHost();
        });
        // The signal comes from the socket itself, so it is deleted later, from the event loop.
        QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }

    Handler handler_;
    std::unique_ptr<QTcpServer> server_;
    QList<Request> requests_;
};

} // namespace testsupport
