#pragma once

#include <QString>

namespace db::sqltext {

// What starts at position i of an SQL text: a quoted text ('...' or "...", doubled quotes inside),
// a line comment, a block comment, or plain text.
enum class Piece { Plain, Quoted, LineComment, BlockComment };

Piece pieceAt(const QString& text, int i);
// The position just after the quoted text or comment that starts at i.
int endOfPiece(const QString& text, int i, Piece piece);

} // namespace db::sqltext
