#pragma once

#include <QString>

namespace db::sqltext {

// What starts at position i of an SQL text: a quoted text ('...' or "...", doubled quotes inside),
// a line comment, a block comment, or plain text.
enum class Piece { Plain, Quoted, LineComment, BlockComment };

Piece pieceAt(const QString& text, int i);
// The position just after the quoted text or comment that starts at i.
int endOfPiece(const QString& text, int i, Piece piece);

// The text outside quotes and comments holds "WITH LOCK": a select that locks the rows it reads.
bool locksRows(const QString& text);

} // namespace db::sqltext
