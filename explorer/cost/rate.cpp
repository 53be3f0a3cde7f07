// rate X Y: calls into LCS per second, natively, for LCS from the full
// lengths of X and Y over a zeroed table, as LCSDemo runs it: repeated runs
// for at least 0.3 s, after 0.1 s of them to warm up, as rate.mjs measures
// the page's module in each round. The calls are the recursion's rule's.
#include <chrono>
#include <cstdio>
#include <string>

#include "LCSDC.h"
#include "LCSModel.h"

int main(int argc, char **argv) {
  if (argc != 3) {
    fprintf(stderr, "usage: %s X Y\n", argv[0]);
    return 2;
  }
  const std::string X = argv[1], Y = argv[2];
  const double Calls = static_cast<double>(Total(VisitsByRule(X, Y)));
  MarkedTable T(X, Y, 0);
  volatile int Sink = 0;
  // Returns the calls per second over Runs runs of at least Least seconds.
  auto Rate = [&](double Least) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point Start = Clock::now();
    double Seconds = 0;
    long Runs = 0;
    for (; Seconds < Least; Runs++) {
      Sink = LCS(X.c_str(), Y.c_str(), static_cast<int>(X.size()),
                 static_cast<int>(Y.size()), &T.Table);
      Seconds = std::chrono::duration<double>(Clock::now() - Start).count();
    }
    return Calls * Runs / Seconds;
  };
  Rate(0.1);
  const double Measured = Rate(0.3);
  (void)Sink;
  printf("%.0f\n", Measured);
  return 0;
}
