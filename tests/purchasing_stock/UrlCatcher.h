#pragma once

#include <QObject>
#include <QUrl>

namespace stocktest {

// Stands in for the desktop while it is installed: records the files the program asks it to open
// instead of starting a spreadsheet program.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    UrlCatcher();
    ~UrlCatcher() override;
    const QList<QUrl>& opened() const { return opened_; }

public slots:
    void open(const QUrl& url) { opened_ << url; }

private:
    QList<QUrl> opened_;
};

} // namespace stocktest
