/*
 * Performs one GET as a blocking call and parses JSON bodies. Signal handlers gather the body and
 * may refuse the reply while a local event loop turns; once it ends, a series of checks either
 * throws a NetworkError or lets the reply through.
 */
#include "platform/net/HttpGet.h"

#include <QEventLoop>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

#include <optional>

namespace net {

Reply get(const QUrl& url, const GetOptions& options) {
    // The manager owns the reply, so a return or a throw below frees both; being local, it carries
    // no cookies over to the next call.
    QNetworkAccessManager manager;
    manager.setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkRequest request(url);
    // Bodies come as they are, so that their length can be checked against the one announced
    // and nothing depends on a decoder that could quietly hand back less.
    request.setRawHeader("Accept-Encoding", "identity");
    for (const auto& [name, value] : options.headers)
        request.setRawHeader(name, value);

    QNetworkReply* reply = manager.get(request);
    QByteArray body;
    std::optional<NetworkError::Kind> failure;
    // The first reason is kept, and it is recorded before abort() because aborting emits
    // finished(), which ends the wait.
    auto refuse = [&](NetworkError::Kind kind) {
        if (!failure)
            failure = kind;
        reply->abort();
    };
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [&] {
        // A length announced over the limit is refused before its body comes.
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid() && length.toLongLong() > options.maxBytes)
            refuse(NetworkError::Kind::TooLarge);
    });
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [&] {
        body += reply->readAll();
        if (body.size() > options.maxBytes)
            refuse(NetworkError::Kind::TooLarge);
    });

    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, reply, [&] { refuse(NetworkError::Kind::Timeout); });
    deadline.start(options.timeoutMs);
    // A reply that has already finished will not emit finished() again, and the loop would wait
    // for it in vain.
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    deadline.stop();

    // Bytes may still be buffered when finished() arrives, so the limit is checked once more after
    // taking them.
    if (!failure) {
        body += reply->readAll();
        if (body.size() > options.maxBytes)
            failure = NetworkError::Kind::TooLarge;
    }
    // Refusals are tested before the reply's own error: abort() leaves a cancellation there, which
    // would hide the real cause.
    if (failure == NetworkError::Kind::Timeout)
        throw NetworkError(*failure, QStringLiteral("O servidor não respondeu a tempo."));
    if (failure == NetworkError::Kind::TooLarge)
        throw NetworkError(*failure, QStringLiteral("A resposta do servidor excede o tamanho permitido."));

    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (reply->error() != QNetworkReply::NoError && !status.isValid())
        throw NetworkError(NetworkError::Kind::Transport,
                           QStringLiteral("Falha na comunicação com o servidor: %1").arg(reply->errorString()));
    // An HTTP error status is a reply; a connection lost mid-body or a body that cannot be decoded
    // is not, even though its status line arrived.
    const int code = reply->error();
    // Qt's codes for HTTP statuses: a 404 is ContentNotFoundError, 203, and a 500 is
    // InternalServerError, 401, so both pass as replies. RemoteHostClosedError, 2, does not.
    const bool httpStatusError = (code >= 201 && code <= 299) || (code >= 401 && code <= 499);
    if (reply->error() != QNetworkReply::NoError && !httpStatusError)
        throw NetworkError(NetworkError::Kind::Incomplete,
                           QStringLiteral("A resposta do servidor chegou incompleta ou ilegível: %1").arg(reply->errorString()));
    // A server may encode the body although identity was requested; its bytes would then not be
    // the content.
    const QByteArray encoding = reply->rawHeader("Content-Encoding").trimmed().toLower();
    if (!encoding.isEmpty() && encoding != "identity")
        throw NetworkError(NetworkError::Kind::Incomplete,
                           QStringLiteral("A resposta do servidor veio codificada de um modo que não pode ser lido."));
    const QVariant announced = reply->header(QNetworkRequest::ContentLengthHeader);
    // With 1000 bytes announced and 600 received the reply is refused; without an announced length
    // there is nothing to compare.
    if (announced.isValid() && body.size() < announced.toLongLong())
        throw NetworkError(NetworkError::Kind::Incomplete, QStringLiteral("A resposta do servidor chegou incompleta."));
    Reply out;
    out.status = status.toInt();
    out.body = body;
    out.contentType = reply->header(QNetworkRequest::ContentTypeHeader).toByteArray();
    return out;
}

// An array or an empty body yields an empty object just as "{}" does, so only ok tells them apart.
QJsonObject parseJsonObject(const QByteArray& body, bool* ok) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    const bool isObject = error.error == QJsonParseError::NoError && document.isObject();
    if (ok)
        *ok = isObject;
    return isObject ? document.object() : QJsonObject();
}

} // namespace net
