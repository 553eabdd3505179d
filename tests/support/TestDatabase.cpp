/*
 * Each test works on its own file: a TestDatabase copies a source, by default the one template
 * that templateDatabase() settles on per process, and attaches to the copy. Copies and a template
 * made here share one temporary directory that lives until the process exits.
 */
#include "support/TestDatabase.h"

#include "platform/db/Script.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUuid>

#include <stdexcept>

namespace testsupport {

namespace {

QTemporaryDir& scratch() {
    static QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/tarvo-test-XXXXXX"));
    return dir;
}

} // namespace

db::ConnectOptions testConnectOptions() {
    db::ConnectOptions o;
    o.forcedWrites = false;
    return o;
}

QString templateDatabase() {
    static QString path;
    if (!path.isEmpty())
        return path;
    const QString given = qEnvironmentVariable("TARVO_TEMPLATE_DB");
    if (!given.isEmpty() && QFileInfo::exists(given)) {
        path = given;
        return path;
    }
    // Run outside CTest: make the template here.
    const QString made = scratch().filePath(QStringLiteral("template.fdb"));
    db::createDatabaseFromScripts(made, db::scriptFiles(QStringLiteral(":/schema")), testConnectOptions());
    // Set only once creation has succeeded: if it throws, path stays empty and the next call tries
    // again.
    path = made;
    return path;
}

QString scratchDatabasePath() {
    return scratch().filePath(QUuid::createUuid().toString(QUuid::WithoutBraces) + QStringLiteral(".fdb"));
}

TestDatabase::TestDatabase() : TestDatabase(templateDatabase()) {}

TestDatabase::TestDatabase(const QString& source) {
    path_ = scratchDatabasePath();
    if (!QFile::copy(source, path_))
        throw std::runtime_error("cannot copy the template database");
    // QFile::copy carries the source's permissions over, so a read-only template would give a copy
    // that tests cannot write to.
    QFile::setPermissions(path_, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup);
    database_ = db::Database::attach(path_, testConnectOptions());
}

TestDatabase::~TestDatabase() {
    // Members are destroyed only after this body, so without the reset the file would be removed
    // while still attached.
    database_.reset();
    QFile::remove(path_);
}

std::unique_ptr<db::Database> TestDatabase::attachAnother() const {
    return db::Database::attach(path_, testConnectOptions());
}

} // namespace testsupport
