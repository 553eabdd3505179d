/*
 * Builds pieces of SQL text for a caller to join; nothing is executed here. A statement starts
 * with skeleton or firstSet, goes on with nextSet or condition, and may end with order. The pieces
 * bring their own leading blank or comma, so they are joined as they are. Table and column names
 * go in unchanged.
 */
#include "shell/SqlStatementBuilder.h"

#include <QStringList>

namespace shell::sqltext {

QString skeleton(Kind kind, const QString& table) {
    switch (kind) {
    case Kind::Select:
        return QStringLiteral("Select * from ") + table;
    case Kind::Delete:
        return QStringLiteral("Delete from ") + table;
    // An update needs a column and a value, so firstSet writes its beginning.
    case Kind::Update:
        break;
    }
    return {};
}

// The value goes in as given: a text has to pass through quoted beforehand.
QString firstSet(const QString& table, const QString& column, const QString& value) {
    return QStringLiteral("Update ") + table + QStringLiteral(" set ") + column + QStringLiteral(" = ") + value;
}

QString nextSet(const QString& column, const QString& value) {
    return QStringLiteral(", ") + column + QStringLiteral(" = ") + value;
}

QString quoted(const QString& value) {
    QString inner = value;
    // Doubling keeps an apostrophe inside the literal: D'Agua becomes 'D''Agua'.
    inner.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + inner + QLatin1Char('\'');
}

// Like with ana gives Like '%ana%', quoted whatever varchar says. An operator outside both
// branches, such as Is Null, ends the condition and the value is ignored.
QString condition(bool first, const QString& column, const QString& op, const QString& value, bool varchar) {
    QString out = (first ? QStringLiteral(" Where ") : QStringLiteral(" and ")) + column + QLatin1Char(' ') + op;
    static const QStringList comparisons{QStringLiteral("="), QStringLiteral("<"), QStringLiteral(">"), QStringLiteral("<>")};
    if (comparisons.contains(op))
        out += QLatin1Char(' ') + (varchar ? quoted(value) : value);
    else if (op == QLatin1String("Like"))
        out += QLatin1Char(' ') + quoted(QLatin1Char('%') + value + QLatin1Char('%'));
    return out;
}

QString order(const QString& column, bool descending) {
    return QStringLiteral(" Order By ") + column + (descending ? QStringLiteral(" Desc") : QString());
}

QString generatorReset(const QString& table, qint64 number) {
    return QStringLiteral("SET GENERATOR GEN_") + table + QStringLiteral("_ID TO ") + QString::number(number);
}

QString historyEntry(bool script, const QString& statement) {
    return (script ? QStringLiteral("SCRIPT  - ") : QStringLiteral("SQL        - ")) + statement;
}

} // namespace shell::sqltext
