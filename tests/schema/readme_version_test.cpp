// The README's commands name the package this build makes: its version is the project's
// (project(... VERSION) in CMakeLists.txt), and the version before it the one schema/versions.txt
// records before the last. A new version that leaves a command naming the older package makes an
// administrator install, back up or go back to the wrong one as typed.

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

const QString kBuildVersion = QStringLiteral(TARVO_PROJECT_VERSION);

QString fileText(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The version recorded before this build's in schema/versions.txt.
QString versionBefore() {
    QStringList versions;
    for (const QString& line : fileText(QDir(QStringLiteral(TARVO_SCHEMA_SOURCE_DIR)).filePath(QStringLiteral("versions.txt")))
                                   .split(QLatin1Char('\n')))
        if (!line.trimmed().isEmpty() && !line.trimmed().startsWith(QLatin1Char('#')))
            versions << line.trimmed().section(QLatin1Char(' '), 0, 0);
    return versions.size() >= 2 ? versions[versions.size() - 2] : QString();
}

} // namespace

TEST(ReadmeVersion, EveryCommandAndOutputOfThePackageNamesThisBuildsVersionAndTheWayBackTheOneBefore) {
    const QString readme = fileText(QStringLiteral(TARVO_SOURCE_DIR "/README.md"));
    ASSERT_FALSE(readme.isEmpty());
    const QString before = versionBefore();
    ASSERT_FALSE(before.isEmpty());
    struct Mention {
        const char* pattern;   // the version in its first group
        bool earlier;          // the version before this build's
    };
    const Mention mentions[] = {
        // The package made and installed (a command's ./, the build's folder, the one kept beside it);
        // an older version's package named as such in the prose is none of them.
        {R"((?<!--allow-downgrades )(?:\./|build/package/|as `)tarvo-dep_([0-9][0-9.]*[0-9])_amd64)", false},
        {R"(--allow-downgrades \./tarvo-dep_([0-9][0-9.]*[0-9])_amd64)", true},          // going back
        {R"(downgrading tarvo-dep from ([0-9][0-9.]*[0-9]) to)", false},
        {R"(downgrading tarvo-dep from [0-9.]+ to ([0-9][0-9.]*[0-9]))", true},
        {R"([`(]tarvo-dep ([0-9][0-9.]*[0-9])[`)])", false},                             // dpkg-query, the messages
        {R"(tarvo-backup "\$servidor/\$porta:\$banco" antes-([0-9][0-9.]*[0-9]))", false},   // step 2's backup
    };
    int found = 0;
    for (const Mention& m : mentions) {
        QRegularExpressionMatchIterator it = QRegularExpression(QString::fromLatin1(m.pattern)).globalMatch(readme);
        while (it.hasNext()) {
            const QRegularExpressionMatch match = it.next();
            ++found;
            EXPECT_EQ(match.captured(1), m.earlier ? before : kBuildVersion)
                << "README line " << readme.left(match.capturedStart()).count(QLatin1Char('\n')) + 1 << ": "
                << match.captured(0).toStdString();
        }
    }
    EXPECT_GE(found, 10);
}
