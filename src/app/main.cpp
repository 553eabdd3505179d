// Program start. Until the main window exists, this opens the database named by CONFIG.INI (line 1),
// creating the embedded database from the schema when it is missing, and says where it is.

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Script.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QTextStream>

namespace {

QString configuredLocation() {
    QFile config(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("CONFIG.INI")));
    if (config.open(QIODevice::ReadOnly | QIODevice::Text)) {
        const QString line = QTextStream(&config).readLine().trimmed();
        if (!line.isEmpty())
            return line;
    }
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("data/TARVO.FDB"));
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QString location = configuredLocation();
    QString text;
    try {
        const db::Location loc = db::Location::parse(location);
        if (loc.isEmbedded() && !QFileInfo::exists(loc.path)) {
            QDir().mkpath(QFileInfo(loc.path).absolutePath());
            db::createDatabaseFromScripts(location, db::scriptFiles(QStringLiteral(":/schema")), {});
        }
        auto database = db::Database::attach(location);
        text = QStringLiteral("Banco de dados aberto: %1").arg(location);
    } catch (const db::Error& e) {
        text = QStringLiteral("Não foi possível abrir o banco de dados %1:\n%2").arg(location, e.message());
    }
    QLabel window(text);
    window.setMargin(24);
    window.setWindowTitle(QStringLiteral("Sistema Tarvo Depósito"));
    window.show();
    return app.exec();
}
