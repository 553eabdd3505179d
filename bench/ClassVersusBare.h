#pragma once

// What the benchmarks that weigh a class of the system against the bare statements it issues
// share: the time each variant took per run, in this thread's CPU time, and a main that runs them
// and prints the ratio.

#include "Figures.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <cstdio>
#include <ctime>
#include <functional>
#include <map>
#include <string>

namespace classvsbare {

inline double threadSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// Seconds per run of "class" and of "bare", as each benchmark records them.
inline std::map<std::string, double>& secondsPerRun() {
    static std::map<std::string, double> seconds;
    return seconds;
}

// Runs the benchmarks and prints "<what>: class / bare statements = <ratio>x (target <= 1.5x)".
// setUp, when given, runs first: a benchmark whose number of runs follows the data registers itself
// there, once it has seen the data.
inline int runAndCompare(int argc, char** argv, const char* what, const std::function<void()>& setUp = {}) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (setUp)
        setUp();
    benchmark::RunSpecifiedBenchmarks();
    const double bare = secondsPerRun()["bare"];
    if (bare > 0 && secondsPerRun()["class"] > 0) {
        std::printf("\n%s: class / bare statements = %.2fx (target <= 1.5x)\n", what, secondsPerRun()["class"] / bare);
        benchfigures::ratio(std::string(what) + ": class / bare statements", secondsPerRun()["class"] / bare, 1.5);
    }
    benchmark::Shutdown();
    return 0;
}

// Registers the two sides, each run as many times: the bare statements first, or the class with
// TARVO_POSTING_CLASS_FIRST set, so that the ratio is measured both ways.
inline void registerBothSides(void (*bare)(benchmark::State&), void (*ofTheClass)(benchmark::State&),
                              benchmark::IterationCount runs) {
    const bool classFirst = qEnvironmentVariableIsSet("TARVO_POSTING_CLASS_FIRST");
    for (const bool isBare : {!classFirst, classFirst})
        benchmark::RegisterBenchmark(isBare ? "BM_BareStatements" : "BM_PostingClass", isBare ? bare : ofTheClass)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(runs);
}

} // namespace classvsbare
