#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QUrl>

namespace ui {

// What a window asks of the desktop: a URL opened by the program the user chose for it (a mailto:
// link in the mail program), or an external program started. Never through a shell: the URL is
// handed over whole and the program gets its arguments as a list.
class DesktopHost {
public:
    virtual ~DesktopHost() = default;
    virtual bool openUrl(const QUrl& url) = 0;
    // Started and left running; the window does not wait for it.
    virtual bool startProgram(const QString& program, const QStringList& arguments) = 0;
};

bool openUrl(const QUrl& url);
bool startProgram(const QString& program, const QStringList& arguments = {});

DesktopHost& desktopHost();
// Replaces the host (tests); nullptr restores the desktop's own. The caller keeps ownership.
void setDesktopHost(DesktopHost* host);

// A host that only writes down what was asked of it, and answers as told (tests).
class RecordingDesktop : public DesktopHost {
public:
    bool openUrl(const QUrl& url) override {
        urls.append(url);
        return answer;
    }
    bool startProgram(const QString& program, const QStringList& arguments) override {
        programs.append({program, arguments});
        return answer;
    }
    void clear() {
        urls.clear();
        programs.clear();
    }

    QList<QUrl> urls;
    QList<QPair<QString, QStringList>> programs;
    bool answer = true;
};

} // namespace ui
