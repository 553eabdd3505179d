/*
 * Scans the SQL once from left to right, turning named markers into positional ones and noting
 * which name stood at each, so sql and positions stay in step. The scan advances by a quoted text
 * or comment, by a marker with its name, or by a single character.
 */
#include "platform/db/NamedParams.h"

#include "platform/db/SqlText.h"

#include <QRegularExpression>

namespace db {

namespace {

bool isNameStart(QChar c) { return c.isLetter() || c == QLatin1Char('_'); }
bool isNameChar(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$'); }

} // namespace

QStringList NamedParams::names() const {
    QStringList out;
    for (const QString& n : positions)
        if (!out.contains(n))
            out.append(n);
    return out;
}

namespace {

// Procedural blocks use ":name" for their own variables; such statements take no named parameters.
bool isProceduralBlock(const QString& text) {
    static const QRegularExpression block(
        QStringLiteral("^\\s*(EXECUTE\\s+BLOCK|(CREATE|ALTER|RECREATE)(\\s+OR\\s+ALTER)?\\s+(PROCEDURE|TRIGGER|FUNCTION|PACKAGE))\\b"),
        QRegularExpression::CaseInsensitiveOption);
    return block.match(text).hasMatch();
}

} // namespace

NamedParams NamedParams::parse(const QString& text) {
    NamedParams result;
    // positions stays empty here, so the caller sees a statement without parameters.
    if (isProceduralBlock(text)) {
        result.sql = text;
        return result;
    }
    QString& out = result.sql;
    out.reserve(text.size());
    const int n = text.size();
    int i = 0;
    while (i < n) {
        const QChar c = text[i];
        // Quoted texts (double quotes are string literals in dialect 1) and comments stay as they are.
        if (const auto piece = sqltext::pieceAt(text, i); piece != sqltext::Piece::Plain) {
            const int j = sqltext::endOfPiece(text, i, piece);
            out += text.mid(i, j - i);
            i = j;
            continue;
        }
        // A colon counts only before a letter or underscore, so "[1:3]" stays as it is, while "ID
        // = :id" becomes "ID = ?" and records ID.
        if (c == QLatin1Char(':') && i + 1 < n && isNameStart(text[i + 1])) {
            int j = i + 1;
            while (j < n && isNameChar(text[j]))
                ++j;
            result.positions.append(text.mid(i + 1, j - i - 1).toUpper());
            out += QLatin1Char('?');
            i = j;
            continue;
        }
        out += c;
        ++i;
    }
    return result;
}

} // namespace db
