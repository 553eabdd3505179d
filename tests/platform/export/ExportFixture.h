#pragma once

#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "support/TestDatabase.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// A table of stone sales with accented text, money, dates with and without time, integers and
// empty values, open in a dataset with display labels and formats as a window would set them.
class ExportFixture : public ::testing::Test {
public:
    static QByteArray readAll(const QString& path);
    // One member of a zip archive, as `unzip -p` prints it.
    static QByteArray unzipped(const QString& archive, const QString& member);

protected:
    ExportFixture();

    QString file(const QString& name) const { return dir.filePath(name); }

    testsupport::TestDatabase t;
    db::Transaction tr{t.db()};
    db::Query q{tr};
    QTemporaryDir dir;
};
