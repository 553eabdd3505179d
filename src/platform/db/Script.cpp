/*
 * Turns SQL script text into statements and runs them against a database, up to building a new
 * database from a list of files. Text is cut by splitScript, which scans with sqltext so that
 * terminators inside quotes or comments do not count, and runScript executes the pieces in one
 * Transaction object that it commits at several points. Creating a database runs the files in the
 * order given and then records the folder's fills as done.
 */
#include "platform/db/Script.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/SchemaFills.h"
#include "platform/db/SqlText.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace db {

namespace {

// Compares the whole first word, ignoring case, so "SETTING" does not count as "SET". Text without
// a leading word gives false.
bool startsWithWord(const QString& statement, const char* word) {
    static const QRegularExpression lead(QStringLiteral("^\\s*(\\w+)"));
    const auto m = lead.match(statement);
    return m.hasMatch() && m.captured(1).compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

// Tells runScript which statements need earlier definitions committed first. EXECUTE counts
// because a procedure or block can write rows.
bool writesRows(const QString& statement) {
    return startsWithWord(statement, "INSERT") || startsWithWord(statement, "UPDATE") ||
           startsWithWord(statement, "DELETE") || startsWithWord(statement, "MERGE") ||
           startsWithWord(statement, "EXECUTE");
}

} // namespace

QStringList splitScript(const QString& text) {
    QStringList out;
    QString terminator = QStringLiteral(";");
    QString current;
    const int n = text.size();
    int i = 0;
    // Blank pieces are skipped, so ";;" adds no empty statement.
    auto flush = [&] {
        const QString s = current.trimmed();
        if (!s.isEmpty())
            out.append(s);
        current.clear();
    };
    while (i < n) {
        const QChar c = text[i];
        if (const auto piece = sqltext::pieceAt(text, i); piece != sqltext::Piece::Plain) {
            const int j = sqltext::endOfPiece(text, i, piece);
            if (piece == sqltext::Piece::Quoted)
                current += text.mid(i, j - i);   // comments are dropped
            i = j;
            continue;
        }
        if (text.mid(i, terminator.size()) == terminator) {
            static const QRegularExpression setTerm(QStringLiteral("^\\s*SET\\s+TERM\\s+(\\S+)\\s*$"),
                                                    QRegularExpression::CaseInsensitiveOption);
            const auto m = setTerm.match(current);
            const int length = static_cast<int>(terminator.size());
            // SET TERM is consumed here and does not reach the output. With "SET TERM ^ ;" the ';'
            // ends the text "SET TERM ^", the terminator becomes "^", and a ';' inside a procedure
            // body is then plain text until "SET TERM ; ^" switches back.
            if (m.hasMatch()) {
                terminator = m.captured(1);
                current.clear();
            } else {
                flush();
            }
            i += length;
            continue;
        }
        current += c;
        ++i;
    }
    // The last statement may lack a terminator.
    flush();
    return out;
}

void runScript(Database& database, const QString& text, const std::function<void(int, int)>& progress) {
    const QStringList statements = splitScript(text);
    Transaction tr(database, TransactionParams::snapshot());
    bool pendingDefinitions = false;
    int done = 0;
    for (const QString& sql : statements) {
        if (startsWithWord(sql, "COMMIT")) {
            tr.commit();
            pendingDefinitions = false;
        } else if (startsWithWord(sql, "SET")) {
            // Client settings of isql (dialect, names, autoddl) are fixed by the connection.
        } else {
            const bool dml = writesRows(sql);
            // For CREATE TABLE, INSERT, INSERT the commit comes once, before the first INSERT; the
            // second finds the flag already cleared.
            if (dml && pendingDefinitions) {
                tr.commit();
                pendingDefinitions = false;
            }
            try {
                Statement st(tr, sql);
                st.execute();
            } catch (const Error& e) {
                // Rethrown with the failing statement's text appended; the engine's codes are
                // passed on so that callers can still test them.
                throw Error(e.message() + QStringLiteral("\nna instrução:\n") + sql, e.gdsCodes(), e.sqlCode());
            }
            if (!dml)
                pendingDefinitions = true;
        }
        ++done;
        if (progress)
            progress(done, static_cast<int>(statements.size()));
    }
    tr.commit();
}

QStringList scriptFiles(const QString& folder) {
    QDir dir(folder);
    QStringList out;
    // The order is by text, not by number: "10.sql" comes before "2.sql", so numbered files need
    // leading zeros.
    const QStringList names = dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
    for (const QString& name : names)
        out.append(dir.filePath(name));
    return out;
}

// A file that cannot be read or run throws before the fills are recorded; a script error gains the
// file's name in front of its message.
void createDatabaseFromScripts(const QString& location, const QStringList& files, const ConnectOptions& options) {
    auto database = Database::create(location, options);
    for (const QString& path : files) {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            throw Error(QStringLiteral("Não foi possível ler %1.").arg(path));
        try {
            runScript(*database, QString::fromUtf8(f.readAll()));
        } catch (const Error& e) {
            throw Error(QStringLiteral("%1: %2").arg(QFileInfo(path).fileName(), e.message()), e.gdsCodes(), e.sqlCode());
        }
    }
    // Its rows are written by this version: no fill of the scripts is ever needed on it.
    recordFillsDone(*database, fillsFolderOf(files));
}

} // namespace db
