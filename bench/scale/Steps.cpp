#include "scale/Steps.h"

#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

#include <QFile>

#include <cstdio>
#include <ctime>

namespace scale {

double threadCpuNow() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

long residentKb() {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return 0;
}

int runStatement(db::Statement& st, const QVariantMap& values, int rows) {
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        st.bind(it.key(), it.value());
    if (!st.hasCursor()) {
        st.execute();
        return 0;
    }
    st.openCursor();
    int n = 0;
    while (n < rows && st.fetch())
        ++n;
    st.closeCursor();
    return n;
}

Timings& timings() {
    static Timings t;
    return t;
}

void Timings::printRatios(const QString& title, const std::vector<std::pair<std::string, QString>>& steps) const {
    std::printf("\n%s\n", title.toUtf8().constData());
    for (const auto& [name, caption] : steps) {
        const double window = cpu(name), bare = cpu(name + "_bare");
        std::printf("  %-46s %8.2f ms  (statements %7.2f ms)  %6.2fx\n", caption.toUtf8().constData(), window * 1e3,
                    bare * 1e3, bare > 0 ? window / bare : 0.0);
    }
}

void printPlans(db::Database& database, const QStringList& statements) {
    db::Transaction tr(database);
    std::printf("\nplans:\n");
    for (const QString& sql : statements) {
        db::Statement st(tr, sql);
        std::printf("  %s\n    %s\n", QString(sql).replace(QLatin1Char('\n'), QLatin1Char(' ')).toUtf8().constData(),
                    st.plan().replace(QLatin1Char('\n'), QLatin1Char(' ')).toUtf8().constData());
    }
}

} // namespace scale
