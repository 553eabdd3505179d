#pragma once

#include <QObject>
#include <QString>

#include <memory>

class QLocalServer;
class QLockFile;

namespace shell {

// One running copy of the program per user: a lock file marks the running copy, and a local
// socket beside it lets a second copy ask the first to come to the front before it ends.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    // name: the program's name ("Tarvo_Dep"); folder: where the lock and the socket live, the
    // user's runtime folder unless given.
    explicit SingleInstance(const QString& name, const QString& folder = {}, QObject* parent = nullptr);
    ~SingleInstance() override;

    // True when this copy may run: no other runs, or the guard could not be set up at all (the
    // program starts all the same). False when another copy runs: "Este programa já está em
    // execução!" has been shown and the running copy asked to come to the front.
    bool start();

    // Where the lock and the socket live by default: the user's runtime folder (runtimeLocation,
    // as the system names it), or, when there is none, a folder of this user's own under the
    // user's cache folder, made readable by the user alone. Never a folder other users share,
    // where another local user could take the names first. Empty when no such folder can be had
    // (the program then starts without the guard).
    static QString defaultFolder(const QString& runtimeLocation);

signals:
    // A second copy asked this one to come to the front.
    void activationRequested();

private:
    void listen();

    QString lockPath_;
    QString socketPath_;
    std::unique_ptr<QLockFile> lock_;
    QLocalServer* server_ = nullptr;
};

} // namespace shell
