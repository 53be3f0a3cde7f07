// A stand-in for a benchmark program, for the self-test of check_smoke.cmake.
// It registers BM_Standin with the arguments 1, 2 and 3 and BM_StandinOther
// with none, each setting the counter "items", and runs them as the
// benchmarks run, unless STANDIN_FAULT names one fault to put in:
//   empty    registers nothing;
//   missing  lists BM_StandinExtra, which it never runs;
//   dropped  lists BM_Standin/3, which it never runs;
//   error    BM_Standin/2 ends with SkipWithError;
//   zero     reports BM_Standin/2 with 0 iterations;
//   counter  BM_Standin/2 sets no counter;
//   stdout   writes a line of its own to standard output before the report;
//   status   exits 3 after its report;
//   liststatus  exits 3 after listing its benchmarks.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

namespace {

std::string Fault;

void BM_Standin(benchmark::State &State) {
  const int64_t n = State.range(0);
  if (Fault == "error" && n == 2) {
    State.SkipWithError("the stand-in's fault");
    return;
  }
  for (auto _ : State)
    benchmark::DoNotOptimize(n * n);
  if (!(Fault == "counter" && n == 2))
    State.counters["items"] = static_cast<double>(n);
}

void BM_StandinOther(benchmark::State &State) {
  for (auto _ : State)
    benchmark::ClobberMemory();
  State.counters["items"] = 1;
}

// The library's own JSON, but BM_Standin/2 reported with no iterations.
class ZeroIterations : public benchmark::JSONReporter {
public:
  void ReportRuns(const std::vector<Run> &Runs) override {
    std::vector<Run> Changed = Runs;
    for (Run &R : Changed)
      if (R.benchmark_name() == "BM_Standin/2")
        R.iterations = 0;
    JSONReporter::ReportRuns(Changed);
  }
};

} // namespace

int main(int argc, char **argv) {
  const char *Named = std::getenv("STANDIN_FAULT");
  Fault = Named != nullptr ? Named : "none";
  bool Listing = false;
  for (int k = 1; k < argc; k++)
    Listing = Listing || std::strcmp(argv[k], "--benchmark_list_tests") == 0;

  if (Fault != "empty") {
    benchmark::internal::Benchmark *Standin =
        benchmark::RegisterBenchmark("BM_Standin", BM_Standin)->Arg(1)->Arg(2);
    if (Fault != "dropped" || Listing)
      Standin->Arg(3);
    benchmark::RegisterBenchmark("BM_StandinOther", BM_StandinOther);
  }
  if (Fault == "missing" && Listing)
    benchmark::RegisterBenchmark("BM_StandinExtra", BM_StandinOther);

  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv))
    return 1;
  if (Fault == "stdout" && !Listing)
    std::printf("the stand-in's own line\n");
  ZeroIterations Zero;
  if (Fault == "zero")
    benchmark::RunSpecifiedBenchmarks(&Zero);
  else
    benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return Fault == (Listing ? "liststatus" : "status") ? 3 : 0;
}
