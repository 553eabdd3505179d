/*
 * Installs Qt's Brazilian Portuguese texts in the application, trying qtbase_pt_BR and then
 * shorter names.
 */
#include "shell/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace shell {

bool installQtTranslations(QCoreApplication& application) {
    // Owned by the application, because an installed translator must outlive this function.
    auto* translator = new QTranslator(&application);
    if (!translator->load(QLocale(QLocale::Portuguese, QLocale::Brazil), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    return true;
}

} // namespace shell
