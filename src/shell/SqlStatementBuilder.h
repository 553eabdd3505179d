#pragma once

#include <QString>

namespace shell {

// The pieces the SQL window's statement builder writes into the statement box. Names come from
// the database's catalogue with their blank padding removed; values are written as typed, since
// the text is a statement the administrator reads and runs.
namespace sqltext {

enum class Kind { Select, Update, Delete };

// "Select * from T", "Delete from T"; nothing for an update, whose text starts with its set clause.
QString skeleton(Kind kind, const QString& table);
// "Update T set C = V".
QString firstSet(const QString& table, const QString& column, const QString& value);
// ", C = V".
QString nextSet(const QString& column, const QString& value);
// A value as a text literal: in single quotes, an apostrophe inside doubled ("D'AVILA" becomes
// 'D''AVILA'), so that the value stays one literal.
QString quoted(const QString& value);
// " Where C op value" for the first condition, " and C op value" for the others. Varchar values
// are quoted for the comparisons; "Like" always looks for the value anywhere; the null tests
// and "Not" take no value.
QString condition(bool first, const QString& column, const QString& op, const QString& value, bool varchar);
// " Order By C", " Desc" after it when asked.
QString order(const QString& column, bool descending);
// The statement that sets the table's key generator, GEN_<table>_ID, to the number.
QString generatorReset(const QString& table, qint64 number);
// What the window says when the database user it runs as may not set a counter: only the
// database's owner may, never a workstation's user.
inline const QString counterNeedsOwner =
    QStringLiteral("O usuário do banco de dados desta estação não pode acertar contadores: as estações só tiram "
                   "números deles. Para acertar um contador, o administrador abre o programa com um CONFIG.INI que "
                   "indica o dono do banco de dados e executa o comando de novo.");
// An entry of the history: the way it was run, then the statement as typed.
QString historyEntry(bool script, const QString& statement);

} // namespace sqltext

} // namespace shell
