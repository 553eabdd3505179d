/*
 * Measures thread CPU time and the part of it spent painting, runs statements alone for
 * comparison, and prints the ratios between the two. The application object adds painting time to
 * a running total, which callers read before and after a step to get that step's share. Per-run
 * times collect in one shared Timings object while the benchmarks run, and the report reads them
 * afterwards.
 */
#include "scale/Steps.h"

#include "Figures.h"

#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

#include <QEvent>
#include <QFile>

#include <cstdio>
#include <ctime>

namespace scale {

double threadCpuNow() {
    timespec ts{};
    // Counts only the calling thread's CPU time, so time spent blocked is left out.
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

namespace {
// Only grows, and gains a paint's time once its outermost event returns, so a step's painting is
// the difference of two readings.
double paintingSeconds = 0;
}

bool PaintClockApplication::notify(QObject* receiver, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::Paint && type != QEvent::UpdateRequest && type != QEvent::Expose)
        return QApplication::notify(receiver, event);
    // Painting nests (a window's update paints its widgets): the outermost event is timed.
    if (depth_++ == 0)
        started_ = threadCpuNow();
    const bool done = QApplication::notify(receiver, event);
    // An UpdateRequest that delivers a Paint takes depth_ 0, 1, 2, 1, 0 and adds its time once;
    // adding at each level would count the inner Paint twice.
    if (--depth_ == 0)
        paintingSeconds += threadCpuNow() - started_;
    return done;
}

double PaintClockApplication::painting() { return paintingSeconds; }

long residentKb() {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    // "VmRSS:   5120 kB" loses its label and padding, then its first word gives 5120.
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
    // The limit is tested before the fetch, so no row past it is read.
    while (n < rows && st.fetch())
        ++n;
    st.closeCursor();
    return n;
}

Timings& timings() {
    static Timings t;
    return t;
}

void Timings::printRatios(const QString& title, const std::vector<Step>& steps, double goal) const {
    std::printf("\n%s\n", title.toUtf8().constData());
    std::printf("  %-46s %9s %9s %9s %10s %7s %7s\n", "", "window", "painting", "the rest", "statements", "ratio",
                "rest");
    for (const Step& step : steps) {
        // With window 30 ms, painting 10 ms and statements 10 ms, the ratios are 3.00x and 2.00x.
        const double window = cpu(step.name), painted = painting(step.name), bare = cpu(step.name + "_bare");
        const double rest = window - painted;
        std::printf("  %-46s %6.2f ms %6.2f ms %6.2f ms %7.2f ms %6.2fx %6.2fx\n", step.caption.toUtf8().constData(),
                    window * 1e3, painted * 1e3, rest * 1e3, bare * 1e3, bare > 0 ? window / bare : 0.0,
                    bare > 0 ? rest / bare : 0.0);
    }
    // A step or "_bare" twin that did not run reads as 0 and yields no figure, though the table
    // above still lists it.
    for (const Step& s : steps)
        if (cpu(s.name) > 0 && cpu(s.name + "_bare") > 0)
            benchfigures::ratio(s.caption.toStdString() + ": window / statements", cpu(s.name) / cpu(s.name + "_bare"),
                                s.goal.value_or(goal));
}

int runWindowBenchmarks(int argc, char** argv, const std::function<void()>& setUp, const std::function<void()>& report,
                        const std::function<void()>& tearDown) {
    // Must precede the application's construction, when Qt picks its platform plugin; a value
    // already set is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    PaintClockApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    setUp();
    benchmark::RunSpecifiedBenchmarks();
    report();
    tearDown();
    benchmark::Shutdown();
    return 0;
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
