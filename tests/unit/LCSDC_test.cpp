#include "LCSDC.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LCSDC_support.h"
#include "LongCheapPairs.h"
#include "ProgramMains.h"
#include "TestAllocator.h"

namespace {

using Grid = std::vector<std::vector<int>>;

struct Case {
  std::string X, Y;
  int i, j;
  int Want;    // the LCS length LCS must return
  int Written; // cells written, or -1 when only the reachability is checked
};

// Runs LCS on a table marked with Marker and checks its result, that each
// reached cell holds its prefixes' LCS length and that every other cell kept
// the marker. A positive marker catches a recursion that takes a cell it
// finds already set as its answer.
void CheckWithMarker(const Case &C, int Marker) {
  SCOPED_TRACE("\"" + C.X + "\" vs \"" + C.Y + "\" at [" + std::to_string(C.i) +
               "][" + std::to_string(C.j) + "], marker " +
               std::to_string(Marker));
  TestTable T(C.X, C.Y, Marker);
  const Grid Truth = LCSLengths(C.X, C.Y);
  // The cells the recursion reaches from [i][j] are those the rule counts.
  const Visits Seen = VisitsByRule(C.X.substr(0, C.i), C.Y.substr(0, C.j));

  EXPECT_EQ(LCS(C.X.c_str(), C.Y.c_str(), C.i, C.j, &T.Table), C.Want);
  EXPECT_EQ(T.Cells[C.i][C.j], C.Want);
  int Written = 0;
  for (size_t r = 0; r < T.Cells.size(); r++) {
    for (size_t c = 0; c < T.Cells[r].size(); c++) {
      Written += T.Cells[r][c] != Marker;
      const bool Reached = r <= static_cast<size_t>(C.i) &&
                           c <= static_cast<size_t>(C.j) && Seen[r][c] > 0;
      const int Want = Reached ? Truth[r][c] : Marker;
      EXPECT_EQ(T.Cells[r][c], Want) << "cell [" << r << "][" << c << "]";
    }
  }
  if (C.Written >= 0) {
    EXPECT_EQ(Written, C.Written);
  }
}

void Check(const Case &C) {
  for (int Marker : {-7, 99})
    CheckWithMarker(C, Marker);
}

TEST(LCSTest, Cases) {
  const Case Cases[] = {
      {"", "ABC", 0, 3, 0, 1},        // empty X prefix: one cell
      {"ABC", "", 3, 0, 0, 1},        // empty Y prefix: one cell
      {"ABC", "ABC", 0, 2, 0, 1},     // top-level call on row 0
      {"ABCDE", "ABCDE", 5, 5, 5, 6}, // identical: the diagonal only
      // Nothing shared: every cell but [0][0], which no move reaches.
      {"ABCD", "WXYZ", 4, 4, 0, 24},
      {"abc", "ABC", 3, 3, 0, 15},        // case matters
      {"a b", " ab", 3, 3, 2, -1},        // a space is a character
      {"AXBYC", "ABC", 5, 3, 3, -1},      // a subsequence, not a substring
      {"ABCBDAB", "BDCABA", 7, 6, 4, -1}, // several longest answers
      {"ABCBDAB", "BDCABA", 4, 3, 2, -1}, // an inner prefix pair
      // Bytes, not characters: 0x80 and above match themselves only, not
      // the bytes that differ from them in the high bit alone.
      {"\xC1\xE9\xFF", "\xC1\xE9\xFF", 3, 3, 3, 4},
      {"\xC1\xE9\xFF", "\x41\x69\x7F", 3, 3, 0, 15},
      {"\x41\x69\x7F", "\xC1\xE9\xFF", 3, 3, 0, 15},
      {"a\xE9\x62\x80", "\xE9\x80\x61\x62", 4, 4, 2, -1}, // 0x61 0x62 is ab
      {"\x80\xFFz", "z\xFF\x80\xFF", 3, 4, 2, -1},
  };
  for (const Case &C : Cases)
    Check(C);
}

TEST(LCSTest, LCSDemosStrings) {
  const StringPair S = LCSDemoStrings();
  Check({S.X, S.Y, static_cast<int>(S.X.size()), static_cast<int>(S.Y.size()),
         LCSLengths(S.X, S.Y)[S.X.size()][S.Y.size()], -1});
}

TEST(LCSTest, LongStringsWithFewCalls) {
  for (const StringPair &P : LongCheapPairs()) {
    const int i = static_cast<int>(P.X.size()),
              j = static_cast<int>(P.Y.size());
    Check({P.X, P.Y, i, j, LCSLengths(P.X, P.Y)[i][j], -1});
  }
}

TEST(LCSTest, RandomStringsOverASmallAlphabet) {
  std::mt19937 Random(2026);
  for (int Round = 0; Round < 200; Round++) {
    const std::string X = RandomString(Random() % 9, 3, Random);
    const std::string Y = RandomString(Random() % 9, 3, Random);
    const int i = static_cast<int>(X.size()), j = static_cast<int>(Y.size());
    Check({X, Y, i, j, LCSLengths(X, Y)[i][j], -1});
  }
}

// The seed of the tests' random pairs: DEMOS_SEED where it is set, so that
// a failure repeats and other pairs can be tried, else a fixed one.
unsigned Seed(void) {
  const char *Given = getenv("DEMOS_SEED");
  return Given ? static_cast<unsigned>(strtoul(Given, nullptr, 10)) : 2026;
}

// Pairs over all byte values but NUL: each pair's bytes are drawn from an
// alphabet of its own, three values drawn from 1 to 255, so that its
// strings share bytes and a fault that only some values reach (the high
// bit, a sign) meets them by chance.
TEST(LCSTest, RandomPairsOverEveryByte) {
  const unsigned Start = Seed();
  SCOPED_TRACE("DEMOS_SEED=" + std::to_string(Start));
  std::mt19937 Random(Start);
  std::uniform_int_distribution<int> Byte(1, 255);
  for (int Round = 0; Round < 300; Round++) {
    const char Alphabet[] = {static_cast<char>(Byte(Random)),
                             static_cast<char>(Byte(Random)),
                             static_cast<char>(Byte(Random))};
    auto Draw = [&](void) {
      std::string S(Random() % 8, ' ');
      for (char &Ch : S)
        Ch = Alphabet[Random() % 3];
      return S;
    };
    const std::string X = Draw(), Y = Draw();
    const int i = static_cast<int>(X.size()), j = static_cast<int>(Y.size());
    Check({X, Y, i, j, LCSLengths(X, Y)[i][j], -1});
  }
}

TEST(LCS_PrintTableTest, LabelsCellsAndTrailingSpaces) {
  // Row 2's label is the space of X; unreached cells print as 0.
  const char *X = "A B";
  const char *Y = "AB";
  TestTable T(4, 3, 0);
  LCS(X, Y, 3, 2, &T.Table);
  testing::internal::CaptureStdout();
  LCS_PrintTable(&T.Table, X, Y, 3, 2);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "    A B \n"
                                                    "  0 0 0 \n"
                                                    "A 0 1 0 \n"
                                                    "  0 1 0 \n"
                                                    "B 0 0 2 \n");
}

TEST(LCS_PrintTableTest, EveryShape) {
  struct Shape {
    std::string X, Y, Want;
  };
  // Cell [i][j] holds 10 i + j, so that a cell printed out of place shows.
  const Shape Shapes[] = {
      {"ABCD", "XY", // taller than wide
       "    X Y \n"
       "  0 1 2 \n"
       "A 10 11 12 \n"
       "B 20 21 22 \n"
       "C 30 31 32 \n"
       "D 40 41 42 \n"},
      {"AB", "WXYZ", // wider than tall
       "    W X Y Z \n"
       "  0 1 2 3 4 \n"
       "A 10 11 12 13 14 \n"
       "B 20 21 22 23 24 \n"},
      {"", "XY", // no row but row 0
       "    X Y \n"
       "  0 1 2 \n"},
      {"AB", "", // no column but column 0
       "    \n"
       "  0 \n"
       "A 10 \n"
       "B 20 \n"},
      {"", "", "    \n  0 \n"},
  };
  for (const Shape &C : Shapes) {
    const int LEN_X = static_cast<int>(C.X.size());
    const int LEN_Y = static_cast<int>(C.Y.size());
    SCOPED_TRACE("\"" + C.X + "\" vs \"" + C.Y + "\"");
    TestTable T(LEN_X + 1, LEN_Y + 1, 0);
    for (int i = 0; i <= LEN_X; i++)
      for (int j = 0; j <= LEN_Y; j++)
        T.Cells[i][j] = 10 * i + j;
    testing::internal::CaptureStdout();
    LCS_PrintTable(&T.Table, C.X.c_str(), C.Y.c_str(), LEN_X, LEN_Y);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), C.Want);
  }
}

// Labels are the strings' own bytes, 0x80 and above included, in the
// header as in the rows: %c prints a byte as it is.
TEST(LCS_PrintTableTest, HighBytesAsTheyAre) {
  const std::string X = "\x80\xC3\xFF", Y = "\xE9\x7F\x81\xFE";
  const int LEN_X = static_cast<int>(X.size());
  const int LEN_Y = static_cast<int>(Y.size());
  TestTable T(LEN_X + 1, LEN_Y + 1, 0);
  std::string Want = "    ";
  for (char Ch : Y)
    Want += std::string(1, Ch) + " ";
  Want += "\n";
  for (int i = 0; i <= LEN_X; i++) {
    Want += std::string(1, i == 0 ? ' ' : X[i - 1]) + " ";
    for (int j = 0; j <= LEN_Y; j++)
      Want += "0 ";
    Want += "\n";
  }
  testing::internal::CaptureStdout();
  LCS_PrintTable(&T.Table, X.c_str(), Y.c_str(), LEN_X, LEN_Y);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), Want);
}

TEST(LCS_PrintTableTest, PrintsValuesAtNaturalWidth) {
  TestTable T(2, 2, 0);
  T.Cells[1][1] = 12;
  T.Cells[0][1] = -3;
  testing::internal::CaptureStdout();
  LCS_PrintTable(&T.Table, "x", "y", 1, 1);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "    y \n"
                                                    "  0 -3 \n"
                                                    "x 0 12 \n");
}

TEST(LCSDemoDeathTest, OutOfMemoryExitsWithMessage) {
  // The first allocation is the row-pointer array, the later ones rows.
  for (int Successes : {0, 1, 7, 14}) {
    SCOPED_TRACE("failing after " + std::to_string(Successes));
    EXPECT_EXIT(
        {
          // The message takes the running program's name; here it is set.
          program_invocation_short_name = const_cast<char *>("LCSDemo");
          FailMallocAfter(Successes);
          LCSDemoMain();
        },
        testing::ExitedWithCode(EXIT_FAILURE), "^LCSDemo: out of memory\n$");
  }
}

} // namespace
