// The explorer's LCS step by step: the run of LCSDC.cpp's LCS as compiled,
// recorded call by call, against the recursion's rule and the program's own
// LCS; the explorer's memoised and row-by-row ways; the traceback.
#include "LCSSteps.h"

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LCSDC.h"
#include "LCSDC_support.h"

// Frames compare and print by their fields (found by argument lookup).
static bool operator==(const LCSFrame &A, const LCSFrame &B) {
  return A.i == B.i && A.j == B.j && A.Branch == B.Branch && A.Part == B.Part;
}

static void PrintTo(const LCSFrame &F, std::ostream *Out) {
  *Out << "[" << F.i << "][" << F.j << "] branch " << F.Branch << " part "
       << F.Part;
}

// Steps likewise.
static bool operator==(const LCSStep &A, const LCSStep &B) {
  return A.Kind == B.Kind && A.i == B.i && A.j == B.j && A.Depth == B.Depth &&
         A.Value == B.Value && A.Parent == B.Parent;
}

static void PrintTo(const LCSStep &S, std::ostream *Out) {
  static const char *const Kinds[] = {"call", "return", "reuse", "fill"};
  *Out << (S.Kind >= 0 && S.Kind < 4 ? Kinds[S.Kind] : "kind?") << " [" << S.i
       << "][" << S.j << "] depth " << S.Depth << " value " << S.Value
       << " parent " << S.Parent;
}

namespace {

using Grid = std::vector<std::vector<int>>;

int Length(const std::string &S) { return static_cast<int>(S.size()); }

// Whether a recording ran and kept every rule.
bool Recorded(const LCSStepsRecording &R) {
  return R.Run && R.Fault == LCSRecordingWhole;
}

// The program's own LCS from the full lengths, on a table set to Marker.
TestTable ProgramTable(const std::string &X, const std::string &Y, int Marker) {
  TestTable T(X, Y, Marker);
  LCS(X.c_str(), Y.c_str(), Length(X), Length(Y), &T.Table);
  return T;
}

// n bytes drawn from a few letters and bytes of 0x80 and above.
std::string RandomBytes(size_t n, std::mt19937 &Random) {
  const char Alphabet[] = {'A', 'B', '\x80', '\xC3', '\xE9', '\xFF'};
  std::string S(n, ' ');
  for (char &Ch : S)
    Ch = Alphabet[Random() % sizeof Alphabet];
  return S;
}

struct Pair {
  std::string X, Y;
};

// Identical, sharing nothing, empty sides, bytes of 0x80 and above, and
// random pairs of both kinds, each small enough to record.
std::vector<Pair> Pairs(void) {
  std::vector<Pair> P = {{"ABCDE", "ABCDE"},
                         {"ABCD", "WXYZ"},
                         {"", "ABC"},
                         {"ABC", ""},
                         {"", ""},
                         {"\xC3\xA9t\xC3\xA9", "\xE2\x82\xAC\xC3\xA9t\xC3\xA9"},
                         {"\x80\xFF\x80", "\xFF\x80\xFF\x7F"},
                         {"GOOD", "GUTEN"}};
  std::mt19937 Random(21);
  for (int Round = 0; Round < 40; Round++) {
    P.push_back({RandomString(Random() % 8, 4, Random),
                 RandomString(Random() % 8, 4, Random)});
    P.push_back(
        {RandomBytes(Random() % 8, Random), RandomBytes(Random() % 8, Random)});
  }
  return P;
}

std::string Name(const Pair &P) {
  std::string Out;
  for (const std::string *S : {&P.X, &P.Y}) {
    Out += Out.empty() ? "\"" : " vs \"";
    for (unsigned char Ch : *S) {
      static const char Hex[] = "0123456789ABCDEF";
      if (Ch >= 0x20 && Ch < 0x7F)
        Out += static_cast<char>(Ch);
      else
        Out += std::string("\\x") + Hex[Ch >> 4] + Hex[Ch & 15];
    }
    Out += "\"";
  }
  return Out;
}

// The cells, in the order its calls are made, that a frame at [i][j] calls.
std::vector<std::pair<int, int>> Callees(const Pair &P, int i, int j) {
  switch (LCSBranchOf(P.X, P.Y, i, j)) {
  case LCSBranchEmpty:
    return {};
  case LCSBranchMatch:
    return {{i - 1, j - 1}};
  case LCSBranchTwoCalls:
    break;
  }
  return {{i - 1, j}, {i, j - 1}};
}

// Checks that the steps nest as calls do: each call at the depth of the
// calls open, each return that of the innermost open call, at the same cell
// and depth, and each frame calling exactly the cells its branch calls, in
// order. A return of the plain recursion or the memoised one is where the
// callee list must be complete; a reuse calls nothing.
void CheckNesting(const Pair &P, const std::vector<LCSStep> &Steps) {
  struct Open {
    const LCSStep *Call;
    std::vector<std::pair<int, int>> Called;
  };
  std::vector<Open> Stack;
  for (size_t k = 0; k < Steps.size(); k++) {
    const LCSStep &S = Steps[k];
    SCOPED_TRACE("step " + std::to_string(k));
    if (S.Kind == LCSStepCall) {
      ASSERT_EQ(S.Depth, static_cast<int>(Stack.size()));
      if (!Stack.empty())
        Stack.back().Called.push_back({S.i, S.j});
      Stack.push_back({&S, {}});
      continue;
    }
    ASSERT_FALSE(Stack.empty()) << "a return with no call open";
    const LCSStep &Call = *Stack.back().Call;
    EXPECT_EQ(S.i, Call.i);
    EXPECT_EQ(S.j, Call.j);
    EXPECT_EQ(S.Depth, Call.Depth);
    using Cells = std::vector<std::pair<int, int>>;
    EXPECT_EQ(Stack.back().Called,
              S.Kind == LCSStepReuse ? Cells{} : Callees(P, S.i, S.j))
        << "the calls of [" << S.i << "][" << S.j << "]";
    Stack.pop_back();
  }
  EXPECT_TRUE(Stack.empty()) << "calls never returned";
  ASSERT_FALSE(Steps.empty());
  EXPECT_EQ(Steps.front().Kind, LCSStepCall);
  EXPECT_EQ(Steps.front().i, Length(P.X));
  EXPECT_EQ(Steps.front().j, Length(P.Y));
}

// Returns how many steps of Kind each cell has.
Grid Tally(const Pair &P, const std::vector<LCSStep> &Steps, int Kind) {
  Grid N(P.X.size() + 1, std::vector<int>(P.Y.size() + 1, 0));
  for (const LCSStep &S : Steps)
    if (S.Kind == Kind)
      N[S.i][S.j]++;
  return N;
}

TEST(RecordLCSStepsTest, RecordsTheCompiledRun) {
  for (const Pair &P : Pairs()) {
    SCOPED_TRACE(Name(P));
    for (int Marker : {0, -7}) {
      TestTable T(P.X, P.Y, Marker);
      std::vector<LCSStep> Steps;
      ASSERT_TRUE(Recorded(RecordLCSSteps(P.X, P.Y, 1e6, T, Steps)));
      CheckNesting(P, Steps);

      // Each cell returns as often as the rule says the plain recursion
      // computes it, and there are as many entries as returns.
      const Visits Rule = VisitsByRule(P.X, P.Y);
      const Grid Returns = Tally(P, Steps, LCSStepReturn);
      size_t Calls = 0, Returned = 0;
      for (const LCSStep &S : Steps) {
        Calls += S.Kind == LCSStepCall;
        Returned += S.Kind == LCSStepReturn;
      }
      EXPECT_EQ(Calls, Total(Rule));
      EXPECT_EQ(Returned, Total(Rule));
      for (size_t i = 0; i < Rule.size(); i++)
        for (size_t j = 0; j < Rule[i].size(); j++)
          EXPECT_EQ(static_cast<uint64_t>(Returns[i][j]), Rule[i][j])
              << "returns at [" << i << "][" << j << "]";

      // The table is the program's own, and each return's value the cell's
      // final value, its prefixes' LCS length.
      EXPECT_EQ(T.Cells, ProgramTable(P.X, P.Y, Marker).Cells);
      const Grid L = LCSLengths(P.X, P.Y);
      for (const LCSStep &S : Steps)
        if (S.Kind == LCSStepReturn) {
          EXPECT_EQ(S.Value, T.Cells[S.i][S.j]);
          EXPECT_EQ(S.Value, L[S.i][S.j]);
        }
      EXPECT_EQ(Steps.back().Value, L[P.X.size()][P.Y.size()]);
    }
  }
}

TEST(RecordLCSStepsTest, RefusesOverTheBound) {
  // Identical strings of length 5 make 6 calls.
  const std::string S = "ABCDE";
  std::vector<LCSStep> Steps;
  TestTable Fits(S, S, 0);
  EXPECT_TRUE(Recorded(RecordLCSSteps(S, S, 6, Fits, Steps)));
  EXPECT_EQ(Steps.size(), 12u);

  Steps.clear();
  TestTable Over(S, S, -7);
  EXPECT_FALSE(RecordLCSSteps(S, S, 5, Over, Steps).Run);
  EXPECT_TRUE(Steps.empty());
  EXPECT_EQ(Over.Cells, TestTable(S, S, -7).Cells) << "nothing is run";

  // LCSDemo's own strings are stepped whole; the shortest equal strings
  // sharing nothing over the bound (2 C(2n, n) - 1 calls) are not.
  const StringPair Demo = LCSDemoStrings();
  TestTable Table(Demo.X, Demo.Y, 0);
  const LCSStepsRecording Whole =
      RecordLCSSteps(Demo.X, Demo.Y, LCSStepsMaxCalls, Table, Steps);
  EXPECT_TRUE(Recorded(Whole));
  EXPECT_EQ(DecimalOf(2 * Whole.Calls), DecimalOf(Steps.size()));
  Steps.clear();
  int n = 1;
  while (2 * BinomialByPascal(2 * n, n) - 1 <= LCSStepsMaxCalls)
    n++;
  const std::string A(n, 'A'), B(n, 'B');
  TestTable Far(A, B, 0);
  EXPECT_FALSE(RecordLCSSteps(A, B, LCSStepsMaxCalls, Far, Steps).Run);
  EXPECT_TRUE(Steps.empty());
}

// Run or not, the recording gives the calls by the rule, exactly: n + 1 for
// identical strings, 2 C(m + n, n) - 1 for strings sharing nothing, far
// past 2^53 for the explorer's longest strings.
TEST(RecordLCSStepsTest, GivesTheCallsExactly) {
  for (int n : {0, 3, LCSMaxStringBytes}) {
    const std::string S(n, 'A');
    TestTable T(S, S, 0);
    std::vector<LCSStep> Steps;
    const LCSStepsRecording R = RecordLCSSteps(S, S, 1e6, T, Steps);
    EXPECT_TRUE(Recorded(R));
    EXPECT_EQ(DecimalOf(R.Calls), DecimalOf(n + 1)) << "n = " << n;
  }
  const int Longest = LCSMaxStringBytes;
  const int Lengths[][2] = {{2, 3}, {40, 40}, {Longest, Longest}, {1, Longest}};
  for (const auto &L : Lengths) {
    const std::string X(L[0], 'A'), Y(L[1], 'B');
    TestTable T(X, Y, 0);
    std::vector<LCSStep> Steps;
    const LCSStepsRecording R =
        RecordLCSSteps(X, Y, LCSStepsMaxCalls, T, Steps);
    const LCSCount Want = 2 * BinomialByPascal(L[0] + L[1], L[1]) - 1;
    EXPECT_EQ(DecimalOf(R.Calls), DecimalOf(Want))
        << "m = " << L[0] << ", n = " << L[1];
    EXPECT_EQ(R.Run, Want <= LCSStepsMaxCalls);
  }
}

// The steps a recording of LCS on P from [i][j] holds, read off the
// recursion's definition: the call's entry (its cell, its depth, the index
// of its caller's entry), the steps of its calls (the diagonal when the
// last characters match, else the cell above, then the cell to the left),
// then its return with the prefixes' LCS length.
int Recursion(const Pair &P, int i, int j, int Depth, int Parent,
              std::vector<LCSStep> &Steps) {
  const int Call = static_cast<int>(Steps.size());
  Steps.push_back({LCSStepCall, i, j, Depth, 0, Parent});
  int Value = 0;
  if (i > 0 && j > 0) {
    if (P.X[i - 1] == P.Y[j - 1]) {
      Value = Recursion(P, i - 1, j - 1, Depth + 1, Call, Steps) + 1;
    } else {
      const int Above = Recursion(P, i - 1, j, Depth + 1, Call, Steps);
      const int Left = Recursion(P, i, j - 1, Depth + 1, Call, Steps);
      Value = Above > Left ? Above : Left;
    }
  }
  Steps.push_back({LCSStepReturn, i, j, Depth, Value, Call});
  return Value;
}

std::vector<LCSStep> RecursionSteps(const Pair &P) {
  std::vector<LCSStep> Steps;
  Recursion(P, Length(P.X), Length(P.Y), 0, -1, Steps);
  return Steps;
}

void ExpectSteps(const std::vector<LCSStep> &Steps,
                 const std::vector<LCSStep> &Want) {
  ASSERT_EQ(Steps.size(), Want.size());
  for (size_t k = 0; k < Steps.size(); k++)
    ASSERT_EQ(Steps[k], Want[k]) << "step " << k;
}

// Runs recorded one after another, each into its steps of its own: each
// holds its own run's steps, kind, cell, depth, value and parent as the
// recursion makes them, and no other run's; a later run leaves an earlier
// one's steps as they were.
TEST(RecordLCSStepsTest, EachRunRecordsItsOwn) {
  const std::vector<Pair> Runs = Pairs();
  std::vector<std::vector<LCSStep>> Steps(Runs.size());
  for (size_t r = 0; r < Runs.size(); r++) {
    const Pair &P = Runs[r];
    SCOPED_TRACE("run " + std::to_string(r) + ": " + Name(P));
    TestTable T(P.X, P.Y, r % 2 == 0 ? 0 : -7);
    ASSERT_TRUE(Recorded(RecordLCSSteps(P.X, P.Y, 1e6, T, Steps[r])));
    ExpectSteps(Steps[r], RecursionSteps(P));
  }
  for (size_t r = 0; r < Runs.size(); r++) {
    SCOPED_TRACE("run " + std::to_string(r) +
                 " after the others: " + Name(Runs[r]));
    ExpectSteps(Steps[r], RecursionSteps(Runs[r]));
  }
}

struct Frames {
  size_t Step;
  std::vector<LCSFrame> Want;
};

TEST(LCSStackAtTest, FramesOfTheRecordedRun) {
  // "A" vs "B": [1][1] calls A on [0][1], then B on [1][0], then takes the
  // larger. "AB" vs "B": [2][1] matches and calls its diagonal [1][0].
  const struct {
    Pair P;
    std::vector<Frames> Stacks;
  } Cases[] = {
      {{"A", "B"},
       {{0, {{1, 1, LCSBranchTwoCalls, LCSPartEntered}}},
        {1,
         {{1, 1, LCSBranchTwoCalls, LCSPartA},
          {0, 1, LCSBranchEmpty, LCSPartEntered}}},
        {2,
         {{1, 1, LCSBranchTwoCalls, LCSPartA},
          {0, 1, LCSBranchEmpty, LCSPartReturning}}},
        {3,
         {{1, 1, LCSBranchTwoCalls, LCSPartB},
          {1, 0, LCSBranchEmpty, LCSPartEntered}}},
        {4,
         {{1, 1, LCSBranchTwoCalls, LCSPartB},
          {1, 0, LCSBranchEmpty, LCSPartReturning}}},
        {5, {{1, 1, LCSBranchTwoCalls, LCSPartReturning}}}}},
      {{"AB", "B"},
       {{0, {{2, 1, LCSBranchMatch, LCSPartEntered}}},
        {1,
         {{2, 1, LCSBranchMatch, LCSPartDiagonal},
          {1, 0, LCSBranchEmpty, LCSPartEntered}}},
        {2,
         {{2, 1, LCSBranchMatch, LCSPartDiagonal},
          {1, 0, LCSBranchEmpty, LCSPartReturning}}},
        {3, {{2, 1, LCSBranchMatch, LCSPartReturning}}}}},
  };
  for (const auto &C : Cases) {
    SCOPED_TRACE(Name(C.P));
    TestTable T(C.P.X, C.P.Y, 0);
    std::vector<LCSStep> Steps;
    ASSERT_TRUE(Recorded(RecordLCSSteps(C.P.X, C.P.Y, 1e6, T, Steps)));
    ASSERT_EQ(Steps.size(), C.Stacks.size());
    for (const Frames &F : C.Stacks)
      EXPECT_EQ(LCSStackAt(Steps, F.Step, C.P.X, C.P.Y), F.Want)
          << "step " << F.Step;
  }
}

TEST(LCSStackAtTest, FramesOfTheMemoisedRun) {
  // "AB" vs "CD": [2][2] calls A on [1][2], which computes [1][1]; then B
  // on [2][1], whose A call finds [1][1] computed.
  const Pair P{"AB", "CD"};
  TestTable T(P.X, P.Y, LCSNotComputed);
  std::vector<LCSStep> Steps;
  ASSERT_EQ(MemoisedLCS(P.X, P.Y, T, Steps).Fault, LCSRecordingWhole);
  const auto Reuse =
      std::find_if(Steps.begin(), Steps.end(),
                   [](const LCSStep &S) { return S.Kind == LCSStepReuse; });
  ASSERT_NE(Reuse, Steps.end());
  const std::vector<LCSFrame> Want = {
      {2, 2, LCSBranchTwoCalls, LCSPartB},
      {2, 1, LCSBranchTwoCalls, LCSPartA},
      {1, 1, LCSBranchTwoCalls, LCSPartReusing}};
  EXPECT_EQ(LCSStackAt(Steps, Reuse - Steps.begin(), P.X, P.Y), Want);
}

TEST(LCSStackAtTest, NoFramesWhileFilling) {
  TestTable T("AB", "BA", 0);
  std::vector<LCSStep> Steps;
  ASSERT_EQ(RowByRowLCS("AB", "BA", T, Steps).Fault, LCSRecordingWhole);
  for (size_t k = 0; k < Steps.size(); k++)
    EXPECT_TRUE(LCSStackAt(Steps, k, "AB", "BA").empty()) << "step " << k;
}

// The open calls during step k, outermost first, by scanning steps 0 to k:
// each call opens one, each return or reuse closes the innermost.
std::vector<int> OpenByRescan(const std::vector<LCSStep> &Steps, size_t k) {
  std::vector<int> Open;
  for (size_t s = 0; s <= k; s++) {
    if (Steps[s].Kind == LCSStepCall)
      Open.push_back(static_cast<int>(s));
    else if (Steps[s].Kind != LCSStepFill && s < k && !Open.empty())
      Open.pop_back();
  }
  return Open;
}

// The call steps from step k's own outwards by their parents, outermost
// first; no more than the run has steps.
std::vector<int> OpenByParents(const std::vector<LCSStep> &Steps, size_t k) {
  std::vector<int> Chain;
  int s = Steps[k].Kind == LCSStepCall ? static_cast<int>(k) : Steps[k].Parent;
  if (Steps[k].Kind == LCSStepFill)
    s = -1;
  for (; s >= 0 && Chain.size() <= Steps.size(); s = Steps[s].Parent)
    Chain.insert(Chain.begin(), s);
  return Chain;
}

// Each way's steps on P, the table set up as the page's module sets it.
std::vector<std::vector<LCSStep>> EveryWay(const Pair &P) {
  std::vector<std::vector<LCSStep>> Ways(3);
  TestTable Plain(P.X, P.Y, LCSNotComputed);
  EXPECT_TRUE(Recorded(RecordLCSSteps(P.X, P.Y, 1e6, Plain, Ways[0])));
  TestTable Memoised(P.X, P.Y, LCSNotComputed);
  EXPECT_EQ(MemoisedLCS(P.X, P.Y, Memoised, Ways[1]).Fault, LCSRecordingWhole);
  TestTable Rows(P.X, P.Y, LCSNotComputed);
  EXPECT_EQ(RowByRowLCS(P.X, P.Y, Rows, Ways[2]).Fault, LCSRecordingWhole);
  return Ways;
}

TEST(LCSStepParentTest, ParentsWalkTheStackARescanFinds) {
  for (const Pair &P : Pairs()) {
    SCOPED_TRACE(Name(P));
    for (const std::vector<LCSStep> &Steps : EveryWay(P)) {
      for (size_t k = 0; k < Steps.size(); k++) {
        SCOPED_TRACE("step " + std::to_string(k));
        const LCSStep &S = Steps[k];
        const std::vector<int> Open = OpenByRescan(Steps, k);
        ASSERT_EQ(OpenByParents(Steps, k), Open);
        if (S.Kind == LCSStepFill) {
          EXPECT_EQ(S.Parent, -1);
          EXPECT_TRUE(LCSStackAt(Steps, k, P.X, P.Y).empty());
          continue;
        }
        // The depth is the chain's length; a return or a reuse names its
        // own call, at its cell and depth, and a call its caller, earlier.
        EXPECT_EQ(S.Depth + 1, static_cast<int>(Open.size()));
        ASSERT_GE(S.Parent, S.Kind == LCSStepCall ? -1 : 0);
        ASSERT_LT(S.Parent, static_cast<int>(k));
        if (S.Kind != LCSStepCall) {
          const LCSStep &Call = Steps[S.Parent];
          EXPECT_EQ(Call.Kind, LCSStepCall);
          EXPECT_EQ(Call.i, S.i);
          EXPECT_EQ(Call.j, S.j);
          EXPECT_EQ(Call.Depth, S.Depth);
        }
        // The stack's frames are the open calls' cells.
        const std::vector<LCSFrame> Stack = LCSStackAt(Steps, k, P.X, P.Y);
        ASSERT_EQ(Stack.size(), Open.size());
        for (size_t f = 0; f < Stack.size(); f++) {
          EXPECT_EQ(Stack[f].i, Steps[Open[f]].i) << "frame " << f;
          EXPECT_EQ(Stack[f].j, Steps[Open[f]].j) << "frame " << f;
        }
      }
    }
  }
}

// LCSStackInts writes LCSStackAt's frames, each field where LCSFrameField
// puts it, and nothing past them.
TEST(LCSStackIntsTest, WritesTheFramesFieldByField) {
  for (const Pair &P : Pairs()) {
    SCOPED_TRACE(Name(P));
    const int Room = (Length(P.X) + Length(P.Y) + 1) * LCSFrameInts;
    for (const std::vector<LCSStep> &Steps : EveryWay(P)) {
      for (size_t k = 0; k < Steps.size(); k++) {
        std::vector<int> Out(Room + LCSFrameInts, -99);
        const int Frames = LCSStackInts(Steps, k, P.X, P.Y, Out.data());
        const std::vector<LCSFrame> Stack = LCSStackAt(Steps, k, P.X, P.Y);
        ASSERT_EQ(Frames, static_cast<int>(Stack.size()));
        for (int f = 0; f < Frames; f++) {
          const int *F = &Out[f * LCSFrameInts];
          EXPECT_EQ(F[LCSFrameI], Stack[f].i);
          EXPECT_EQ(F[LCSFrameJ], Stack[f].j);
          EXPECT_EQ(F[LCSFrameBranch], Stack[f].Branch);
          EXPECT_EQ(F[LCSFramePart], Stack[f].Part);
        }
        for (size_t n = Frames * LCSFrameInts; n < Out.size(); n++)
          ASSERT_EQ(Out[n], -99) << "step " << k << ": written past its frames";
      }
    }
  }
}

TEST(MemoisedLCSTest, ComputesEachReachedCellOnce) {
  for (const Pair &P : Pairs()) {
    SCOPED_TRACE(Name(P));
    TestTable T(P.X, P.Y, LCSNotComputed);
    std::vector<LCSStep> Steps;
    const LCSRecording R = MemoisedLCS(P.X, P.Y, T, Steps);
    ASSERT_EQ(R.Fault, LCSRecordingWhole);
    EXPECT_EQ(R.Result,
              ProgramTable(P.X, P.Y, 0).Cells[P.X.size()][P.Y.size()]);
    CheckNesting(P, Steps);

    // It reaches the cells the plain recursion reaches, computes each once,
    // and takes a cell from the table only once it is computed.
    const Visits Rule = VisitsByRule(P.X, P.Y);
    const Grid Computed = Tally(P, Steps, LCSStepReturn);
    const Grid L = LCSLengths(P.X, P.Y);
    for (size_t i = 0; i <= P.X.size(); i++)
      for (size_t j = 0; j <= P.Y.size(); j++) {
        EXPECT_EQ(Computed[i][j], Rule[i][j] > 0 ? 1 : 0)
            << "computations of [" << i << "][" << j << "]";
        EXPECT_EQ(T.Cells[i][j], Rule[i][j] > 0 ? L[i][j] : LCSNotComputed)
            << "cell [" << i << "][" << j << "]";
      }
    Grid Done(P.X.size() + 1, std::vector<int>(P.Y.size() + 1, 0));
    for (const LCSStep &S : Steps) {
      if (S.Kind == LCSStepReuse) {
        EXPECT_TRUE(Done[S.i][S.j])
            << "reused [" << S.i << "][" << S.j << "] before it was computed";
      }
      if (S.Kind == LCSStepReturn || S.Kind == LCSStepReuse) {
        EXPECT_EQ(S.Value, L[S.i][S.j]);
      }
      Done[S.i][S.j] |= S.Kind == LCSStepReturn;
    }
  }
}

TEST(RowByRowLCSTest, FillsEveryCellOnceRowByRow) {
  for (const Pair &P : Pairs()) {
    SCOPED_TRACE(Name(P));
    TestTable T(P.X, P.Y, -7);
    std::vector<LCSStep> Steps;
    const LCSRecording R = RowByRowLCS(P.X, P.Y, T, Steps);
    ASSERT_EQ(R.Fault, LCSRecordingWhole);
    EXPECT_EQ(R.Result,
              ProgramTable(P.X, P.Y, 0).Cells[P.X.size()][P.Y.size()]);
    EXPECT_EQ(T.Cells, LCSLengths(P.X, P.Y));

    // One fill a cell, row by row, each at depth 0 with the value it left.
    const int Columns = Length(P.Y) + 1;
    ASSERT_EQ(Steps.size(), (P.X.size() + 1) * (P.Y.size() + 1));
    for (size_t k = 0; k < Steps.size(); k++) {
      const LCSStep &S = Steps[k];
      EXPECT_EQ(S.Kind, LCSStepFill);
      EXPECT_EQ(S.i, static_cast<int>(k) / Columns) << "step " << k;
      EXPECT_EQ(S.j, static_cast<int>(k) % Columns) << "step " << k;
      EXPECT_EQ(S.Depth, 0);
      EXPECT_EQ(S.Value, T.Cells[S.i][S.j]);
    }
  }
}

// Checks that Trace is a longest common subsequence of P read off a path
// of cells that Reached allows, each step the one its cell's characters
// call for.
void CheckTrace(const Pair &P, const LCSTrace &Trace, const Visits &Reached) {
  const int Want = LCSLengths(P.X, P.Y)[P.X.size()][P.Y.size()];
  EXPECT_EQ(Length(Trace.Characters), Want);
  for (const std::string *S : {&P.X, &P.Y}) {
    size_t At = 0;
    for (char Ch : Trace.Characters) {
      At = S->find(Ch, At);
      ASSERT_NE(At, std::string::npos) << "not a subsequence of both";
      At++;
    }
  }
  ASSERT_FALSE(Trace.Path.empty());
  EXPECT_EQ(Trace.Path.front().i, Length(P.X));
  EXPECT_EQ(Trace.Path.front().j, Length(P.Y));
  EXPECT_TRUE(Trace.Path.back().i == 0 || Trace.Path.back().j == 0);
  std::string Read;
  for (size_t k = 0; k < Trace.Path.size(); k++) {
    const LCSCell C = Trace.Path[k];
    EXPECT_GT(Reached[C.i][C.j], 0u)
        << "[" << C.i << "][" << C.j << "] was never reached";
    if (k + 1 == Trace.Path.size())
      break;
    const LCSCell Next = Trace.Path[k + 1];
    if (LCSBranchOf(P.X, P.Y, C.i, C.j) == LCSBranchMatch) {
      EXPECT_TRUE(Next.i == C.i - 1 && Next.j == C.j - 1);
      Read.insert(Read.begin(), P.X[C.i - 1]);
    } else {
      EXPECT_TRUE((Next.i == C.i - 1 && Next.j == C.j) ||
                  (Next.i == C.i && Next.j == C.j - 1))
          << "from [" << C.i << "][" << C.j << "]";
    }
  }
  EXPECT_EQ(Read, Trace.Characters);
}

TEST(TraceLCSTest, ALongestCommonSubsequenceThroughReachedCells) {
  for (const Pair &P : Pairs()) {
    SCOPED_TRACE(Name(P));
    const Visits Reached = VisitsByRule(P.X, P.Y);
    // On the table the program's LCS leaves, cells never reached marked.
    CheckTrace(P, TraceLCS(P.X, P.Y, ProgramTable(P.X, P.Y, -7)), Reached);

    std::vector<LCSStep> Steps;
    TestTable Memoised(P.X, P.Y, LCSNotComputed);
    ASSERT_EQ(MemoisedLCS(P.X, P.Y, Memoised, Steps).Fault, LCSRecordingWhole);
    CheckTrace(P, TraceLCS(P.X, P.Y, Memoised), Reached);
  }
}

TEST(TraceLCSTest, LCSDemosStrings) {
  const StringPair Demo = LCSDemoStrings();
  const Pair P{Demo.X, Demo.Y};
  CheckTrace(P, TraceLCS(P.X, P.Y, ProgramTable(P.X, P.Y, -7)),
             VisitsByRule(P.X, P.Y));
}

} // namespace
