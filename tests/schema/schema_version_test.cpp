// Every change of the schema comes with a new version of the package: schema/versions.txt records
// each version with the fingerprint of the schema it carries, and the version of this build must
// be its last line, with this schema's fingerprint.

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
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
