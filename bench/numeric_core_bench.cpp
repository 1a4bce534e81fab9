// Cost of the numeric core: the binomial tail against its term-by-term
// definition (the ratio is printed as a counter), the number texts and the
// readings.

#include "core/guess_probability.h"
#include "core/number_reading.h"
#include "core/number_text.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>

using namespace numeric;

namespace {

// The name repeats the three numbers by hand for labels and printed lines, so it has to be changed
// together with them.
struct TailCase {
    int k;
    int n;
    long double q;
    const char* name;
};

// The benchmarks pick an entry by index through Arg(0) and Arg(1), so a new case needs a new Arg
// in both. 1/6 is divided in long double; a division in double would hand over a less exact value.
constexpr TailCase kTailCases[] = {{0, 1754, 0.5L, "(0, 1754, 0.5)"}, {0, 1700, 1.0L / 6.0L, "(0, 1700, 1/6)"}};

// Mean seconds per call; calls must be above zero. The clock is read once around the whole loop,
// so its own cost is spread over all calls: 200 calls in 0.01 s give 0.00005 s. DoNotOptimize
// keeps the compiler from dropping calls whose result nobody uses.
template <class F>
double SecondsPerCall(F&& f, int calls)
{
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < calls; ++i)
        benchmark::DoNotOptimize(f());
    const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
    return spent.count() / calls;
}

void BM_GuessAtLeastProbability(benchmark::State& state)
{
    const TailCase& c = kTailCases[state.range(0)];
    for (auto _ : state)
        benchmark::DoNotOptimize(GuessAtLeastProbability(c.k, c.n, c.q));
    state.SetLabel(c.name);
}
BENCHMARK(BM_GuessAtLeastProbability)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_GuessAtLeastProbabilityByDefinition(benchmark::State& state)
{
    const TailCase& c = kTailCases[state.range(0)];
    for (auto _ : state)
        benchmark::DoNotOptimize(GuessAtLeastProbabilityByDefinition(c.k, c.n, c.q));
    state.SetLabel(c.name);
}
// Three fixed iterations, because the library would otherwise repeat the slow definition until its
// minimum time is reached.
BENCHMARK(BM_GuessAtLeastProbabilityByDefinition)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_GeneralNumberText(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(GeneralNumberText(1.0L / 3.0L));
}
BENCHMARK(BM_GeneralNumberText);

void BM_ExponentNumberText(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(ExponentNumberText(1.49011611938477e-8L, 3));
}
BENCHMARK(BM_ExponentNumberText);

void BM_FixedNumberText(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(FixedNumberText(123456.7891234L, 5, 10));
}
BENCHMARK(BM_FixedNumberText);

void BM_IntegerText(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(IntegerText(-1234567));
}
BENCHMARK(BM_IntegerText);

void BM_ReadReal(benchmark::State& state)
{
    // The text has a decimal comma, so reading it covers the German notation.
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadReal("0,168240544984731"));
}
BENCHMARK(BM_ReadReal);

void BM_ReadInteger(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadInteger("1754"));
}
BENCHMARK(BM_ReadInteger);

// Compares means per call, so the different numbers of calls, 200 and 3, do not distort the ratio:
// 3 ms against 0.05 ms is printed as 60 times faster.
void PrintTailSpeedUp()
{
    for (const TailCase& c : kTailCases) {
        const double fast = SecondsPerCall([&] { return GuessAtLeastProbability(c.k, c.n, c.q); }, 200);
        const double definition = SecondsPerCall([&] { return GuessAtLeastProbabilityByDefinition(c.k, c.n, c.q); }, 3);
        std::printf("GuessAtLeastProbability%s: %.3f ms by definition, %.4f ms by tables, %.0f times faster\n", c.name,
                    definition * 1e3, fast * 1e3, definition / fast);
    }
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    // Runs before the registered benchmarks and is not affected by a filter on the command line.
    PrintTailSpeedUp();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
