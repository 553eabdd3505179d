#pragma once

#include <QString>
#include <QTemporaryDir>

class QProcess;

#include <memory>

namespace db { class Database; }

namespace apptest {

// The password of the one user of the installed program's database.
inline const QString kPassword = QStringLiteral("SEGREDO");

// The program copied into a folder of its own, beside its configuration and a new database with
// one user, so that nothing of the build folder or of another run is touched.
class InstalledProgram {
public:
    InstalledProgram();

    bool ready() const { return ready_; }
    QString runtimeFolder() const { return folder_.filePath(QStringLiteral("run")); }
    std::unique_ptr<db::Database> attach() const;
    // Starts a copy of the program in the process, shown on the X display named (":N"), its
    // output forwarded to the test's.
    void start(QProcess& process, const QString& display) const;

private:
    QTemporaryDir folder_;
    QString database_;
    QString program_;
    bool ready_ = false;
};

} // namespace apptest
