#pragma once

// The statements of a plain client that posts many documents: each prepared at its first use and
// kept, then run again in each posting's transaction, as the posting classes keep theirs.

#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

#include <QString>

#include <map>
#include <memory>

namespace classvsbare {

class PlainClientStatements {
public:
    // The statement of this text, prepared once, to run in tr.
    db::Statement& in(db::Transaction& tr, const QString& sql) {
        auto it = kept_.find(sql);
        if (it == kept_.end())
            return *kept_.emplace(sql, std::make_unique<db::Statement>(tr, sql)).first->second;
        it->second->setTransaction(tr);
        return *it->second;
    }

    // A generator's next value, as Transaction::genId draws it, by a statement kept like the others.
    qint64 genId(db::Transaction& tr, const QString& generator) {
        db::Statement& st = in(tr, QStringLiteral("select gen_id(%1, 1) from RDB$DATABASE").arg(generator));
        st.openCursor();
        st.fetch();
        const qint64 value = st.value(0).toLongLong();
        st.closeCursor();
        return value;
    }

private:
    std::map<QString, std::unique_ptr<db::Statement>> kept_;
};

} // namespace classvsbare
