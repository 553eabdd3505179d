#pragma once

#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

#include <QElapsedTimer>
#include <QString>
#include <QVariant>

#include <cstdio>
#include <map>

namespace scale {

// A statement prepared once and run for many rows, its values given in the order of its
// parameter names, so that no row looks a name up.
class RowWriter {
public:
    RowWriter(db::Transaction& tr, const QString& sql) : st_(tr, sql) {}
    void set(const char* name, const QVariant& value) { st_.bindAt(index(name), value); }
    void execute() { st_.execute(); }
    void moveTo(db::Transaction& tr) { st_.setTransaction(tr); }

private:
    int index(const char* name) {
        auto it = cache_.find(name);
        if (it != cache_.end())
            return it->second;
        const int i = st_.paramIndex(QString::fromLatin1(name));
        cache_.emplace(name, i);
        return i;
    }
    db::Statement st_;
    std::map<const char*, int> cache_;
};

// Runs one step of the loading and tells on stderr how long it took, indented by its depth.
template <class F>
void timed(const char* what, F f, int depth = 0) {
    QElapsedTimer t;
    t.start();
    f();
    std::fprintf(stderr, "  scale data: %*s%s in %.1f s\n", 2 * depth, "", what, static_cast<double>(t.elapsed()) / 1000.0);
}

} // namespace scale
