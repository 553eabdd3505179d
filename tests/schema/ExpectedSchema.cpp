/*
 * Reads the lists of what each schema file must create and turns them into ExpectedSchema values.
 * expectedSchemaFiles finds the lists, readExpectedSchema loads one, and parseExpectedSchema goes
 * through its text line by line, carrying over whether a table is open for continuation lines.
 * Faults in the text do not stop the reading: they are gathered in problems with their line
 * number, so a caller must look there before relying on the rest.
 */
#include "ExpectedSchema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace schematest {

namespace {

// Accepts upper case only, so callers convert the text first.
bool isName(const QString& s) {
    static const QRegularExpression name(QStringLiteral("^[A-Z][A-Z0-9_$]*$"));
    return name.match(s).hasMatch();
}

} // namespace

ExpectedSchema parseExpectedSchema(const QString& file, const QString& text) {
    ExpectedSchema out;
    out.file = file;
    // The groups are the kind, the name, the colon if there is one, and the rest. "table ITEMS: A,
    // B" gives table, ITEMS, a colon and " A, B". The name stops at a blank or a colon, so no
    // blank is needed around the colon.
    static const QRegularExpression entry(QStringLiteral("^(table|generator|row)\\s+([^\\s:]+)\\s*(:?)(.*)$"));
    bool inTable = false;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        QString line = lines[i];
        const int hash = line.indexOf(QLatin1Char('#'));
        if (hash >= 0)
            line.truncate(hash);
        if (line.trimmed().isEmpty())
            continue;
        const QString where = QStringLiteral("line %1: ").arg(i + 1);
        QString columnText;
        // The test needs the untrimmed line, since the leading blank is what marks a continuation.
        if (line.front().isSpace()) {
            if (!inTable) {
                out.problems << where + QStringLiteral("continuation outside a table: ") + line.trimmed();
                continue;
            }
            columnText = line;
        } else {
            const auto m = entry.match(line.trimmed());
            if (!m.hasMatch()) {
                out.problems << where + QStringLiteral("cannot read: ") + line.trimmed();
                // Closes the table, so that continuation lines below an unreadable entry are
                // reported instead of joining the table before it.
                inTable = false;
                continue;
            }
            const QString kind = m.captured(1);
            const QString name = m.captured(2).toUpper();
            if (!isName(name)) {
                out.problems << where + QStringLiteral("not a name: ") + m.captured(2);
                inTable = false;
                continue;
            }
            inTable = kind == QLatin1String("table");
            if (inTable) {
                if (m.captured(3).isEmpty()) {
                    out.problems << where + QStringLiteral("a table needs ':' before its columns");
                    continue;
                }
                out.tables.append({name, {}});
                columnText = m.captured(4);
            } else {
                // Generators and rows take a name and nothing else; even a lone colon is refused.
                if (!m.captured(3).isEmpty() || !m.captured(4).trimmed().isEmpty()) {
                    out.problems << where + QStringLiteral("unexpected text after the name");
                    continue;
                }
                (kind == QLatin1String("generator") ? out.generators : out.rowTables).append(name);
                continue;
            }
        }
        // Serves both the header line and its continuations. Empty parts are skipped, so a line
        // may end with a comma and the list go on below.
        for (const QString& part : columnText.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            const QString column = part.trimmed().toUpper();
            if (column.isEmpty())
                continue;
            if (isName(column))
                out.tables.last().columns.append(column);
            else
                out.problems << where + QStringLiteral("not a column name: ") + part.trimmed();
        }
    }
    return out;
}

// A file that cannot be opened comes back as a schema with one problem and no entries, so the
// caller handles it like a faulty list.
ExpectedSchema readExpectedSchema(const QString& path) {
    const QString base = QFileInfo(path).completeBaseName();
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
        ExpectedSchema out;
        out.file = base;
        out.problems << QStringLiteral("cannot open ") + path;
        return out;
    }
    return parseExpectedSchema(base, QString::fromUtf8(f.readAll()));
}

QStringList expectedSchemaFiles(const QString& folder) {
    QStringList out;
    const QDir dir(folder);
    // entryList gives bare names, so the folder is put back in front of each.
    for (const QString& name : dir.entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name))
        out << dir.filePath(name);
    return out;
}

} // namespace schematest
