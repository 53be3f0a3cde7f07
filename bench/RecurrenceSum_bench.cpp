// How RecurrenceSum's cost grows with the run's length: linearly.
#include "RecurrenceSum.h"

#include <numeric>
#include <vector>

#include <benchmark/benchmark.h>

namespace {

void BM_RecurrenceSum(benchmark::State &State) {
  const int n = static_cast<int>(State.range(0));
  std::vector<int> Data(n);
  std::iota(Data.begin(), Data.end(), 1);
  for (auto _ : State) {
    benchmark::DoNotOptimize(Data.data());
    benchmark::DoNotOptimize(RecurrenceSum(Data.data(), n));
  }
  State.SetComplexityN(n);
  State.counters["elements"] = n;
}
// Kept well within the default stack, since the recursion is n calls deep.
BENCHMARK(BM_RecurrenceSum)
    ->RangeMultiplier(2)
    ->Range(16, 16384)
    ->Complexity(benchmark::oN);

} // namespace
