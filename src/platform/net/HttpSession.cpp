/*
 * Runs one GET at a time without blocking. get() keeps the request's state in pending_ and its
 * reply in current_; the reply's signals and the shared timer then lead to finish(), which calls
 * one callback, or abort() drops both without calling any. The single network manager keeps
 * cookies from one request to the next.
 */
#include "platform/net/HttpSession.h"

#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

#include <optional>

namespace net {

// What one request needs until it ends, held together so that it can be dropped or handed over as
// a whole.
struct HttpSession::Pending {
    GetOptions options;
    Done done;
    Failed failed;
    QByteArray body;
    std::optional<NetworkError::Kind> failure;
};

HttpSession::HttpSession(QObject* parent) : QObject(parent), deadline_(new QTimer(this)) {
    manager_.setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
    deadline_->setSingleShot(true);
    // Connected once for the session's lifetime; it acts on whichever request is current when the
    // time runs out.
    connect(deadline_, &QTimer::timeout, this, [this] { refuse(NetworkError::Kind::Timeout); });
}

void HttpSession::refuse(NetworkError::Kind kind) {
    if (!current_ || !pending_)
        return;
    // Recorded before abort(), since finish() may run inside that call and take pending_ with it;
    // pending_ must not be used afterwards.
    if (!pending_->failure)
        pending_->failure = kind;
    current_->abort();   // finished() follows, and with it the failure
}

HttpSession::~HttpSession() { abort(); }

void HttpSession::abort() {
    deadline_->stop();
    if (current_) {
        QNetworkReply* reply = current_;
        // Clearing current_ and disconnecting come before the reply's abort(), whose finished()
        // would otherwise reach finish() and run a callback. deleteLater() allows for being called
        // from one of the reply's own signals.
        current_ = nullptr;
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
    pending_.reset();
}

void HttpSession::get(const QUrl& url, const GetOptions& options, Done done, Failed failed) {
    abort();
    pending_ = std::make_unique<Pending>();
    // The handlers run after this call has returned, so they read the limit from this copy and not
    // from the caller's options.
    pending_->options = options;
    pending_->done = std::move(done);
    pending_->failed = std::move(failed);

    QNetworkRequest request(url);
    for (const auto& [name, value] : options.headers)
        request.setRawHeader(name, value);
    QNetworkReply* reply = manager_.get(request);
    current_ = reply;

    connect(reply, &QNetworkReply::metaDataChanged, this, [this, reply] {
        // A length announced over the limit is refused before its body comes.
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        if (pending_ && reply == current_ && length.isValid() && length.toLongLong() > pending_->options.maxBytes)
            refuse(NetworkError::Kind::TooLarge);
    });
    connect(reply, &QNetworkReply::readyRead, this, [this, reply] {
        // Signals of a reply that is no longer the current one are ignored, so its bytes cannot
        // end up in a newer request's body.
        if (!pending_ || reply != current_)
            return;
        pending_->body += reply->readAll();
        if (pending_->body.size() > pending_->options.maxBytes)
            refuse(NetworkError::Kind::TooLarge);
    });
    connect(reply, &QNetworkReply::finished, this, [this] { finish(); });
    deadline_->start(options.timeoutMs);
}

namespace {

// Errors of the connection itself (refused, closed early, TLS, time-out) rather than an HTTP status.
bool transportFailed(QNetworkReply::NetworkError error) {
    // ContentAccessDenied is the first of the codes for HTTP statuses, so a 404 lies beyond this
    // range and stays a reply.
    return (error > QNetworkReply::NoError && error < QNetworkReply::ContentAccessDenied) ||
           error == QNetworkReply::ProtocolFailure || error == QNetworkReply::UnknownNetworkError ||
           error == QNetworkReply::UnknownProxyError;
}

} // namespace

void HttpSession::finish() {
    QNetworkReply* reply = current_;
    if (!reply || !pending_)
        return;
    // The state is moved out before a callback runs, so that the callback finds the session idle
    // and can start the next request with get() at once.
    current_ = nullptr;
    std::unique_ptr<Pending> p = std::move(pending_);
    deadline_->stop();
    reply->deleteLater();

    std::optional<NetworkError> error;
    if (!p->failure) {
        p->body += reply->readAll();
        if (p->body.size() > p->options.maxBytes)
            p->failure = NetworkError::Kind::TooLarge;
    }
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // Refusals come first: an aborted reply carries a cancellation error, which transportFailed()
    // would report as a lost connection.
    if (p->failure == NetworkError::Kind::Timeout)
        error.emplace(*p->failure, QStringLiteral("O servidor não respondeu a tempo."));
    else if (p->failure == NetworkError::Kind::TooLarge)
        error.emplace(*p->failure, QStringLiteral("A resposta do servidor excede o tamanho permitido."));
    else if (transportFailed(reply->error()) || !status.isValid())
        error.emplace(NetworkError::Kind::Transport,
                      QStringLiteral("Falha na comunicação com o servidor: %1").arg(reply->errorString()));
    if (error) {
        if (p->failed)
            p->failed(*error);
        return;
    }
    Reply out;
    out.status = status.toInt();
    out.body = p->body;
    out.contentType = reply->header(QNetworkRequest::ContentTypeHeader).toByteArray();
    if (p->done)
        p->done(out);
}

} // namespace net

#include "moc_HttpSession.cpp"
