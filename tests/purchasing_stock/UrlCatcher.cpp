/*
 * Routes the desktop's file URLs to open() from construction until destruction.
 */
#include "UrlCatcher.h"

#include <QDesktopServices>

namespace stocktest {

UrlCatcher::UrlCatcher() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "open"); }

UrlCatcher::~UrlCatcher() { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }

} // namespace stocktest
