#pragma once

class QCoreApplication;

namespace shell {

// Loads Qt's own Brazilian Portuguese texts (file dialogs, standard buttons, context menus of the
// text boxes) into the application, from the translations Qt is installed with. Returns whether
// they were found; without them those texts stay in English.
bool installQtTranslations(QCoreApplication& application);

} // namespace shell
