#pragma once

#include "platform/net/HttpGet.h"

#include <QNetworkAccessManager>
#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>

class QNetworkReply;
class QTimer;

namespace net {

// GET requests that do not hold the caller up: each one runs while the event loop goes on, and
// its outcome is handed to a callback on the caller's thread. The requests of one session share
// their cookies, for services that keep state between requests (a captcha and the lookup it
// unlocks). Limits and checks as net::get: a time-out, a size limit, verified HTTPS certificates,
// no redirect from HTTPS to HTTP; a reply cut short is a failure, not a reply.
class HttpSession : public QObject {
    Q_OBJECT
public:
    using Done = std::function<void(const Reply&)>;
    using Failed = std::function<void(const NetworkError&)>;

    explicit HttpSession(QObject* parent = nullptr);
    ~HttpSession() override;

    // Starts a request; later exactly one of the callbacks runs. A request still running is
    // abandoned first (its callbacks never run).
    void get(const QUrl& url, const GetOptions& options, Done done, Failed failed);
    bool isBusy() const { return !current_.isNull(); }
    // Abandons the request that is running, if any.
    void abort();

private:
    struct Pending;
    void finish();

    void refuse(NetworkError::Kind kind);

    QNetworkAccessManager manager_;
    QTimer* deadline_;   // the running request's time-out; owned by the session, never by a callback
    QPointer<QNetworkReply> current_;
    std::unique_ptr<Pending> pending_;
};

} // namespace net
