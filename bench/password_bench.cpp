// What a login by password alone costs: the typed text checked against the stored hash of every
// user row. The default iteration count is chosen so that ten users stay under a quarter of a
// second: measured here (8 cores, under load) 20,000 took 52 ms, 40,000 120 ms, 60,000 188 ms.

#include "Figures.h"

#include "shell/PasswordHash.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QStringList>

namespace {

// Seconds a login took at the program's own iteration count.
double defaultLogin = 0;

void BM_LoginAgainstTenUsers(benchmark::State& state) {
    const int iterations = static_cast<int>(state.range(0));
    QStringList stored;
    for (int i = 0; i < 10; ++i)
        stored << shell::hashPassword(QStringLiteral("SENHA%1").arg(i), iterations);
    QElapsedTimer clock;
    clock.start();
    for (auto _ : state) {
        // The worst case: the typed password is nobody's, so every row is checked.
        int found = -1;
        for (int i = 0; i < stored.size() && found < 0; ++i)
            if (shell::passwordMatches(QStringLiteral("NINGUEM"), stored[i]))
                found = i;
        benchmark::DoNotOptimize(found);
    }
    if (iterations == shell::kPasswordIterations && state.iterations() > 0)
        defaultLogin = static_cast<double>(clock.nsecsElapsed()) * 1e-9 / static_cast<double>(state.iterations());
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

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    if (defaultLogin > 0)
        benchfigures::figure("a login against ten users, the program's iterations", defaultLogin * 1e3, "ms", 250);
    benchmark::Shutdown();
    return 0;
}
