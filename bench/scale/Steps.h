#pragma once

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace db {
class Database;
class Statement;
}

// What the scale benchmarks share: each step of a window timed in thread CPU time (and wall time),
// the same statements taken alone through the statement wrapper, and the ratios and plans printed
// at the end of the run.
namespace scale {

double threadCpuNow();
long residentKb();

// The benchmarks' application: it keeps the thread CPU time spent painting (windows exposed,
// widgets painted), so that a step's painting can be told apart from the rest of its work.
class PaintClockApplication : public QApplication {
public:
    using QApplication::QApplication;
    bool notify(QObject* receiver, QEvent* event) override;
    // Seconds of painting since the application started.
    static double painting();

private:
    int depth_ = 0;
    double started_ = 0;
};

// The statement alone: its values bound, its cursor opened, up to rows rows read, closed; returns
// the rows read. Statements without rows are executed.
int runStatement(db::Statement& st, const QVariantMap& values, int rows);

// Seconds per run of each named step, in thread CPU time (of which painting) and in wall time.
class Timings {
public:
    void add(const std::string& name, double cpu, double wall, long long runs, double painting = 0) {
        cpu_[name] = cpu / static_cast<double>(runs);
        wall_[name] = wall / static_cast<double>(runs);
        painting_[name] = painting / static_cast<double>(runs);
    }
    double cpu(const std::string& name) const { return cpu_.count(name) ? cpu_.at(name) : 0.0; }
    double wall(const std::string& name) const { return wall_.count(name) ? wall_.at(name) : 0.0; }
    double painting(const std::string& name) const { return painting_.count(name) ? painting_.at(name) : 0.0; }
    struct Step {
        std::string name;
        QString caption;
        std::optional<double> goal = {};   // when the step's goal is not the table's; NaN: none
    };
    // Each step beside the step named name + "_bare", with the ratio of their CPU times, and the
    // ratio of the step's work without its painting; the ratio of each step that ran is also told
    // as a figure whose goal is goal (Figures.h).
    void printRatios(const QString& title, const std::vector<Step>& steps, double goal) const;

private:
    std::map<std::string, double> cpu_;
    std::map<std::string, double> wall_;
    std::map<std::string, double> painting_;
};
Timings& timings();

// Steps timed one after the other in each round of a benchmark, so that the machine's changing
// pace falls alike on the steps a figure compares; each step's times are summed under its name and
// recorded per round.
class Rounds {
public:
    template <class Step>
    void time(const std::string& name, Step step) {
        const double t0 = threadCpuNow(), painted = PaintClockApplication::painting();
        QElapsedTimer clock;
        clock.start();
        step();
        Sums& sums = sums_[name];
        sums.wall += static_cast<double>(clock.nsecsElapsed()) * 1e-9;
        sums.cpu += threadCpuNow() - t0;
        sums.painting += PaintClockApplication::painting() - painted;
    }
    void record(long long rounds) const {
        for (const auto& [name, sums] : sums_)
            timings().add(name, sums.cpu, sums.wall, rounds, sums.painting);
    }

private:
    struct Sums {
        double cpu = 0, wall = 0, painting = 0;
    };
    std::map<std::string, Sums> sums_;
};

// Runs the step once per iteration and records its time under name; undo, when given, runs
// untimed after each run and puts the window back as the step found it. The step runs once
// first, untimed: the first painting of a process loads fonts and fills the style's caches, which
// no later step pays again.
template <class Step, class Undo>
void measure(benchmark::State& state, const std::string& name, Step step, Undo undo) {
    step();
    undo();
    Rounds rounds;
    for (auto _ : state) {
        rounds.time(name, step);
        state.PauseTiming();
        undo();
        state.ResumeTiming();
    }
    rounds.record(static_cast<long long>(state.iterations()));
}

template <class Step>
void measure(benchmark::State& state, const std::string& name, Step step) {
    measure(state, name, step, [] {});
}

// The main of a window benchmark: an offscreen application with the painting clock, setUp (the
// session and windows, before the benchmarks), the benchmarks named on the command line, then
// report and tearDown.
int runWindowBenchmarks(int argc, char** argv, const std::function<void()>& setUp, const std::function<void()>& report,
                        const std::function<void()>& tearDown);

// Each statement with the engine's plan for it.
void printPlans(db::Database& database, const QStringList& statements);

} // namespace scale
