// Counts every entry into LCS as compiled, inlined copies included, so that
// any work the recursion skips, memoised in the table or anywhere else,
// shows as missing calls.
#include "LCSDC.h"

#include <cstdint>
#include <cstring>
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
  for (int n : {0, 1, 2, 13, LCSMaxStringBytes}) {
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

// The rule's count in 128 bits, against the calls counted from each cell's
// callees up and, where nothing matches, against 2 C(m + n, n) - 1: exact
// past 2^53, where a double's count is not, up to the explorer's longest
// strings.
TEST(VisitsByRuleTest, CountsIn128BitsExactlyPastDoubles) {
  std::mt19937 Random(53);
  const struct {
    std::string X, Y;
  } Pairs[] = {
      {std::string(40, 'a'), std::string(40, 'b')},
      {std::string(LCSMaxStringBytes, 'a'),
       std::string(LCSMaxStringBytes, 'b')},
      {std::string(30, 'A'), std::string(30, 'B')},
      {RandomString(45, 4, Random), RandomString(45, 4, Random)},
      {RandomString(50, 6, Random), RandomString(50, 6, Random)},
      {RandomString(LCSMaxStringBytes, 26, Random),
       RandomString(LCSMaxStringBytes, 26, Random)},
  };
  const LCSCount Doubles = LCSCount{1} << 53;
  for (const auto &P : Pairs) {
    SCOPED_TRACE("\"" + P.X + "\" vs \"" + P.Y + "\"");
    const LCSCount Exact = Total(VisitsByRule<LCSCount>(P.X, P.Y));
    EXPECT_EQ(DecimalOf(Exact), DecimalOf(CallsFromCallees(P.X, P.Y)));
    if (P.X.find_first_of(P.Y) == std::string::npos) {
      const LCSCount Paths =
          BinomialByPascal(static_cast<int>(P.X.size() + P.Y.size()),
                           static_cast<int>(P.Y.size()));
      EXPECT_EQ(DecimalOf(Exact), DecimalOf(2 * Paths - 1));
    }
    // Past 2^53 a double holds only some counts; an odd count, none.
    ASSERT_GT(Exact, Doubles);
    if (Exact % 2 == 1) {
      const double Rounded = Total(VisitsByRule<double>(P.X, P.Y));
      EXPECT_NE(DecimalOf(static_cast<LCSCount>(Rounded)), DecimalOf(Exact));
    }
  }
}

// LCSCountText against another way to the digits, at each power of ten, on
// either side of 2^64, and at the largest count; and its room is the
// largest count's digits and a NUL.
TEST(LCSCountTextTest, WritesEachCountsDigits) {
  std::vector<LCSCount> Counts = {0, 1, 9, 11, ~LCSCount{0}, ~LCSCount{0} - 1};
  for (LCSCount Ten = 1; Ten <= ~LCSCount{0} / 10; Ten *= 10) {
    Counts.push_back(Ten * 10);
    Counts.push_back(Ten * 10 - 1);
  }
  for (int Shift : {63, 64, 65, 127}) {
    Counts.push_back(LCSCount{1} << Shift);
    Counts.push_back((LCSCount{1} << Shift) - 1);
  }
  for (LCSCount N : Counts) {
    char Text[LCSCountTextBytes + 8];
    memset(Text, 'x', sizeof Text);
    const std::string Want = DecimalOf(N);
    EXPECT_EQ(LCSCountText(N, Text), static_cast<int>(Want.size()));
    EXPECT_EQ(std::string(Text), Want);
    EXPECT_EQ(Text[LCSCountTextBytes], 'x') << "written past its room";
  }
  EXPECT_EQ(static_cast<int>(DecimalOf(~LCSCount{0}).size()) + 1,
            LCSCountTextBytes);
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
