// Counts every entry into LCS, in a build of its source compiled with
// -finstrument-functions: the compiler reports each function entry to the
// hooks below, inlined copies included, so that any work the recursion
// skips, memoised in the table or anywhere else, shows as missing calls.
#include "LCSDC.h"

#include <cstdint>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "LCSDC_support.h"

namespace {
uint64_t Entries = 0;
} // namespace

extern "C" void __cyg_profile_func_enter(void *Function, void *) {
  if (reinterpret_cast<uintptr_t>(Function) ==
      reinterpret_cast<uintptr_t>(&LCS))
    Entries++;
}

extern "C" void __cyg_profile_func_exit(void *, void *) {}

namespace {

// Returns the entries into LCS that one call on the full lengths makes, over
// a zeroed table as LCSDemo prepares it.
uint64_t CountedCalls(const std::string &X, const std::string &Y) {
  TestTable T(X, Y, 0);
  Entries = 0;
  LCS(X.c_str(), Y.c_str(), static_cast<int>(X.size()),
      static_cast<int>(Y.size()), &T.Table);
  return Entries;
}

uint64_t Binomial(int n, int k) {
  uint64_t Result = 1;
  for (int r = 1; r <= k; r++)
    Result = Result * (n - k + r) / r;
  return Result;
}

TEST(LCSCallsTest, IdenticalStringsWalkTheDiagonal) {
  for (int n : {0, 1, 2, 13, 64}) {
    std::string S;
    for (int k = 0; k < n; k++)
      S += static_cast<char>('A' + k % 26);
    EXPECT_EQ(CountedCalls(S, S), static_cast<uint64_t>(n + 1)) << "n = " << n;
  }
}

TEST(LCSCallsTest, StringsSharingNothingReachEveryPath) {
  const int Lengths[][2] = {{0, 3}, {3, 0}, {1, 1}, {3, 5}, {6, 6}, {9, 4}};
  for (const auto &L : Lengths) {
    const int m = L[0], n = L[1];
    EXPECT_EQ(CountedCalls(std::string(m, 'A'), std::string(n, 'B')),
              2 * Binomial(m + n, n) - 1)
        << "m = " << m << ", n = " << n;
  }
}

TEST(LCSCallsTest, RandomStringsFollowTheRule) {
  std::mt19937 Random(8);
  for (int Round = 0; Round < 100; Round++) {
    std::string X(Random() % 11, ' '), Y(Random() % 11, ' ');
    for (char &Ch : X)
      Ch = static_cast<char>('A' + Random() % 4);
    for (char &Ch : Y)
      Ch = static_cast<char>('A' + Random() % 4);
    EXPECT_EQ(CountedCalls(X, Y), CallsByRule(X, Y))
        << "\"" << X << "\" vs \"" << Y << "\"";
  }
}

TEST(LCSCallsTest, LCSDemosStrings) {
  EXPECT_EQ(CountedCalls("GOOD MORNING.", "GUTEN MORGEN."), 675963u);
}

} // namespace
