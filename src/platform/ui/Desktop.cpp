/*
 * Passes each URL or program start to the current DesktopHost, which is the real desktop through
 * Qt unless setDesktopHost() has put another in its place.
 */
#include "platform/ui/Desktop.h"

#include <QDesktopServices>
#include <QProcess>

namespace ui {

namespace {

class SystemDesktop : public DesktopHost {
public:
    bool openUrl(const QUrl& url) override { return QDesktopServices::openUrl(url); }
    bool startProgram(const QString& program, const QStringList& arguments) override {
        return QProcess::startDetached(program, arguments);
    }
};

SystemDesktop& systemDesktop() {
    static SystemDesktop host;
    return host;
}

// Not owned: a replacement must be taken out with nullptr before it is destroyed, or later calls
// would use a dangling pointer.
DesktopHost* currentDesktopHost = nullptr;

} // namespace

bool openUrl(const QUrl& url) { return desktopHost().openUrl(url); }
bool startProgram(const QString& program, const QStringList& arguments) {
    return desktopHost().startProgram(program, arguments);
}

DesktopHost& desktopHost() { return currentDesktopHost ? *currentDesktopHost : systemDesktop(); }
void setDesktopHost(DesktopHost* host) { currentDesktopHost = host; }

} // namespace ui
