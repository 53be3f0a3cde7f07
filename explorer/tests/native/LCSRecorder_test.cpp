// The recording's rules, each broken on purpose: LCSRecorder.cpp built with
// an LCS of this test's own in place of LCSDC.cpp's, which plays a scripted
// sequence of entries and writes through the recorder's entry point and the
// recorded table, so that each rule of a run's shape can be broken alone.
#include "LCSRecorder.h"

#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "RecordedTable.h"

namespace {

// One event of a scripted run: an entry into LCS, or a write of Value into
// cell [i][j] through the table.
struct Event {
  bool Entry;
  int i, j, Value;
};
const Event Enter = {true, 0, 0, 0};
Event Write(int i, int j, int Value = 0) { return {false, i, j, Value}; }

const std::vector<Event> *Script = nullptr;

} // namespace

// Stands in for LCSDC.cpp's LCS in this build: plays the script.
int LCS(const char *, const char *, int, int, LCSTable *Table) {
  for (const Event &E : *Script) {
    if (E.Entry)
      LCSStepEntered();
    else
      Table->Data[E.i][E.j] = E.Value;
  }
  return 0;
}

namespace {

struct Case {
  std::string Name;
  int LEN_X, LEN_Y;
  std::vector<Event> Events;
  LCSRecordingFault Want;
};

// Runs the script of C over a table of its size, and returns how the
// recording ended. The table has a row to spare before row 0, and each row
// a cell before column 0, so that a script may write row or column -1.
LCSRecordingFault Play(const Case &C, std::vector<LCSStep> &Steps) {
  std::vector<std::vector<int>> Cells(C.LEN_X + 2,
                                      std::vector<int>(C.LEN_Y + 2, 0));
  std::vector<int *> Rows;
  for (std::vector<int> &Row : Cells)
    Rows.push_back(Row.data() + 1);
  Script = &C.Events;
  const LCSRecording R =
      RunRecordedLCS("", "", C.LEN_X, C.LEN_Y, Rows.data() + 1, Steps);
  Script = nullptr;
  return R.Fault;
}

// "A" against "B": [1][1] calls [0][1] and [1][0], each its own cell.
const std::vector<Event> Whole = {Enter, Enter,       Write(0, 1),
                                  Enter, Write(1, 0), Write(1, 1)};

TEST(LCSRecorderTest, EachBrokenRuleIsNamed) {
  const Case Cases[] = {
      {"whole", 1, 1, Whole, LCSRecordingWhole},
      {"no call at all", 1, 1, {}, LCSRecordingNoCall},
      {"a write before any call",
       1,
       1,
       {Write(1, 1)},
       LCSRecordingWriteWithNoCall},
      {"the first call writing twice",
       0,
       0,
       {Enter, Write(0, 0), Write(0, 0)},
       LCSRecordingWriteWithNoCall},
      {"the first call writing another cell",
       1,
       1,
       {Enter, Write(0, 1)},
       LCSRecordingNotOwnCell},
      {"a callee writing twice",
       1,
       1,
       {Enter, Enter, Write(0, 1), Write(0, 1), Write(1, 1)},
       LCSRecordingNotOwnCell},
      {"a callee two steps away",
       2,
       2,
       {Enter, Enter, Write(0, 2), Write(2, 2)},
       LCSRecordingNotOwnCell},
      {"a callee outside the table",
       1,
       0,
       {Enter, Enter, Write(1, -1), Write(1, 0)},
       LCSRecordingNotOwnCell},
      {"a callee above the table",
       0,
       1,
       {Enter, Enter, Write(-1, 1), Write(0, 1)},
       LCSRecordingNotOwnCell},
      {"a callee on its caller's own cell",
       1,
       1,
       {Enter, Enter, Write(1, 1), Write(1, 1)},
       LCSRecordingNotOwnCell},
      {"a callee below its caller",
       2,
       2,
       {Enter, Enter, Enter, Write(2, 2), Write(1, 2), Write(2, 2)},
       LCSRecordingNotOwnCell},
      {"the first call writing before it calls",
       1,
       1,
       {Enter, Write(1, 1), Enter, Write(0, 1)},
       LCSRecordingCallAfterEnd},
      {"a call never writing",
       1,
       1,
       {Enter, Enter, Write(0, 1)},
       LCSRecordingCallsOpen},
  };
  std::vector<std::pair<LCSRecordingFault, std::string>> Texts;
  for (const Case &C : Cases) {
    SCOPED_TRACE(C.Name);
    const LCSStep Before = {LCSStepFill, 7, 7, 0, 7, -1};
    std::vector<LCSStep> Steps = {Before};
    EXPECT_EQ(Play(C, Steps), C.Want);
    if (C.Want == LCSRecordingWhole) {
      EXPECT_EQ(LCSRecordingFaultText(C.Want), nullptr);
      continue;
    }
    // A broken recording adds no step, and says which rule it broke.
    ASSERT_EQ(Steps.size(), 1u);
    EXPECT_EQ(Steps[0].Kind, Before.Kind);
    EXPECT_EQ(Steps[0].Value, Before.Value);
    ASSERT_NE(LCSRecordingFaultText(C.Want), nullptr);
    Texts.push_back({C.Want, LCSRecordingFaultText(C.Want)});
  }
  // Each rule its own sentence.
  for (const auto &A : Texts)
    for (const auto &B : Texts) {
      if (A.first != B.first) {
        EXPECT_NE(A.second, B.second);
      }
    }
}

// The whole script's steps: each call completed with the cell it wrote, its
// depth and caller; each return after its call, pointing to it.
TEST(LCSRecorderTest, AWholeRunsSteps) {
  std::vector<LCSStep> Steps;
  ASSERT_EQ(Play({"whole", 1, 1, Whole, LCSRecordingWhole}, Steps),
            LCSRecordingWhole);
  const struct {
    int Kind, i, j, Depth, Parent;
  } Want[] = {{LCSStepCall, 1, 1, 0, -1},  {LCSStepCall, 0, 1, 1, 0},
              {LCSStepReturn, 0, 1, 1, 1}, {LCSStepCall, 1, 0, 1, 0},
              {LCSStepReturn, 1, 0, 1, 3}, {LCSStepReturn, 1, 1, 0, 0}};
  ASSERT_EQ(Steps.size(), std::size(Want));
  for (size_t k = 0; k < Steps.size(); k++) {
    SCOPED_TRACE("step " + std::to_string(k));
    EXPECT_EQ(Steps[k].Kind, Want[k].Kind);
    EXPECT_EQ(Steps[k].i, Want[k].i);
    EXPECT_EQ(Steps[k].j, Want[k].j);
    EXPECT_EQ(Steps[k].Depth, Want[k].Depth);
    EXPECT_EQ(Steps[k].Parent, Want[k].Parent);
  }
}

// Outside a run, entries and writes are nobody's: nothing is recorded, and
// the next run is whole.
TEST(LCSRecorderTest, NothingOutsideARun) {
  LCSStepEntered();
  LCSCellWritten(0, 0, 0);
  std::vector<LCSStep> Steps;
  EXPECT_EQ(Play({"whole", 1, 1, Whole, LCSRecordingWhole}, Steps),
            LCSRecordingWhole);
  EXPECT_EQ(Steps.size(), Whole.size());
}

} // namespace
