// What a login by password alone costs: the typed text checked against the stored hash of every
// user row. The default iteration count is chosen so that ten users stay under a quarter of a
// second: measured here (8 cores, under load) 20,000 took 52 ms, 40,000 120 ms, 60,000 188 ms.

#include "shell/PasswordHash.h"

#include <benchmark/benchmark.h>

#include <QStringList>

namespace {

void BM_LoginAgainstTenUsers(benchmark::State& state) {
    const int iterations = static_cast<int>(state.range(0));
    QStringList stored;
    for (int i = 0; i < 10; ++i)
        stored << shell::hashPassword(QStringLiteral("SENHA%1").arg(i), iterations);
    for (auto _ : state) {
        // The worst case: the typed password is nobody's, so every row is checked.
        int found = -1;
        for (int i = 0; i < stored.size() && found < 0; ++i)
            if (shell::passwordMatches(QStringLiteral("NINGUEM"), stored[i]))
                found = i;
        benchmark::DoNotOptimize(found);
    }
    state.SetLabel(QStringLiteral("%1 iterations").arg(iterations).toStdString());
}
BENCHMARK(BM_LoginAgainstTenUsers)
    ->Arg(20000)
    ->Arg(40000)
    ->Arg(shell::kPasswordIterations)
    ->Arg(80000)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

} // namespace

BENCHMARK_MAIN();
