// How LCS's cost grows with the strings' length, for identical strings (the
// fewest calls), strings that share nothing (the most) and random strings.
// The "calls" counter is the number of calls into LCS, computed from the
// strings by the recursion's rule (VisitsByRule, which LCSCallsTest checks
// against the entries counted in the instrumented build), so that the
// growth shows apart from the machine's speed.
#include "LCSDC.h"

#include <random>
#include <string>

#include <benchmark/benchmark.h>

#include "LCSDC_support.h"

namespace {

std::string Identical(int n) {
  std::string S(n, ' ');
  for (int k = 0; k < n; k++)
    S[k] = static_cast<char>('A' + k % 26);
  return S;
}

std::string RandomOverABCD(int n, unsigned Seed) {
  std::mt19937 Random(Seed);
  return RandomString(n, 4, Random);
}

// Times LCS on the full lengths of X and Y over one zeroed table.
void Run(benchmark::State &State, const std::string &X, const std::string &Y) {
  MarkedTable T(X, Y, 0);
  const int i = static_cast<int>(X.size()), j = static_cast<int>(Y.size());
  for (auto _ : State)
    benchmark::DoNotOptimize(LCS(X.c_str(), Y.c_str(), i, j, &T.Table));
  const double Calls = static_cast<double>(Total(VisitsByRule(X, Y)));
  State.counters["calls"] = Calls;
  State.counters["time_per_call"] =
      benchmark::Counter(Calls, benchmark::Counter::kIsIterationInvariantRate |
                                    benchmark::Counter::kInvert);
}

// Every character matches: one diagonal, n + 1 calls.
void BM_LCS_Identical(benchmark::State &State) {
  const std::string S = Identical(static_cast<int>(State.range(0)));
  Run(State, S, S);
}
BENCHMARK(BM_LCS_Identical)->RangeMultiplier(8)->Range(8, 4096);

// No character matches: 2 * C(2n, n) - 1 calls.
void BM_LCS_NothingShared(benchmark::State &State) {
  const int n = static_cast<int>(State.range(0));
  Run(State, std::string(n, 'A'), std::string(n, 'B'));
}
BENCHMARK(BM_LCS_NothingShared)->DenseRange(2, 12, 2);

// Random strings over four letters, from fixed seeds.
void BM_LCS_RandomABCD(benchmark::State &State) {
  const int n = static_cast<int>(State.range(0));
  Run(State, RandomOverABCD(n, 1), RandomOverABCD(n, 2));
}
BENCHMARK(BM_LCS_RandomABCD)->DenseRange(4, 16, 4);

} // namespace
