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

// The last `rows` rows of a select (with no ORDER BY of its own) in ascending order: read newest
// first in the descending order, through a descending index where there is one, and turned round.
// A list that opens on its last row then reads only its tail, not the whole table.
inline constexpr int kLastRows = 1000;   // how many rows such a list holds unless told otherwise
QString lastRowsAscending(const QString& select, const QString& descendingOrder, const QString& ascendingOrder,
                          int rows = kLastRows);

} // namespace db::sqltext
