#pragma once

#include "platform/db/Column.h"

#include <QString>
#include <QVariant>
#include <QVector>

#include <functional>
#include <memory>

namespace db {

// A dataset filter written as text: comparisons of a field with a literal ("USUARIO = '5'",
// "VALOR >= 10", "NOME <> NULL"), joined by and/or/not and parentheses. A text literal compared with
// a numeric field compares as a number.
class FilterExpression {
public:
    using ValueOf = std::function<QVariant(int column)>;

    // Throws db::Error when the text cannot be read or names an unknown field.
    static std::unique_ptr<FilterExpression> compile(const QString& text, const QVector<Column>& columns);
    ~FilterExpression();

    bool accepts(const ValueOf& valueOf) const;

    struct Node;

private:
    explicit FilterExpression(std::unique_ptr<Node> root);
    std::unique_ptr<Node> root_;
};

// Compares two values the way a dataset does: numbers as numbers, dates as dates, texts as texts.
// Returns <0, 0 or >0.
int compareValues(const QVariant& a, const QVariant& b, bool caseInsensitive = false);

} // namespace db
