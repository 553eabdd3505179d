#include "shell/SingleInstance.h"

#include "platform/ui/Messages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>

namespace shell {

QString SingleInstance::defaultFolder(const QString& runtimeLocation) {
    if (!runtimeLocation.isEmpty())
        return runtimeLocation;
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    if (cache.isEmpty())
        return {};
    const QString folder = QDir(cache).filePath(QStringLiteral("tarvo-run"));
    if (!QDir().mkpath(folder))
        return {};
    const QFileInfo info(folder);
    if (info.isSymLink() || !info.isDir() || !info.isWritable() ||
        !QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner))
        return {};
    return folder;
}

SingleInstance::SingleInstance(const QString& name, const QString& folder, QObject* parent) : QObject(parent) {
    const QString chosen =
        folder.isEmpty() ? defaultFolder(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation)) : folder;
    // No private folder: a path that cannot be made, so that the guard stays off.
    const QDir dir(chosen.isEmpty() ? QStringLiteral("/nonexistent/tarvo-run") : chosen);
    lockPath_ = dir.filePath(name + QStringLiteral(".lock"));
    socketPath_ = dir.filePath(name + QStringLiteral(".socket"));
}

SingleInstance::~SingleInstance() {
    if (server_)
        server_->close();
}

bool SingleInstance::start() {
    lock_ = std::make_unique<QLockFile>(lockPath_);
    lock_->setStaleLockTime(0);   // the lock lasts as long as the program; only a dead owner frees it
    if (lock_->tryLock(0)) {
        listen();
        return true;
    }
    if (lock_->error() != QLockFile::LockFailedError)
        return true;   // no lock could be made: the program starts without the guard

    ui::Messages::error(QStringLiteral("Este programa já está em execução!"), QString());
    QLocalSocket socket;
    socket.connectToServer(socketPath_);
    if (socket.waitForConnected(1000)) {
        socket.write("activate\n");
        socket.waitForBytesWritten(1000);
        socket.disconnectFromServer();
    }
    return false;
}

void SingleInstance::listen() {
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    QLocalServer::removeServer(socketPath_);   // left behind by a copy that did not end normally
    if (!server_->listen(socketPath_))
        return;
    connect(server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* peer = server_->nextPendingConnection()) {
            connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
            emit activationRequested();
        }
    });
}

} // namespace shell

#include "moc_SingleInstance.cpp"
