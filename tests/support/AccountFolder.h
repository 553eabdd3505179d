#pragma once

#include "shell/WorkstationSettings.h"

#include <QByteArray>
#include <QDir>
#include <QTemporaryDir>

namespace testsupport {

// The account's own folder of settings files (~/.config/tarvo-dep) in a configuration folder of the
// test's own ($XDG_CONFIG_HOME), given back at the end. The tarvo-dep folder itself is not made.
class AccountFolder {
public:
    AccountFolder() : previous_(qgetenv("XDG_CONFIG_HOME")) { qputenv("XDG_CONFIG_HOME", home_.path().toUtf8()); }
    ~AccountFolder() { qputenv("XDG_CONFIG_HOME", previous_); }
    AccountFolder(const AccountFolder&) = delete;
    AccountFolder& operator=(const AccountFolder&) = delete;

    // The configuration folder as given (a folder under a file, where nothing can be made).
    void setHome(const QString& path) { qputenv("XDG_CONFIG_HOME", path.toUtf8()); }
    QString path() const { return shell::accountSettingsFolder(); }
    QString file(const QString& name) const { return QDir(path()).filePath(name); }
    bool make() const { return shell::makeAccountSettingsFolder(); }

private:
    QByteArray previous_;
    QTemporaryDir home_;
};

} // namespace testsupport
