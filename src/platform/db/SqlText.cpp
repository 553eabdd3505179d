/*
 * Small scanner that tells quoted text and comments apart from the rest of an SQL text, without
 * parsing the SQL. Callers walk a text by asking pieceAt what starts at a position and then
 * jumping to endOfPiece; locksRows does so to look for its words in plain text only.
 */
#include "platform/db/SqlText.h"

#include <QRegularExpression>

namespace db::sqltext {

Piece pieceAt(const QString& text, int i) {
    const QChar c = text[i];
    // A '-' or '/' as the last character has no partner and is plain.
    const bool hasNext = i + 1 < text.size();
    if (c == QLatin1Char('\'') || c == QLatin1Char('"'))
        return Piece::Quoted;
    if (c == QLatin1Char('-') && hasNext && text[i + 1] == QLatin1Char('-'))
        return Piece::LineComment;
    if (c == QLatin1Char('/') && hasNext && text[i + 1] == QLatin1Char('*'))
        return Piece::BlockComment;
    return Piece::Plain;
}

int endOfPiece(const QString& text, int i, Piece piece) {
    const int n = static_cast<int>(text.size());
    switch (piece) {
    case Piece::Quoted: {
        const QChar quote = text[i];
        int j = i + 1;
        while (j < n) {
            if (text[j] == quote) {
                // A doubled quote stays inside the text: in 'it''s' the quotes at 3 and 4 are
                // skipped together, and the one at 6 ends it, giving 7. Unclosed text runs to the
                // end.
                if (j + 1 < n && text[j + 1] == quote) {
                    j += 2;
                    continue;
                }
                return j + 1;
            }
            ++j;
        }
        return n;
    }
    case Piece::LineComment: {
        // The newline is left out of the comment, so it still separates the words around it once
        // the comment is dropped.
        const int j = static_cast<int>(text.indexOf(QLatin1Char('\n'), i));
        return j < 0 ? n : j;
    }
    case Piece::BlockComment: {
        const int j = static_cast<int>(text.indexOf(QStringLiteral("*/"), i + 2));
        return j < 0 ? n : j + 2;
    }
    case Piece::Plain:
        break;
    }
    return i + 1;
}

bool locksRows(const QString& text) {
    // Most statements never say it: they are told without copying their text.
    if (!text.contains(QLatin1String("LOCK"), Qt::CaseInsensitive))
        return false;
    QString plain;
    plain.reserve(text.size());
    for (int i = 0; i < text.size();) {
        const Piece piece = pieceAt(text, i);
        if (piece == Piece::Plain) {
            plain += text[i++];
        } else {
            plain += QLatin1Char(' ');
            i = endOfPiece(text, i, piece);
        }
    }
    static const QRegularExpression withLock(QStringLiteral("\\bWITH\\s+LOCK\\b"),
                                             QRegularExpression::CaseInsensitiveOption);
    return withLock.match(plain).hasMatch();
}

} // namespace db::sqltext
