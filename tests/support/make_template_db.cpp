// Makes the database the tests copy, from the schema scripts built into the program.
// Usage: make_template_db <output.fdb>

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Script.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>

#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: make_template_db <output.fdb>\n");
        return 2;
    }
    // The last argument is the output: with "a.fdb b.fdb", b.fdb is written and a.fdb ignored.
    const QString out = QString::fromLocal8Bit(argv[argc - 1]);
    // Clears the result of an earlier run, so the scripts start from no file; when there is none,
    // remove just returns false.
    QFile::remove(out);
    db::ConnectOptions options;
    // The same setting as testConnectOptions(), so a template made here matches one that
    // templateDatabase() makes itself.
    options.forcedWrites = false;
    QElapsedTimer clock;
    clock.start();
    try {
        db::createDatabaseFromScripts(out, db::scriptFiles(QStringLiteral(":/schema")), options);
    } catch (const db::Error& e) {
        std::fprintf(stderr, "make_template_db: %s\n", e.message().toLocal8Bit().constData());
        return 1;
    }
    std::printf("template database made in %lld ms: %s\n", static_cast<long long>(clock.elapsed()),
                out.toLocal8Bit().constData());
    return 0;
}
