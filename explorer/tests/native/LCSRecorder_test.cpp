// The recording's rules, each broken on purpose: LCSRecorder.cpp built with
// an LCS, an LCS_Memoised and an LCS_RowByRow of this test's own in place
// of the explorer's, which play a scripted sequence of entries, reads and
// writes through the recorder's entry point and the recorded table, so
// that each rule of each way's run can be broken alone.
#include "LCSRecorder.h"

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "RecordedTable.h"
// After RecordedTable.h, so that its functions take the recording table.
#include "LCSWays.h"

namespace {

// One event of a scripted run: an entry into a function, or a read or a
// write of Value in cell [i][j] through the table.
enum EventKind { EntryEvent, ReadEvent, WriteEvent };
struct Event {
  EventKind Kind;
  int i, j, Value;
};
const Event Enter = {EntryEvent, 0, 0, 0};
Event Write(int i, int j, int Value = 0) { return {WriteEvent, i, j, Value}; }
Event Read(int i, int j, int Value = LCS_NOT_COMPUTED) {
  return {ReadEvent, i, j, Value};
}

const std::vector<Event> *Script = nullptr;

// Plays the script on Table. A read reads a cell set to the event's value
// behind the table's back, so that only the read is reported.
int PlayScript(LCSTable *Table) {
  for (const Event &E : *Script) {
    if (E.Kind == EntryEvent) {
      LCSStepEntered();
    } else if (E.Kind == WriteEvent) {
      Table->Data[E.i][E.j] = E.Value;
    } else {
      int *Row = Table->Data[E.i];
      Row[E.j] = E.Value;
      const int Value = Table->Data[E.i][E.j];
      static_cast<void>(Value);
    }
  }
  return 0;
}

} // namespace

// Each stands in for the explorer's function in this build: plays the
// script.
int LCS(const char *, const char *, int, int, LCSTable *Table) {
  return PlayScript(Table);
}
int LCS_Memoised(const char *, const char *, int, int, LCSTable *Table) {
  return PlayScript(Table);
}
int LCS_RowByRow(const char *, const char *, int, int, LCSTable *Table) {
  return PlayScript(Table);
}

namespace {

// The way a script is recorded as.
using Recorder = LCSRecording (*)(const char *, const char *, int, int, int **,
                                  std::vector<LCSStep> &);

struct Case {
  std::string Name;
  int LEN_X, LEN_Y;
  std::vector<Event> Events;
  LCSRecordingFault Want;
  Recorder Way = RunRecordedLCS;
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
      C.Way("", "", C.LEN_X, C.LEN_Y, Rows.data() + 1, Steps);
  Script = nullptr;
  return R.Fault;
}

// "A" against "B": [1][1] calls [0][1] and [1][0], each its own cell.
const std::vector<Event> Whole = {Enter, Enter,       Write(0, 1),
                                  Enter, Write(1, 0), Write(1, 1)};

// A memoised run from [2][2], each call reading its cell first: [2][2]
// calls [1][2], which calls [0][2] and [1][1] (which calls [0][1] and
// [1][0]); then [2][1], which finds [1][1] computed, and calls [2][0].
const std::vector<Event> MemoisedWhole = {
    Enter,         Read(2, 2),  Enter,      Read(1, 2),  Enter,
    Read(0, 2),    Write(0, 2), Enter,      Read(1, 1),  Enter,
    Read(0, 1),    Write(0, 1), Enter,      Read(1, 0),  Write(1, 0),
    Write(1, 1),   Write(1, 2), Enter,      Read(2, 1),  Enter,
    Read(1, 1, 0), Enter,       Read(2, 0), Write(2, 0), Write(2, 1, 1),
    Write(2, 2, 1)};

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
      {"memoised, whole", 2, 2, MemoisedWhole, LCSRecordingWhole,
       RunRecordedMemoised},
      {"memoised, no call at all",
       1,
       1,
       {},
       LCSRecordingNoCall,
       RunRecordedMemoised},
      {"memoised, a write before any call",
       1,
       1,
       {Write(1, 1)},
       LCSRecordingWriteWithNoCall,
       RunRecordedMemoised},
      {"memoised, the first call reading another cell",
       1,
       1,
       {Enter, Read(0, 1)},
       LCSRecordingNotOwnCell,
       RunRecordedMemoised},
      {"memoised, a callee reading a cell two steps away",
       2,
       2,
       {Enter, Read(2, 2), Enter, Read(0, 2)},
       LCSRecordingNotOwnCell,
       RunRecordedMemoised},
      {"memoised, a callee reading its caller's own cell",
       1,
       1,
       {Enter, Read(1, 1), Enter, Read(1, 1)},
       LCSRecordingNotOwnCell,
       RunRecordedMemoised},
      {"memoised, a call writing a cell it did not read",
       1,
       1,
       {Enter, Read(1, 1), Write(0, 1)},
       LCSRecordingNotOwnCell,
       RunRecordedMemoised},
      {"memoised, a call writing before it reads",
       1,
       1,
       {Enter, Write(1, 1)},
       LCSRecordingNotOwnCell,
       RunRecordedMemoised},
      {"memoised, the first call writing twice",
       0,
       0,
       {Enter, Read(0, 0), Write(0, 0), Write(0, 0)},
       LCSRecordingWriteWithNoCall,
       RunRecordedMemoised},
      {"memoised, a call after the first returned",
       0,
       0,
       {Enter, Read(0, 0), Write(0, 0), Enter},
       LCSRecordingCallAfterEnd,
       RunRecordedMemoised},
      {"memoised, a call before its caller read its cell",
       1,
       1,
       {Enter, Enter, Read(0, 1)},
       LCSRecordingCallBeforeRead,
       RunRecordedMemoised},
      {"memoised, a call never returning",
       1,
       1,
       {Enter, Read(1, 1), Enter, Read(0, 1)},
       LCSRecordingCallsOpen,
       RunRecordedMemoised},
      {"row by row, whole, its own entry left out",
       0,
       1,
       {Enter, Write(0, 0), Read(0, 0), Write(0, 1)},
       LCSRecordingWhole,
       RunRecordedRowByRow},
      {"row by row, no fill",
       1,
       1,
       {Enter},
       LCSRecordingNoCall,
       RunRecordedRowByRow},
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

// Expects Steps to be Want, field by field.
void ExpectSteps(const std::vector<LCSStep> &Steps,
                 const std::vector<LCSStep> &Want) {
  ASSERT_EQ(Steps.size(), Want.size());
  for (size_t k = 0; k < Steps.size(); k++) {
    SCOPED_TRACE("step " + std::to_string(k));
    EXPECT_EQ(Steps[k].Kind, Want[k].Kind);
    EXPECT_EQ(Steps[k].i, Want[k].i);
    EXPECT_EQ(Steps[k].j, Want[k].j);
    EXPECT_EQ(Steps[k].Depth, Want[k].Depth);
    EXPECT_EQ(Steps[k].Value, Want[k].Value);
    EXPECT_EQ(Steps[k].Parent, Want[k].Parent);
  }
}

const int Call = LCSStepCall, Return = LCSStepReturn, Reuse = LCSStepReuse;

// The whole script's steps: each call completed with the cell it wrote, its
// depth and caller; each return after its call, pointing to it, with the
// value written.
TEST(LCSRecorderTest, AWholeRunsSteps) {
  std::vector<LCSStep> Steps;
  ASSERT_EQ(Play({"whole", 1, 1, Whole, LCSRecordingWhole}, Steps),
            LCSRecordingWhole);
  ExpectSteps(Steps, {{Call, 1, 1, 0, 0, -1},
                      {Call, 0, 1, 1, 0, 0},
                      {Return, 0, 1, 1, 0, 1},
                      {Call, 1, 0, 1, 0, 0},
                      {Return, 1, 0, 1, 0, 3},
                      {Return, 1, 1, 0, 0, 0}});
}

// The memoised script's steps: each call's cell the one it read first, a
// cell found computed a reuse, each return or reuse pointing to its call.
TEST(LCSRecorderTest, AMemoisedRunsSteps) {
  std::vector<LCSStep> Steps;
  ASSERT_EQ(Play({"memoised", 2, 2, MemoisedWhole, LCSRecordingWhole,
                  RunRecordedMemoised},
                 Steps),
            LCSRecordingWhole);
  ExpectSteps(Steps, {{Call, 2, 2, 0, 0, -1},
                      {Call, 1, 2, 1, 0, 0},
                      {Call, 0, 2, 2, 0, 1},
                      {Return, 0, 2, 2, 0, 2},
                      {Call, 1, 1, 2, 0, 1},
                      {Call, 0, 1, 3, 0, 4},
                      {Return, 0, 1, 3, 0, 5},
                      {Call, 1, 0, 3, 0, 4},
                      {Return, 1, 0, 3, 0, 7},
                      {Return, 1, 1, 2, 0, 4},
                      {Return, 1, 2, 1, 0, 1},
                      {Call, 2, 1, 1, 0, 0},
                      {Call, 1, 1, 2, 0, 11},
                      {Reuse, 1, 1, 2, 0, 12},
                      {Call, 2, 0, 2, 0, 11},
                      {Return, 2, 0, 2, 0, 14},
                      {Return, 2, 1, 1, 1, 11},
                      {Return, 2, 2, 0, 1, 0}});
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
