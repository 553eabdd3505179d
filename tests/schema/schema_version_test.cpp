// Every change of the schema comes with a new version of the package: schema/versions.txt records
// each version with the fingerprint of the schema it carries, and the version of this build must
// be its last line, with this schema's fingerprint.

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QStringList>
#include <QVersionNumber>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

const QString kSchemaDir = QStringLiteral(TARVO_SCHEMA_SOURCE_DIR);
const QString kVersion = QStringLiteral(TARVO_PROJECT_VERSION);

// The SHA-256 of schema/*.sql, schema/fills/*.sql and schema/meanings/*.txt (what the operations
// store, which tests check: a change of what a column means is a change of the schema): each
// file's path from the schema folder, a zero byte, its bytes and a zero byte, in name order.
QString schemaFingerprint() {
    QStringList files;
    const QDir schema(kSchemaDir);
    for (const QString& name : schema.entryList({QStringLiteral("*.sql")}, QDir::Files))
        files << name;
    for (const QString& name : QDir(schema.filePath(QStringLiteral("fills"))).entryList({QStringLiteral("*.sql")}, QDir::Files))
        files << QStringLiteral("fills/") + name;
    for (const QString& name :
         QDir(schema.filePath(QStringLiteral("meanings"))).entryList({QStringLiteral("*.txt")}, QDir::Files))
        files << QStringLiteral("meanings/") + name;
    std::sort(files.begin(), files.end());
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (const QString& name : files) {
        QFile f(schema.filePath(name));
        if (!f.open(QIODevice::ReadOnly))
            return QStringLiteral("unreadable ") + name;
        hash.addData(name.toUtf8());
        hash.addData(QByteArray(1, '\0'));
        hash.addData(f.readAll());
        hash.addData(QByteArray(1, '\0'));
    }
    return QString::fromLatin1(hash.result().toHex());
}

struct VersionLine {
    QString version;
    QString fingerprint;
};

QList<VersionLine> recordedVersions() {
    QList<VersionLine> lines;
    QFile f(QDir(kSchemaDir).filePath(QStringLiteral("versions.txt")));
    if (!f.open(QIODevice::ReadOnly))
        return lines;
    for (const QString& line : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
        const QString text = line.trimmed();
        if (text.isEmpty() || text.startsWith(QLatin1Char('#')))
            continue;
        const QStringList parts = text.split(QRegularExpression(QStringLiteral("\\s+")));
        lines.append({parts.value(0), parts.value(1)});
    }
    return lines;
}

} // namespace

TEST(SchemaVersion, TheSchemaOfThisBuildIsTheOneRecordedForItsVersionWhichIsTheLatest) {
    const QString fingerprint = schemaFingerprint();
    const QList<VersionLine> lines = recordedVersions();
    ASSERT_FALSE(lines.isEmpty()) << "schema/versions.txt holds no version";

    // Versions rise from line to line, as apt orders them.
    for (qsizetype i = 1; i < lines.size(); ++i)
        EXPECT_LT(QVersionNumber::fromString(lines[i - 1].version), QVersionNumber::fromString(lines[i].version))
            << "schema/versions.txt: " << lines[i].version.toStdString() << " does not come after "
            << lines[i - 1].version.toStdString();

    const VersionLine& last = lines.last();
    const std::string addLine = QStringLiteral("raise the version in CMakeLists.txt (project(TarvoDep VERSION ...)) and "
                                               "add the line \"<new version> %1\" at the end of schema/versions.txt, "
                                               "leaving the lines before it as they are")
                                    .arg(fingerprint)
                                    .toStdString();
    if (last.version != kVersion) {
        // The version was raised (or lowered) without its line, or a line was added without it.
        FAIL() << "this build is version " << kVersion.toStdString() << ", the last line of schema/versions.txt is "
               << last.version.toStdString() << ": add the line \"" << kVersion.toStdString() << " "
               << fingerprint.toStdString() << "\" after it (when the version is higher), or "
               << addLine;
    }
    EXPECT_EQ(last.fingerprint, fingerprint)
        << "the schema (schema/*.sql, schema/fills/, schema/meanings/) changed since version " << kVersion.toStdString()
        << " was recorded, and a package of this schema would carry the same version as one of the earlier "
           "schema, which apt never installs over it: "
        << addLine;
}

namespace {

struct FillRecord {
    QString version;
    QString name;
    QString fingerprint;
};

QList<FillRecord> recordedFills() {
    QList<FillRecord> out;
    QFile f(QDir(kSchemaDir).filePath(QStringLiteral("fills.txt")));
    if (!f.open(QIODevice::ReadOnly))
        return out;
    for (const QString& line : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
        const QString text = line.trimmed();
        if (text.isEmpty() || text.startsWith(QLatin1Char('#')))
            continue;
        const QStringList parts = text.split(QRegularExpression(QStringLiteral("\\s+")));
        out.append({parts.value(0), parts.value(1), parts.value(2)});
    }
    return out;
}

QString fileFingerprint(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("unreadable");
    return QString::fromLatin1(QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256).toHex());
}

// Fills were recorded from this version on; the lines of the versions before were written from
// their packages, one of which changed a fill in place.
const QVersionNumber kFillsRecordedSince(0, 3);

} // namespace

// A shop runs each fill once and keeps what it wrote: a fill a version carried is never changed, a
// new rule is a new fill. schema/fills.txt records each fill's text with the version that first
// carried it.
TEST(SchemaVersion, EveryFillIsTheTextRecordedForItAndNoRecordedFillChanges) {
    const QList<FillRecord> records = recordedFills();
    ASSERT_FALSE(records.isEmpty()) << "schema/fills.txt records no fill";
    const QVersionNumber build = QVersionNumber::fromString(kVersion);
    QMap<QString, FillRecord> last;
    for (qsizetype i = 0; i < records.size(); ++i) {
        const FillRecord& r = records[i];
        const QVersionNumber version = QVersionNumber::fromString(r.version);
        EXPECT_LE(version, build) << "schema/fills.txt: " << r.name.toStdString() << " is recorded for version "
                                  << r.version.toStdString() << ", after this build's " << kVersion.toStdString();
        if (i > 0) {
            EXPECT_LE(QVersionNumber::fromString(records[i - 1].version), version)
                << "schema/fills.txt: the line of " << r.name.toStdString() << " comes after a later version's";
        }
        if (last.contains(r.name) && version >= kFillsRecordedSince)
            ADD_FAILURE() << "schema/fills.txt records " << r.name.toStdString() << " again for version "
                          << r.version.toStdString() << ": a fill a version carried is never changed, since a shop "
                          << "that ran it keeps what it wrote; put the text recorded for "
                          << last.value(r.name).version.toStdString() << " back and write the new rule as a new fill "
                          << "whose name sorts after it";
        last.insert(r.name, r);
    }
    const QDir fills(QDir(kSchemaDir).filePath(QStringLiteral("fills")));
    for (const QString& name : fills.entryList({QStringLiteral("*.sql")}, QDir::Files)) {
        const QString fingerprint = fileFingerprint(fills.filePath(name));
        if (!last.contains(name)) {
            ADD_FAILURE() << "schema/fills/" << name.toStdString() << " is not recorded: add the line \""
                          << kVersion.toStdString() << " " << name.toStdString() << " " << fingerprint.toStdString()
                          << "\" at the end of schema/fills.txt";
            continue;
        }
        EXPECT_EQ(fingerprint.toStdString(), last.value(name).fingerprint.toStdString())
            << "schema/fills/" << name.toStdString() << " is not the text version " << last.value(name).version.toStdString()
            << " carried: a shop that ran it keeps what that text wrote. Put it back and write the new rule as a new "
               "fill whose name sorts after it (see schema/fills.txt)";
    }
}
