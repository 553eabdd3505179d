#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>

#include <stdexcept>

namespace net {

struct GetOptions {
    int timeoutMs = 10000;              // the whole exchange, connection included
    qint64 maxBytes = 1024 * 1024;      // a longer reply is refused, not truncated
    QList<QPair<QByteArray, QByteArray>> headers;
};

struct Reply {
    int status = 0;                     // the HTTP status code
    QByteArray body;
    QByteArray contentType;
};

// A request that got no usable reply: no connection, a refused certificate, no answer in time, a
// reply over the size limit, or one cut short of its announced length or that cannot be decoded.
class NetworkError : public std::runtime_error {
public:
    enum class Kind { Transport, Timeout, TooLarge, Incomplete };
    NetworkError(Kind kind, const QString& message)
        : std::runtime_error(message.toStdString()), kind_(kind), message_(message) {}
    Kind kind() const { return kind_; }
    QString message() const { return message_; }

private:
    Kind kind_;
    QString message_;
};

// A GET that waits for its reply in a local event loop: the caller waits, the windows keep
// painting and timers keep firing, while the user's keys and clicks are held back until it ends.
// HTTPS certificates are verified; redirects never go from HTTPS to HTTP. An HTTP error status is
// a reply like any other; the caller reads status.
Reply get(const QUrl& url, const GetOptions& options = {});

// The reply as a JSON object; ok is false when it is not one.
QJsonObject parseJsonObject(const QByteArray& body, bool* ok = nullptr);

} // namespace net
