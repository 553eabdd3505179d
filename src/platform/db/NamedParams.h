#pragma once

#include <QString>
#include <QStringList>

namespace db {

// SQL text with its ":NAME" parameters replaced by "?" markers. Quoted texts and comments are left
// alone. A name may appear several times; names are compared without regard to case.
struct NamedParams {
    QString sql;                 // the text the engine prepares
    QStringList positions;       // parameter name of each "?", in order, upper case
    QStringList names() const;   // distinct names, in order of first appearance

    static NamedParams parse(const QString& text);
};

} // namespace db
