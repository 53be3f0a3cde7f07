#ifndef LCS_STEPS_H
#define LCS_STEPS_H

// The explorer's LCS, step by step, three ways on the same strings, each
// recorded as compiled: the program's own plain recursion, call by call;
// the recursion that reads the table before it recurses, and the table
// filled row by row (LCSWays.h). Each leaves a table laid out as LCSDemo
// lays out its own, and each run is a list of steps (LCSStep.h) that one
// stepper plays.

#include <string>
#include <vector>

#include "LCSModel.h"
#include "LCSRecorder.h"
#include "LCSStep.h"
#include "LCSWays.h"

// The most calls of the plain recursion a run may make for a stepper to
// play it: the bound the explorer gives RecordLCSSteps.
constexpr double LCSStepsMaxCalls = 1000000;

// Which of LCS's three branches a call at [i][j] takes.
enum LCSBranch {
  LCSBranchEmpty,    // i or j is 0: writes 0
  LCSBranchMatch,    // the last characters match: the diagonal plus 1
  LCSBranchTwoCalls, // A from [i - 1][j], B from [i][j - 1], the larger
};

// Returns the branch a call at [i][j] takes on X and Y.
LCSBranch LCSBranchOf(const std::string &X, const std::string &Y, int i, int j);

// Where a frame is at a step.
enum LCSPart {
  LCSPartEntered,   // just called
  LCSPartDiagonal,  // in its call on [i - 1][j - 1] (the match)
  LCSPartA,         // in its call on [i - 1][j]
  LCSPartB,         // in its call on [i][j - 1]
  LCSPartReturning, // writing its cell (0, the diagonal plus 1, the larger)
  LCSPartReusing,   // returning the value its cell already held
};

struct LCSFrame {
  int i, j;
  LCSBranch Branch;
  LCSPart Part;
};

// A frame as LCSStackInts writes it out: LCSFrameInts ints, each field at
// its index.
enum LCSFrameField {
  LCSFrameI,
  LCSFrameJ,
  LCSFrameBranch, // an LCSBranch
  LCSFramePart,   // an LCSPart
  LCSFrameInts,
};

// Returns the call stack during step k of Steps, outermost first: the
// frames entered at or before k and returning at or after it, so that the
// last is step k's own (none for a fill). Walks step k's parents: as many
// steps as frames.
std::vector<LCSFrame> LCSStackAt(const std::vector<LCSStep> &Steps, size_t k,
                                 const std::string &X, const std::string &Y);

// Writes LCSStackAt's frames into Out, LCSFrameInts ints a frame, and
// returns the frames; Out has room for |X| + |Y| + 1 frames, the deepest
// the recursion goes.
int LCSStackInts(const std::vector<LCSStep> &Steps, size_t k,
                 const std::string &X, const std::string &Y, int *Out);

// What RecordLCSSteps did.
struct LCSStepsRecording {
  LCSCount Calls;          // the plain recursion's calls, by its rule
  bool Run;                // false when Calls is over the bound: nothing run
  LCSRecordingFault Fault; // how the run broke a recording's rule, if it did
};

// Records LCSDC.cpp's LCS, as compiled, from the full lengths of X and Y
// over T (laid out for X and Y, as LCSDemo prepares it or marked), into
// Steps: each entry and each return. Runs nothing when the plain recursion
// would make more than MaxCalls calls; adds no step when the run breaks a
// rule of a recording (LCSRecorder.h).
LCSStepsRecording RecordLCSSteps(const std::string &X, const std::string &Y,
                                 double MaxCalls, MarkedTable &T,
                                 std::vector<LCSStep> &Steps);

// What a cell of the memoised recursion's table holds until it is computed.
constexpr int LCSNotComputed = LCS_NOT_COMPUTED;

// Records LCS_Memoised from the full lengths of X and Y over T (laid out
// for X and Y, every cell at LCSNotComputed; cells never reached keep it),
// appending its calls, returns and reuses to Steps; returns what it
// returned and how its recording ended.
LCSRecording MemoisedLCS(const std::string &X, const std::string &Y,
                         MarkedTable &T, std::vector<LCSStep> &Steps);

// Records LCS_RowByRow over T (laid out for X and Y), appending a fill step
// per cell to Steps; returns what it returned and how its recording ended.
LCSRecording RowByRowLCS(const std::string &X, const std::string &Y,
                         MarkedTable &T, std::vector<LCSStep> &Steps);

struct LCSCell {
  int i, j;
};

// One longest common subsequence and the cells it was read from.
struct LCSTrace {
  std::string Characters;
  std::vector<LCSCell> Path; // from [|X|][|Y|] to row or column 0
};

// Returns one longest common subsequence of X and Y, traced back from the
// bottom-right cell of T as LCS or either other way left it.
LCSTrace TraceLCS(const std::string &X, const std::string &Y,
                  const MarkedTable &T);

#endif
