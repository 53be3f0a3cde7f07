// Counts every entry into LCS as compiled, inlined copies included, so that
// any work the recursion skips, memoised in the table or anywhere else,
// shows as missing calls.
#include "LCSDC.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "LCSCallCounter.h"
#include "LCSDC_support.h"
#include "LongCheapPairs.h"
#include "ProgramMains.h"

namespace {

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
    EXPECT_EQ(CountLCSCalls(S, S), static_cast<uint64_t>(n + 1)) << "n = " << n;
  }
}

TEST(LCSCallsTest, StringsSharingNothingReachEveryPath) {
  const int Lengths[][2] = {{0, 3}, {3, 0}, {1, 1}, {3, 5}, {6, 6}, {9, 4}};
  for (const auto &L : Lengths) {
    const int m = L[0], n = L[1];
    EXPECT_EQ(CountLCSCalls(std::string(m, 'A'), std::string(n, 'B')),
              2 * Binomial(m + n, n) - 1)
        << "m = " << m << ", n = " << n;
  }
}

TEST(LCSCallsTest, RandomStringsFollowTheRule) {
  std::mt19937 Random(8);
  for (int Round = 0; Round < 100; Round++) {
    const std::string X = RandomString(Random() % 11, 4, Random);
    const std::string Y = RandomString(Random() % 11, 4, Random);
    EXPECT_EQ(CountLCSCalls(X, Y), Total(VisitsByRule(X, Y)))
        << "\"" << X << "\" vs \"" << Y << "\"";
  }
}

TEST(LCSCallsTest, LongStringsWithFewCallsFollowTheRule) {
  for (const StringPair &P : LongCheapPairs())
    EXPECT_EQ(CountLCSCalls(P.X, P.Y), Total(VisitsByRule(P.X, P.Y)))
        << "\"" << P.X << "\" vs \"" << P.Y << "\"";
}

// LCSDemo's own run, main and all: its printout as expected, and every one
// of the plain recursion's calls made.
TEST(LCSCallsTest, LCSDemosOwnRun) {
  std::ifstream File(LCSDEMO_EXPECTED, std::ios::binary);
  const std::string Expected{std::istreambuf_iterator<char>(File), {}};
  testing::internal::CaptureStdout();
  ResetLCSCallsCounted();
  const int Status = LCSDemoMain();
  const uint64_t Calls = LCSCallsCounted();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), Expected);
  EXPECT_EQ(Status, 0);
  EXPECT_EQ(Calls, 675963u);
}

} // namespace
